/*
 * Builds the tasks-and-dictionary window from fixed design rows, in twips on a 11910 x 8220
 * client, and colours it from the appearance store. The start-up then calls Apply_Permissions,
 * Offer_Tasks, Offer_More_Tasks and Forbid_Saving to open or close controls. Forbid_Saving sets
 * m_saving_forbidden, which Apply_Permissions reads for the whole-task save item, and
 * Apply_Permissions only disables the solution item, so saving stays closed in either call order.
 * Follow_Main_Window later moves nine controls proportionally from their design rectangles, and
 * Text_Un_GotFocus keeps exactly one of the first five fields highlighted.
 */
#include "vedo_n.h"

#include "lesson/layout.h"
#include "lesson/numbers.h"
#include "lesson/row_scramble.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"
#include "widgets/colours.h"
#include "widgets/design_row.h"
#include "widgets/keyboard.h"
#include "widgets/twips.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The tasks window's design, 11910 x 8220 twips of client area.
constexpr auto Field = DesignColour::Of(Colour_Target::Field);
constexpr auto Field_Text = DesignColour::Of(Colour_Target::Field_Text);

// Each rect is {left, top, width, height} in twips, as Follow_Main_Window reads it. Entry 5 is a
// 15 x 15 buffer at the origin that the constructor hides.
const DesignRow Text_Un_Design[6] = {
    {"Text_Un", 0, {480, 6150, 11050, 1500}, " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ",
     "Отговор", "", true, Field, Field_Text},
    {"Text_Un", 1, {3820, 1000, 7700, 1605}, " Определения, дефиниции за използваната терминология  ", "Определение", "",
     true, Field, Field_Text},
    {"Text_Un", 2, {1680, 2650, 9850, 1035}, " Съдържание на въпроси/условия на задачи  ", "Условие", "", true, Field,
     Field_Text},
    {"Text_Un", 3, {480, 4245, 11055, 1890}, " Решение на задача/обяснения на въпроса  ", "Решение", "", true, Field,
     Field_Text},
    {"Text_Un", 4, {1680, 3720, 9850, 450}, " Указания за текущия въпрос/задача  ", "Упътване", "", true, Field,
     Field_Text},
    {"Text_Un", 5, {0, 0, 15, 15}, "", "Буфер", "", true, Field, Field_Text},
};
const DesignRow List_Un_Design[2] = {
    {"List_Un", 0, {3820, 50, 7700, 915}, " Списък с използваната терминология ", "Речник"},
    {"List_Un", 1, {480, 2650, 1125, 915}, " Изберете от списъка желан номер въпрос/задача ", "Задачи"},
};
// The picture box takes its size from Task_Picture_Box, so the design rectangle matches the size
// the box is shown at.
const DesignRow Picture_Un_Design = {
    "Picture_Un", 0, {480, 50, Task_Picture_Box.width, Task_Picture_Box.height},
    "Илюстрация към съдържанието на термините, условието/решението на задача. Щракнете с левия клавиш на мишката за мащаб.",
    "Илюстрация"};
// The second clock label carries only a rectangle; the constructor hides it.
const DesignRow Chasownik_Label_Design[2] = {
    {"Chasownik_Label", 0, {480, 3750, 1095, 375}, " Оставащо време ", "Оставащо време"},
    {"Chasownik_Label", 1, {0, 0, 15, 15}},
};

} // namespace

