#pragma once
// The forty settings flags the teacher switches in the configuration file:
// one table of what each flag is called, what it does and where the setup
// window shows it, read by the player, lesson-setup and the setup window.
#include <QList>
#include <QString>

#include <vector>

inline constexpr int Settings_Flag_Count = 40;

// The flags by what they switch; the number is the flag's number in the
// configuration file and in the flag rows. Flags 27, 28, 30 and 32 to 40 do
// nothing; 29 is this program's own (a flag the file keeps without effect
// elsewhere, 0 by design).
enum class Flag : int {
    Task_List = 1,            // below 1: the task list is closed
    Return_On_Task = 2,       // with flag 11: "Връщане към урока" on selecting a task
    Task_Clock = 3,           // below 1: the task clock is hidden
    Dictionary = 4,           // below 1: the dictionary is closed
    Hint_Release = 5,         // the additional hint is given after the hint time
    Solution_At_Time_Up = 6,  // the author's solution is shown at time-up
    Colour_Menu = 7,          // below 1: "Цвят/шрифт" is closed
    Level_List = 8,           // below 1: the tasks-by-level list is closed
    Additional_Material = 9,  // below 1: information section 1 is closed
    Plan = 10,                // below 1: the plan and its material are closed
    Save_Solution = 11,       // below 1: "Запис само решение" is closed
    Exit_Report = 12,         // the exit report is written
    Time_Gauge = 13,          // below 1: the time gauge is hidden
    More_Tasks = 14,          // exactly 1: "Допълнително" (more tasks) is open
    Save_Whole_Task = 15,     // "Запис условие+решение" shown and open
    Tasks_Menu = 16,          // 0: "Задачи/Речник" closed at start-up; 1: opened after each point
    Plan_Free_While_Timed = 17, // below 1: the plan is locked while a point's time runs
    Point_Time_Continues = 18,  // 0: a point's time restarts at every selection
    Ribbon_Sections_3_5 = 19, // below 1: sections 3 and 5 closed, the ribbon hidden
    Sections_4_6 = 20,
    Sections_5_7 = 21,
    Sections_6_8 = 22,
    Sections_7_9 = 23,
    Focus = 24,               // below 1: both "Фокус" menus are closed
    Difficulty_Question = 25, // above 0: ask before a task above level 1
    Type_List = 26,           // below 1: the tasks-by-type list is closed
    Task_Time_Kept = 29,      // 1: a task's time is not renewed when the student comes back to it
    Student_Name = 30,        // 1: the student gives a name and a class at the start
    Consultant_Hidden = 32,   // 1: "Консултант" is hidden from the student
    Scrambled_Rows = 31,      // the task rows are stored scrambled
    // Flag 31's second effect: at 1 the exit report is OTCHET1.TXT, else
    // OTCHET.TXT (Exit_Report_File_Name).
    Report_Name = Scrambled_Rows,
};

// What the flags are about, as the setup window groups them.
enum class Flag_Group {
    Plan,        // the plan, its reading times and the tasks menu
    Tasks,       // the task list, the clock, hints and solutions
    Dictionary,
    Saving,      // answer files and the exit report
    Appearance,  // colours and the focus view
    Information, // the sections of "Информация за урока"
    Storage,     // how the lesson's task rows are built into the program
    Unused,      // read by nothing (shown under "Разширени")
};

struct Flag_Entry
{
    Flag flag;             // the flag's name in the code; int(flag) is its number
    QString meaning;       // what it does, in the words the teacher's tools show
    Flag_Group group;
    QList<int> sections;   // information sections (1 to 9) closed while it is below 1
    // What the teacher reads in the setup window: what happens in the lesson
    // while the switch is on, and what changes when it is off. Empty for the
    // flags named by the sections they close and for those without effect.
    QString label;
    QString tip;

    int Number() const { return int(flag); }
};

// Every flag, 1 to 40, exactly once: group by group in the order of
// Flag_Group, and within a group in the order the setup window lists them.
const std::vector<Flag_Entry> &Flag_Table();
// The entry of flag k; k outside 1 to 40 gets an unused entry without meaning.
const Flag_Entry &Flag_Entry_Of(int k);

// What flag k (1 to 40) does: the meaning of its entry.
QString Flag_Meaning(int k);
// The heading of a group in the setup window.
QString Flag_Group_Title(Flag_Group group);

// The menu caption of lesson-information section k (1 to 9): the main
// window's "Информация за урока" entries, which flags 9 and 19 to 23 close,
// and by which the setup tool names them.
QString Information_Section_Caption(int k);
