/*
 * Builds the table of the forty settings flags once and answers every lookup from it. Build_Table
 * lists the entries group by group and then appends the numbers without effect. Flag_Table keeps
 * the result in a function-local static, and Flag_Entry_Of indexes that same vector by flag
 * number, so its pointers depend on the table never changing after it is built. Group headings and
 * the captions of the information sections are fixed texts chosen by a switch.
 */
#include "settings_flags.h"

#include <array>

namespace {

// One wording shared by every flag without effect and by the fallback entry for numbers outside 1
// to 40.
const QString No_Effect = QStringLiteral("без действие");

// Each entry is given as flag, meaning, group, closed sections, label and tip, the field order of
// Flag_Entry. Thirty entries are named here; with the ten appended below, every number from 1 to
// 40 occurs exactly once, which Flag_Entry_Of relies on.
std::vector<Flag_Entry> Build_Table()
{
    using G = Flag_Group;
    // Groups follow the order of Flag_Group and, within a group, the order the header promises for
    // the setup window. The information entries carry their closed sections but no label or tip;
    // the storage entry has no label, tip or sections.
    std::vector<Flag_Entry> table = {
        {Flag::Plan, QStringLiteral("планът и учебният материал са достъпни"), G::Plan, {},
         QStringLiteral("Учениците отварят плана и учебния материал"),
         QStringLiteral("Изключено: планът е заключен и вместо текста се показва „Достъпът до учебния материал е забранен!“.")},
        {Flag::Tasks_Menu, QStringLiteral("„Задачи/Речник“ е достъпно от началото и след всяка точка"), G::Plan, {},
         QStringLiteral("„Задачи/Речник“ се отваря от началото и след всяка точка"),
         QStringLiteral("Изключено: „Задачи/Речник“ е затворено в началото на урока.")},
        {Flag::Plan_Free_While_Timed, QStringLiteral("планът не се заключва, докато тече времето на точка"), G::Plan, {},
         QStringLiteral("Учениците сменят точката, преди времето ѝ да изтече"),
         QStringLiteral("Изключено: планът се заключва, докато тече времето на избраната точка.")},
        {Flag::Point_Time_Continues, QStringLiteral("времето на точка продължава, а не започва отначало"), G::Plan, {},
         QStringLiteral("Времето на точка продължава, когато ученикът се върне към нея"),
         QStringLiteral("Изключено: при всеки избор времето на точката започва отначало.")},
        {Flag::Time_Gauge, QStringLiteral("стрелката за времето се показва"), G::Plan, {},
         QStringLiteral("Оставащото време на точката се вижда (лентата вдясно)"),
         QStringLiteral("Изключено: лентата за оставащото време е скрита.")},

        {Flag::Task_List, QStringLiteral("списъкът със задачите е достъпен"), G::Tasks, {},
         QStringLiteral("Учениците избират задачи от списъка"),
         QStringLiteral("Изключено: списъкът със задачите е заключен.")},
        {Flag::Return_On_Task, QStringLiteral("„Връщане към урока“ при избор на задача (с флаг 11)"), G::Tasks, {},
         QStringLiteral("„Връщане към урока“ е достъпно, докато се решава задача"),
         QStringLiteral("Действа само заедно с „Учениците записват отговорите си“.")},
        {Flag::Task_Clock, QStringLiteral("часовникът на задачата се вижда"), G::Tasks, {},
         QStringLiteral("Часовникът на задачата се вижда"),
         QStringLiteral("Изключено: времето тече, но учениците не го виждат.")},
        {Flag::Hint_Release, QStringLiteral("допълнителното упътване се дава след времето за упътване"), G::Tasks, {},
         QStringLiteral("Упътването се дава след времето за упътване"),
         QStringLiteral("Изключено: упътването се показва едва с решението или при „Консултант“.")},
        {Flag::Solution_At_Time_Up, QStringLiteral("решението на автора се показва при изтичане на времето"), G::Tasks, {},
         QStringLiteral("Решението на автора се показва, когато времето изтече"),
         QStringLiteral("Изключено: когато времето изтече, вместо решението се показва забрана; решението на първата "
                        "задача се показва винаги. „Консултант“ в прозореца със задачите показва решението на всяка "
                        "задача и тогава.")},
        {Flag::More_Tasks, QStringLiteral("„Допълнително“ (още задачи) е достъпно"), G::Tasks, {},
         QStringLiteral("„Допълнително“ дава и останалите задачи"),
         QStringLiteral("Изключено: учениците виждат само задачите в списъка в началото, докато не натиснат "
                        "„Консултант“: той отваря „Допълнително“.")},
        {Flag::Difficulty_Question, QStringLiteral("въпрос преди задача с повишена трудност"), G::Tasks, {},
         QStringLiteral("Преди задача с повишена трудност ученикът се пита дали ще се справи"),
         QStringLiteral("Включено: въпросът се задава преди задача с ниво над 1.")},
        {Flag::Level_List, QStringLiteral("списъкът на задачите по сложност е достъпен"), G::Tasks, {},
         QStringLiteral("Списъкът на задачите по сложност е достъпен"),
         QStringLiteral("В „Ниво/Вид на задачи“.")},
        {Flag::Type_List, QStringLiteral("списъкът на задачите по вид решение е достъпен"), G::Tasks, {},
         QStringLiteral("Списъкът на задачите по вид решение е достъпен"),
         QStringLiteral("В „Ниво/Вид на задачи“.")},
        {Flag::Task_Time_Kept, QStringLiteral("времето на задача не се подновява"), G::Tasks, {},
         QStringLiteral("Времето на задача не се подновява"),
         QStringLiteral("Включено: ученик, който се върне към задача, продължава с оставащото ѝ време, а задача с "
                        "изтекло време остава заключена до края на урока. Изключено: при всяко връщане задачата "
                        "получава цялото си време отново.")},
        {Flag::Consultant_Hidden, QStringLiteral("„Консултант“ е скрит от учениците"), G::Tasks, {},
         QStringLiteral("„Консултант“ е скрит (проверка без решения)"),
         QStringLiteral("Включено: учениците нямат „Консултант“ и виждат решение само когато времето на задачата "
                        "изтече и решенията са разрешени. Изключено: „Консултант“ показва веднага упътването и "
                        "решението на автора на всяка задача, спира нейното време и отваря „Допълнително“ "
                        "(всички задачи) за всеки ученик.")},

        {Flag::Dictionary, QStringLiteral("речникът е достъпен"), G::Dictionary, {},
         QStringLiteral("Речникът е достъпен"),
         QStringLiteral("Изключено: вместо обяснението се показва „Достъпът до речника е забранен!“.")},

        {Flag::Save_Solution, QStringLiteral("„Запис само решение“ е достъпен"), G::Saving, {},
         QStringLiteral("Учениците записват отговорите си"),
         QStringLiteral("„Запис само решение“: отговорът на задача 7 отива във файла …_07.TXT в папката на урока.")},
        {Flag::Save_Whole_Task, QStringLiteral("„Запис условие+решение“ е достъпен"), G::Saving, {},
         QStringLiteral("Учениците записват и условието заедно с отговора"),
         QStringLiteral("„Запис условие+решение“ в прозореца със задачите.")},
        {Flag::Exit_Report, QStringLiteral("при изход се записва отчет за учителя"), G::Saving, {},
         QStringLiteral("При изход се записва отчет за учителя"),
         QStringLiteral("OTCHET1.TXT или OTCHET.TXT в папката на урока (само от твърд или сменяем диск).")},
        {Flag::Student_Name, QStringLiteral("ученикът въвежда име и клас в началото"), G::Saving, {},
         QStringLiteral("В началото ученикът въвежда име и клас"),
         QStringLiteral("Включено: при стартиране ученикът пише името и класа си (следващия път те са попълнени); "
                        "името се вижда в заглавието на прозореца и се записва във файла UCHENIK.TXT в папката "
                        "на урока, за да се знае чии са отговорите при събирането им. Файловете с отговорите и "
                        "отчетът не се променят.")},

        {Flag::Colour_Menu, QStringLiteral("менюто „Цвят/шрифт“ е достъпно"), G::Appearance, {},
         QStringLiteral("Учениците сменят цветовете и шрифта („Цвят/шрифт“)"),
         QStringLiteral("Изключено: менюто „Цвят/шрифт“ е затворено.")},
        {Flag::Focus, QStringLiteral("менютата „Фокус“ са достъпни"), G::Appearance, {},
         QStringLiteral("„Фокус“ показва текста уголемен (за проектор)"),
         QStringLiteral("И в двата прозореца на урока.")},

        // Flag 16 + i closes the sections i and i + 2, so neighbours overlap.
        {Flag::Additional_Material, QStringLiteral("„Допълнителен материал“ е достъпен"), G::Information, {1}, {}, {}},
        {Flag::Ribbon_Sections_3_5, QStringLiteral("лентата на напредъка; раздели 3 и 5 на информацията"), G::Information, {3, 5}, {}, {}},
        {Flag::Sections_4_6, QStringLiteral("раздели 4 и 6 на информацията за урока"), G::Information, {4, 6}, {}, {}},
        {Flag::Sections_5_7, QStringLiteral("раздели 5 и 7 на информацията за урока"), G::Information, {5, 7}, {}, {}},
        {Flag::Sections_6_8, QStringLiteral("раздели 6 и 8 на информацията за урока"), G::Information, {6, 8}, {}, {}},
        {Flag::Sections_7_9, QStringLiteral("раздели 7 и 9 на информацията за урока"), G::Information, {7, 9}, {}, {}},

        {Flag::Scrambled_Rows, QStringLiteral("текстовете на задачите са кодирани"), G::Storage, {}, {}, {}},
    };
    // Numbers with no named entry, each added as an Unused entry meaning No_Effect. They go last,
    // so Unused, the last value of Flag_Group, also ends the table. A number given its own entry
    // above must be taken out of this list, or it would occur twice and the index would keep only
    // its later entry.
    for (int k : {27, 28, 33, 34, 35, 36, 37, 38, 39, 40})
        table.push_back({Flag(k), No_Effect, G::Unused, {}, {}, {}});
    // Returned into the static in Flag_Table, the only caller, so the table is built once.
    return table;
}

} // namespace