// With a null parent the window is a top-level window of its own, next to the main window.
Vedo_n::Vedo_n(const Window_Context &context, Task_Session &session)
    : QMainWindow(nullptr), m_context(context), m_session(session)
{
    setObjectName(QStringLiteral("Vedo_n"));
    setWindowTitle(Design_Caption);
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    const ContentStore &store = Store();
    Set_Window_Background(m_client, Appearance_Colour(store, Colour_Target::Window));

    // All six fields start read-only; Form_Load unlocks the answer field on a first load. Only
    // fields 0 to 4 report focus, and each lambda captures its own i, so the hidden buffer never
    // takes the highlight.
    for (int i = 0; i < 6; ++i) {
        TextField *t = Place_Control(new TextField(m_client), Text_Un_Design[i], store);
        t->Set_Locked(true);
        if (i <= 4)
            connect(t, &TextField::Got_Focus, this, [this, i] { Text_Un_GotFocus(i); });
        Text_Un[size_t(i)] = t;
    }
    Text_Un[5]->hide();

    List_Un[0] = Place_Control(new ListBox(m_client, true), List_Un_Design[0], store);
    List_Un[1] = Place_Control(new ListBox(m_client), List_Un_Design[1], store);
    Picture_Un[0] = Place_Control(new PictureBox(m_client), Picture_Un_Design, store);
    for (int i = 0; i < 2; ++i)
        Chasownik_Label[size_t(i)] = Place_Control(new ValueLabel(m_client), Chasownik_Label_Design[i], store);
    Chasownik_Label[0]->setAlignment(Qt::AlignCenter);
    // The clock label is coloured against the window background just set, so both come from the
    // same store value.
    Colour_Clock(Appearance_Colour(store, Colour_Target::Window));
    Chasownik_Label[1]->hide();

    QMenuBar *bar = menuBar();
    mnu_IzhodN = Name_Control(bar->addAction(QStringLiteral("Връщане към урока")), QStringLiteral("mnu_IzhodN"));
    mnu_Tip_Wid = Name_Control(bar->addAction(QStringLiteral("Ниво/Вид на задачи")), QStringLiteral("mnu_Tip_Wid"));
    // Only entry 1 of mnu_zashita is created here; entry 0 stays null.
    mnu_zashita[1] = Name_Control(bar->addAction(QStringLiteral("Консултант")), QStringLiteral("mnu_zashita"), 1);
    mnu_Pylen_Ekran = Name_Control(bar->addAction(QStringLiteral("Фокус")), QStringLiteral("mnu_Pylen_Ekran"));
    mnu_All_zadachi = Name_Control(bar->addAction(QStringLiteral("Допълнително")), QStringLiteral("mnu_All_zadachi"));
    // "Допълнително" stays closed until the start-up calls Offer_More_Tasks.
    mnu_All_zadachi->setEnabled(false);
    connect(mnu_Tip_Wid, &QAction::triggered, this, [this] { mnu_Tip_Wid_Click(); });
    connect(mnu_Pylen_Ekran, &QAction::triggered, this, [this] { mnu_Pylen_Ekran_Click(); });
    zap_resheshenie = Name_Control(bar->addMenu(QStringLiteral("Запис")), QStringLiteral("zap_resheshenie"));
    // Index 0 is left empty so that k matches the entry numbers 1 to 3 that mnu_ZapReshen_Click
    // receives.
    const QString save_captions[4] = {QString(), QStringLiteral("Запис условие+решение"),
                                      QStringLiteral("Запис само решение"), QStringLiteral("Решение на автора")};
    for (int k = 1; k <= 3; ++k) {
        mnu_ZapReshen[size_t(k)] = Name_Control(zap_resheshenie->addAction(save_captions[k]), QStringLiteral("mnu_ZapReshen"), k);
        connect(mnu_ZapReshen[size_t(k)], &QAction::triggered, this, [this, k] { mnu_ZapReshen_Click(k); });
    }
    // Items 1 and 3 start hidden; Apply_Permissions shows item 1 when whole-task saving is
    // allowed.
    mnu_ZapReshen[1]->setVisible(false);
    mnu_ZapReshen[3]->setVisible(false);
    // The top-level letters must be given first, because Caption_More_Tasks picks a letter for
    // "Допълнително" that these entries have not taken.
    Give_Mnemonics({mnu_IzhodN, mnu_Tip_Wid, mnu_zashita[1], mnu_Pylen_Ekran, zap_resheshenie->menuAction()});
    Caption_More_Tasks(mnu_All_zadachi->text());
    Give_Mnemonics({mnu_ZapReshen[1], mnu_ZapReshen[2], mnu_ZapReshen[3]});

    Timer_n.setObjectName(QStringLiteral("Timer_n"));
    // A 100 ms precise interval for the task clock's ticks.
    Timer_n.setInterval(100);
    Timer_n.setTimerType(Qt::PreciseTimer);
    Connect_Task_Handlers();
    Build_Announcer();

    // The design client area: 11910 x 8220 twips.
    resize(Twips_To_Px(11910), Twips_To_Px(8220) + bar->sizeHint().height());
}

ContentStore &Vedo_n::Store()
{
    return m_context.store;
}

const ContentStore &Vedo_n::Store() const
{
    return m_context.store;
}

double Vedo_n::Settings_Flag(int k) const
{
    return Tasks_Window_Flag(Store(), k);
}

// When flag Scrambled_Rows is below 1, the text is returned unchanged; otherwise it passes through
// Unscramble_Row.
QString Vedo_n::Fn_Decrypt(const QString &Tekst_za_dekodirane) const
{
    if (Settings_Flag(Flag::Scrambled_Rows) < 1)
        return Tekst_za_dekodirane;
    return Unscramble_Row(Tekst_za_dekodirane);
}

// Any Ot_kyde other than 2 or 3 leaves the question empty, yet the dialog is still shown.
bool Vedo_n::Greska_Otgowor2(quint8 Ot_kyde)
{
    QString text;
    if (Ot_kyde == 2)
        text = QStringLiteral("Да премина ли към друга задача?");
    else if (Ot_kyde == 3)
        text = QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");
    return Ask_Yes_No(m_context.dialogs, text);
}

// The field colour is read from the store on each call, so a changed appearance applies to the
// next focus change. Form_Load calls this with 2, so the condition field starts highlighted.
void Vedo_n::Text_Un_GotFocus(int Index)
{
    const qint32 others = Appearance_Colour(Store(), Colour_Target::Field);
    for (int i = 0; i <= 4; ++i)
        Set_Background(Text_Un[size_t(i)], i == Index ? Focus_Colour : others);
    Focused_Field = quint8(Index);
}

