#include "settings_flags.h"

#include <array>

namespace {

const QString No_Effect = QStringLiteral("без действие");

std::vector<Flag_Entry> Build_Table()
{
    using G = Flag_Group;
    std::vector<Flag_Entry> table = {
        {Flag::Plan, QStringLiteral("планът и учебният материал са достъпни"), G::Plan, {}},
        {Flag::Tasks_Menu, QStringLiteral("\"Задачи/Речник\" е достъпно от началото и след всяка точка"), G::Plan, {}},
        {Flag::Plan_Free_While_Timed, QStringLiteral("планът не се заключва, докато тече времето на точка"), G::Plan, {}},
        {Flag::Point_Time_Continues, QStringLiteral("времето на точка продължава, а не започва отначало"), G::Plan, {}},
        {Flag::Time_Gauge, QStringLiteral("стрелката за времето се показва"), G::Plan, {}},

        {Flag::Task_List, QStringLiteral("списъкът със задачите е достъпен"), G::Tasks, {}},
        {Flag::Return_On_Task, QStringLiteral("\"Връщане към урока\" при избор на задача (с флаг 11)"), G::Tasks, {}},
        {Flag::Task_Clock, QStringLiteral("часовникът на задачата се вижда"), G::Tasks, {}},
        {Flag::Hint_Release, QStringLiteral("допълнителното упътване се дава след времето за упътване"), G::Tasks, {}},
        {Flag::Solution_At_Time_Up, QStringLiteral("решението на автора се показва при изтичане на времето"), G::Tasks, {}},
        {Flag::More_Tasks, QStringLiteral("\"Допълнително\" (още задачи) е достъпно"), G::Tasks, {}},
        {Flag::Difficulty_Question, QStringLiteral("въпрос преди задача с повишена трудност"), G::Tasks, {}},
        {Flag::Level_List, QStringLiteral("списъкът на задачите по сложност е достъпен"), G::Tasks, {}},
        {Flag::Type_List, QStringLiteral("списъкът на задачите по вид решение е достъпен"), G::Tasks, {}},
        {Flag::Task_Time_Kept, QStringLiteral("времето на задача не се подновява"), G::Tasks, {}},

        {Flag::Dictionary, QStringLiteral("речникът е достъпен"), G::Dictionary, {}},

        {Flag::Save_Solution, QStringLiteral("\"Запис само решение\" е достъпен"), G::Saving, {}},
        {Flag::Save_Whole_Task, QStringLiteral("\"Запис условие+решение\" е достъпен"), G::Saving, {}},
        {Flag::Exit_Report, QStringLiteral("при изход се записва отчет за учителя"), G::Saving, {}},

        {Flag::Colour_Menu, QStringLiteral("менюто \"Цвят/шрифт\" е достъпно"), G::Appearance, {}},
        {Flag::Focus, QStringLiteral("менютата \"Фокус\" са достъпни"), G::Appearance, {}},

        // Flag 16 + i closes the sections i and i + 2, so neighbours overlap.
        {Flag::Additional_Material, QStringLiteral("\"Допълнителен материал\" е достъпен"), G::Information, {1}},
        {Flag::Ribbon_Sections_3_5, QStringLiteral("лентата на напредъка; раздели 3 и 5 на информацията"), G::Information, {3, 5}},
        {Flag::Sections_4_6, QStringLiteral("раздели 4 и 6 на информацията за урока"), G::Information, {4, 6}},
        {Flag::Sections_5_7, QStringLiteral("раздели 5 и 7 на информацията за урока"), G::Information, {5, 7}},
        {Flag::Sections_6_8, QStringLiteral("раздели 6 и 8 на информацията за урока"), G::Information, {6, 8}},
        {Flag::Sections_7_9, QStringLiteral("раздели 7 и 9 на информацията за урока"), G::Information, {7, 9}},

        {Flag::Scrambled_Rows, QStringLiteral("текстовете на задачите са кодирани"), G::Storage, {}},
    };
    for (int k : {27, 28, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40})
        table.push_back({Flag(k), No_Effect, G::Unused, {}});
    return table;
}

} // namespace

const std::vector<Flag_Entry> &Flag_Table()
{
    static const std::vector<Flag_Entry> table = Build_Table();
    return table;
}

const Flag_Entry &Flag_Entry_Of(int k)
{
    static const std::array<const Flag_Entry *, Settings_Flag_Count + 1> by_number = [] {
        std::array<const Flag_Entry *, Settings_Flag_Count + 1> index{};
        for (const Flag_Entry &entry : Flag_Table())
            index[size_t(entry.Number())] = &entry;
        return index;
    }();
    static const Flag_Entry outside{Flag(0), No_Effect, Flag_Group::Unused, {}};
    return k >= 1 && k <= Settings_Flag_Count ? *by_number[size_t(k)] : outside;
}

QString Flag_Meaning(int k)
{
    return Flag_Entry_Of(k).meaning;
}

QString Flag_Group_Title(Flag_Group group)
{
    switch (group) {
    case Flag_Group::Plan: return QStringLiteral("План и учебен материал");
    case Flag_Group::Tasks: return QStringLiteral("Задачи и часовник");
    case Flag_Group::Dictionary: return QStringLiteral("Речник");
    case Flag_Group::Saving: return QStringLiteral("Запис на отговорите и отчет");
    case Flag_Group::Appearance: return QStringLiteral("Изглед и цветове");
    case Flag_Group::Information: return QStringLiteral("Информация за урока");
    case Flag_Group::Storage: return QStringLiteral("Как е вграден урокът");
    case Flag_Group::Unused: return QStringLiteral("Без действие в този урок");
    }
    return QString();
}

QString Information_Section_Caption(int k)
{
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