const std::vector<Flag_Entry> &Flag_Table()
{
    // Initialised on the first call, once even with concurrent first calls, and kept unchanged for
    // the life of the process; the pointers Flag_Entry_Of keeps into it stay valid because no
    // entry is ever added, removed or moved.
    static const std::vector<Flag_Entry> table = Build_Table();
    return table;
}

const Flag_Entry &Flag_Entry_Of(int k)
{
    // Slot k points at the entry of flag k, filled by one pass over the table on first use. Slot 0
    // stays null and is never read, because k is checked below; a number from 1 to 40 missing from
    // the table would leave a null slot that is then dereferenced.
    static const std::array<const Flag_Entry *, Settings_Flag_Count + 1> by_number = [] {
        std::array<const Flag_Entry *, Settings_Flag_Count + 1> index{};
        // Indexed by Number(), not by position, since the table is ordered by group: its first
        // entry is flag 10 (Plan) and its sixth is flag 1 (Task_List).
        for (const Flag_Entry &entry : Flag_Table())
            index[size_t(entry.Number())] = &entry;
        return index;
    }();
    // The entry for a k outside 1 to 40: number 0, group Unused, no sections, meaning No_Effect.
    // It is static because the function returns a reference.
    static const Flag_Entry outside{Flag(0), No_Effect, Flag_Group::Unused, {}, {}, {}};
    // Example: k = 19 gives the Ribbon_Sections_3_5 entry with sections {3, 5}; k = 0 or k = 41
    // gives the fallback above.
    return k >= 1 && k <= Settings_Flag_Count ? *by_number[size_t(k)] : outside;
}