void Vedo_n::Follow_Main_Window(QSizeF measured_client, QSizeF client)
{
    // The controls the layout moves, with the design places they are
    // measured from: the answer, definition, condition, solution and hint
    // fields, the clock, the picture and both lists. The ratios are those of
    // the main window's rule, taken against the size it was measured at.
    const std::pair<QWidget *, TwipsRect> movable[] = {
        {Text_Un[0], Text_Un_Design[0].rect}, {Text_Un[1], Text_Un_Design[1].rect},
        {Text_Un[2], Text_Un_Design[2].rect}, {Text_Un[3], Text_Un_Design[3].rect},
        {Text_Un[4], Text_Un_Design[4].rect}, {Chasownik_Label[0], Chasownik_Label_Design[0].rect},
        {Picture_Un[0], Picture_Un_Design.rect}, {List_Un[0], List_Un_Design[0].rect},
        {List_Un[1], List_Un_Design[1].rect},
    };
    // A design coordinate becomes a ratio of the size the main window was measured at, then a
    // coordinate of the current size, and is rounded to whole twips.
    const auto place = [](double measured, double coordinate, double now) {
        return int(std::lround(Coordinate_From_Ratio(now, Layout_Ratio_Of(measured, coordinate))));
    };
    // Every call starts from the design rectangles, not the current places, so repeated resizes do
    // not pile up rounding.
    for (const auto &[control, r] : movable)
        Move_Twips(control, {place(measured_client.width(), r.left, client.width()),
                             place(measured_client.height(), r.top, client.height()),
                             place(measured_client.width(), r.width, client.width()),
                             place(measured_client.height(), r.height, client.height())});
}

// The window is made with its task list empty, so this is a first load; the
// store's part of it (Load_Task_Times) is the start-up's, before the
// configuration is read, whether this window is made then or not.
void Vedo_n::Form_Load()
{
    // With no row, or the first row, selected, the clock is reset to 10 and the answer field is
    // opened for typing.
    if (List_Un[1]->Selected_Row() < 1) {
        Remaining_Time = 10;
        Text_Un[0]->Set_Locked(false);
    }
    Text_Un_GotFocus(2);
}

void Vedo_n::Apply_Permissions(const Permissions &permissions)
{
    if (!permissions.Task_List)
        List_Un[1]->setEnabled(false);
    if (!permissions.Task_Clock)
        Chasownik_Label[0]->hide();
    // The term list is filled even when the dictionary is refused; the list is then only disabled.
    Fill_Term_List();
    if (!permissions.Dictionary) {
        List_Un[0]->setEnabled(false);
        Text_Un[1]->Set_Text(Dictionary_Refused);
    } else {
        List_Un[0]->Select_Row(Remembered_Term(Store()));
    }
    if (!permissions.Save_Solution)
        mnu_ZapReshen[2]->setEnabled(false);
    // The whole-task item is shown by permission, but it is enabled only while saving has not been
    // forbidden.
    mnu_ZapReshen[1]->setVisible(permissions.Save_Whole_Task);
    mnu_ZapReshen[1]->setEnabled(permissions.Save_Whole_Task && !m_saving_forbidden);
    if (!permissions.Focus)
        mnu_Pylen_Ekran->setEnabled(false);
    // A test without solutions. A hidden action is disabled too, so its
    // mnemonic does not reach it either.
    if (!permissions.Consultant)
        mnu_zashita[1]->setVisible(false);
}

void Vedo_n::Fill_Term_List()
{
    // Rows run from 1 to Last_Index inclusive, so row 0 of the store list is never added.
    const RowList &terms = Store().List(Address::glos_All_0);
    for (int k = 1; k <= terms.Last_Index(); ++k)
        List_Un[0]->Add_Row(terms.Row(k));
}

void Vedo_n::Offer_Tasks(const Task_Offer &offer)
{
    // A new offer replaces the previous rows. An empty caption keeps the caption already shown.
    List_Un[1]->clear();
    for (const QString &row : offer.rows)
        List_Un[1]->Add_Row(row);
    if (!offer.more_tasks_caption.isEmpty())
        Caption_More_Tasks(offer.more_tasks_caption);
}

void Vedo_n::Caption_More_Tasks(const QString &caption)
{
    // The caption changes with the count of tasks it adds; each one gets a
    // letter the other entries of the menu bar have not taken.
    mnu_All_zadachi->setText(caption);
    Give_Mnemonic(mnu_All_zadachi, {mnu_IzhodN, mnu_Tip_Wid, mnu_zashita[1], mnu_Pylen_Ekran, zap_resheshenie->menuAction()});
}

void Vedo_n::Offer_More_Tasks()
{
    mnu_All_zadachi->setEnabled(true);
}

void Vedo_n::Forbid_Saving()
{
    // The entries are closed with their menu: a screen reader's action or a
    // shortcut reaches an entry without opening the menu.
    m_saving_forbidden = true;
    // The menu and each entry are disabled; a later Apply_Permissions never re-enables item 1
    // because of m_saving_forbidden.
    zap_resheshenie->setEnabled(false);
    for (int k = 1; k <= 3; ++k)
        mnu_ZapReshen[size_t(k)]->setEnabled(false);
}
