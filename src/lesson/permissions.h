#pragma once
// What the settings flags open and close at start-up, for each window. The
// windows apply their own part; nothing here switches a control on except
// "Запис условие+решение" (flag 15) and the dictionary's selection. Flag 32
// is the one that closes when it is on ("Консултант" hidden for a test).
#include "row_list.h"
#include "settings_flags.h"

#include <QString>
#include <QStringList>
#include <array>

// Flag values by number, 1 to 40 (element 0 unused).
using Flag_Values = std::array<double, Settings_Flag_Count + 1>;
Flag_Values Flag_Values_Of(const RowList &flag_rows);

struct Permissions
{
    // The main window Vedo.
    bool Colour_Menu = true;  // mnu_Cwqt (flag 7)
    bool Plan = true;         // the plan list and its material (flag 10)
    bool Time_Gauge = true;   // both parts of the time gauge (flag 13)
    bool Focus = true;        // mnu_Fokus, and the tasks window's mnu_Pylen_Ekran (flag 24)
    // Entries 1 to 9 of the information menu as the flags leave them (9 and
    // 19 to 23); a section without text is closed besides.
    std::array<bool, 10> Section{true, true, true, true, true, true, true, true, true, true};

    // The tasks window Vedo_n.
    bool Task_List = true;       // List_Un(1) (flag 1)
    bool Task_Clock = true;      // Chasownik_Label(0) shown (flag 3)
    bool Dictionary = true;      // List_Un(0), else the refusal text (flag 4)
    bool Save_Solution = true;   // mnu_ZapReshen(2) (flag 11)
    bool Save_Whole_Task = true; // mnu_ZapReshen(1) shown and enabled (flag 15)
    bool Consultant = true;      // mnu_zashita(1) shown and enabled (flag 32 below 1)

    // The overview window Vedo_Glos.
    bool Level_List = true; // Wremena(3) (flag 8)
    bool Type_List = true;  // Wremena(5) (flag 26)

    friend bool operator==(const Permissions &, const Permissions &) = default;
};

Permissions Permissions_Of(const Flag_Values &flags);

inline const QString Dictionary_Refused = QStringLiteral("Достъпът до речника е забранен!");
inline const QString Material_Refused = QStringLiteral("Достъпът до учебния материал е забранен!");

// Record 2's offer of tasks: the rows 1 to L of the task labels for the
// visible task list (rows beyond the last task read as empty), and the
// caption of "Допълнително" ("+ 2 задачи"); an empty caption keeps the design
// caption. The list never takes more rows than a lesson can have tasks.
struct Task_Offer
{
    QStringList rows;
    QString more_tasks_caption;
};
Task_Offer Task_Offer_Of(const RowList &task_labels, qint64 offered);