QString Flag_Meaning(int k)
{
    // Flags without effect and numbers outside 1 to 40 both give No_Effect; only
    // Flag_Entry_Of(k).Number() tells them apart, since it is 0 just for the latter.
    return Flag_Entry_Of(k).meaning;
}

QString Flag_Group_Title(Flag_Group group)
{
    // Every Flag_Group value has its own case; the empty text after the switch is reached only by
    // a value cast from outside the enumeration.
    switch (group) {
    case Flag_Group::Plan: return QStringLiteral("План и учебен материал");
    case Flag_Group::Tasks: return QStringLiteral("Задачи и часовник");
    case Flag_Group::Dictionary: return QStringLiteral("Речник");
    case Flag_Group::Saving: return QStringLiteral("Запис на отговорите и отчет");
    case Flag_Group::Appearance: return QStringLiteral("Изглед и цветове");
    case Flag_Group::Information: return QStringLiteral("Информация за урока");
    case Flag_Group::Storage: return QStringLiteral("Как е вграден урокът");
    case Flag_Group::Unused: return QStringLiteral("Разширени");
    }
    return QString();
}

QString Information_Section_Caption(int k)
{
    // Captions for the section numbers 1 to 9 that Flag_Entry::sections uses; any other k gives an
    // empty text. Section 2 is closed by no flag in the table, since the closed sections there are
    // 1 and 3 to 9.
    switch (k) {
    case 1: return QStringLiteral("Допълнителен материал");
    case 2: return QStringLiteral("Използвана литература & Internet site");
    case 3: return QStringLiteral("Държавни образователни изисквания");
    case 4: return QStringLiteral("Продължителност на урока");
    case 5: return QStringLiteral("Цел на урока");
    case 6: return QStringLiteral("Междупредметни връзки");
    case 7: return QStringLiteral("Вътрешно предметни връзки");
    case 8: return QStringLiteral("Необходими пособия");
    case 9: return QStringLiteral("Ход на урока");
    default: return QString();
    }
}
