/*
 * Shows the listed tasks in two lists, one by level and one by solution type, held at slots 3 and
 * 5 of Wremena. Show_Overview refills both lists and records how many tasks the level list holds.
 * A click on either list turns the chosen row into a task position, which must fall below that
 * count. It then clears the other list's selection, closes the window and emits Task_Picked. Until
 * Show_Overview has run, the count is 0, so every click picks nothing.
 */
#include "vedo_glos.h"

#include "widgets/window_role.h"
#include "lesson/store_design.h"
#include "widgets/design_row.h"
#include "widgets/keyboard.h"
#include "widgets/twips.h"

namespace {

// The overview window's design, 7460 x 2115 twips.
const DesignRow Wremena_Design[2] = {
    {"Wremena", 3, {100, 120, 7260, 915}, " Описва във възходящ ред сложността на задачите ", "Задачи по сложност"},
    {"Wremena", 5, {100, 1080, 7260, 915}, "  Описва във във взъходящ ред типа решение  на задачите ",
     "Задачи по вид решение"},
};

} // namespace

Vedo_Glos::Vedo_Glos(const Window_Context &context) : m_context(context)
{
    Announce_As_Window(this);
    setObjectName(QStringLiteral("Vedo_Glos"));
    setWindowTitle(Design_Caption);
    Close_On_Escape(this);
    Wremena[3] = Place_Control(new ListBox(this, true), Wremena_Design[0], m_context.store);
    Wremena[3]->Add_Row(Design::Level_Heading);
    Wremena[5] = Place_Control(new ListBox(this, true), Wremena_Design[1], m_context.store);
    Wremena[5]->Add_Row(Design::Type_Heading);
    // Each connection captures its own index, so a click reports 3 or 5 and Wremena_Click knows
    // which list was used.
    for (int i : {3, 5})
        connect(Wremena[size_t(i)], &ListBox::Row_Clicked, this, [this, i] { Wremena_Click(i); });
    resize(Twips_To_Px(7460), Twips_To_Px(2115));
}

void Vedo_Glos::Apply_Permissions(const Permissions &permissions)
{
    if (!permissions.Level_List)
        Wremena[3]->setEnabled(false);
    if (!permissions.Type_List)
        Wremena[5]->setEnabled(false);
}

void Vedo_Glos::Show_Overview(const Task_Overview &overview)
{
    // Only the level list's rows are counted; positions from either list are checked against this
    // number, so 7 level rows accept positions 0 to 6.
    m_listed = int(overview.by_level.size());
    const QStringList *rows[2] = {&overview.by_level, &overview.by_type};
    for (int j = 0; j < 2; ++j) {
        ListBox *list = Wremena[j == 0 ? 3 : 5];
        list->Clear_Selection();
        list->clear();
        for (const QString &row : *rows[j])
            list->Add_Row(row);
    }
    show();
    raise();
    activateWindow();
}

void Vedo_Glos::Wremena_Click(int i)
{
    ListBox *picked = Wremena[size_t(i)];
    const int p = picked->Selected_Row();
    // The selected row's text, not its index, gives the task position, so a heading row can come
    // back negative or out of range.
    const int n = Picked_Task_Position(picked->Row(p));
    // The lists only offer listed tasks; a row naming no task of the list
    // (a heading) picks nothing.
    if (n < 0 || n >= m_listed)
        return;
    // Slot 3 clears slot 5 and slot 5 clears slot 3, so only one list shows a selection after a
    // pick.
    Wremena[i == 3 ? 5 : 3]->Clear_Selection();
    picked->Select_Row(p);
    // Closing only takes the window off the screen: the store lists it hosts
    // keep their rows.
    close();
    // The signal is emitted after close(), so its receiver acts with the overview already off the
    // screen.
    emit Task_Picked(n);
}
