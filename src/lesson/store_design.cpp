/*
 * Fills the hidden service lists of the main and tasks windows with the values they hold before
 * any configuration is applied. Add_Design_Rows writes each list whole with Set_List, taking the
 * base name, version, date and scrambling state from DesignValues; every other value is fixed.
 * Design_Appearance_Rows can also be called on its own.
 */
#include "store_design.h"

#include "numbers.h"
#include "settings_flags.h"

QStringList Design_Appearance_Rows()
{
    // Row 0 is the note and rows 1 and 2 are the font name and size. From row 3 come four groups
    // of four: a colour, then its three components, in the order Colour_Row in store_views reads
    // them.
    return {Design::Appearance_Note, QStringLiteral("Times New Roman"), QStringLiteral("12"),
            QStringLiteral("128"), QStringLiteral("128"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("32768"), QStringLiteral("0"), QStringLiteral("128"), QStringLiteral("0"),
            QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("192"), QStringLiteral("192"), QStringLiteral("0"), QStringLiteral("0")};
}

void Add_Design_Rows(ContentStore &store, const DesignValues &values)
{
    store.Set_List(Address::List_Ur_1,
                   RowList(QStringList{QStringLiteral("Редове 1 до 5: термин, задача, време, размер и позиция на шрифта"),
                                       QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("12"),
                                       QStringLiteral("0")},
                           false));

    store.Set_List(Address::List_Ur_2, RowList(QStringList{Design::Plan_Sort_Note}, true));

    RowList version_rows;
    version_rows.Set_Row(0, QStringLiteral("Версия на урока"));
    version_rows.Set_Row(1, values.base_name);
    version_rows.Set_Row(3, Text_With_Sign_Blank(values.version));
    version_rows.Set_Row(10, Text_With_Sign_Blank(values.date));
    store.Set_List(Address::List_Ur_3, version_rows);

    // Most activities are closed until a teacher's configuration opens them.
    // The scrambling flag always tells the truth about how the rows are stored,
    // so a lesson without configuration never shows scrambled text.
    RowList flags;
    flags.Set_Row(0, QStringLiteral("Настройки на урока"));
    for (int k = 1; k <= 38; ++k) {
        // Flags 27, 28 and 33 to 38 start open; every other flag except 31 starts closed. Each row
        // reads "1 - " or "0 - " followed by the flag's meaning.
        bool on = (k >= 27 && k <= 28) || (k >= 33 && k <= 38);
        if (k == 31)
            on = values.scrambled;
        flags.Set_Row(k, QString(on ? QStringLiteral("1 - ") : QStringLiteral("0 - ")) + Flag_Meaning(k));
    }
    store.Set_List(Address::Otgowori_2, flags);

    store.Set_List(Address::List_Un_2, RowList(Design_Appearance_Rows(), false));

    RowList answers;
    for (int k = 0; k < Design::Answer_Rows; ++k)
        answers.Set_Row(k, QString());
    store.Set_List(Address::List_Un_3, answers);

    RowList task_flags;
    task_flags.Set_Row(0, QStringLiteral(" Ne me pipaj"));
    task_flags.Set_Row(1, QStringLiteral("nastrojki"));
    // Rows 2 to 98 of the tasks window's copy are blank, except row 31, which is "1" for a
    // scrambled lesson.
    for (int k = 2; k < Design::Task_Flag_Rows; ++k)
        task_flags.Set_Row(k, k == 31 && values.scrambled ? QStringLiteral("1") : QStringLiteral(" "));
    store.Set_List(Address::List_Un_4, task_flags);
}
