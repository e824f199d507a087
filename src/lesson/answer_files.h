#pragma once
// What the student's answer files and the exit report for the teacher hold,
// byte for byte. The windows pass in the texts of their fields and stores;
// writing the bytes is Save_File's job.
//
// Answer file <lesson code>_<NN>.TXT, one per task, replaced by each save:
//
//   item 1 "Запис условие+решение"          item 2 "Запис само решение"
//   ┌──────────────────────────────────┐    ┌──────────────────────────┐
//   │Условие на задачата:⏎             │    │<answer as typed>         │
//   │<condition as shown>              │    └──────────────────────────┘
//   │Представено решение:⏎             │    item 3 "Решение на автора"
//   │<answer as typed>                 │    ┌──────────────────────────┐
//   └──────────────────────────────────┘    │<solution as shown>       │
//                                           └──────────────────────────┘
//   The condition begins with a line break and ends without one, so
//   "Представено решение:" follows its last row on the same line. No line
//   break is added after a field's text.
//
// Exit report (Exit_Report_File_Name), written anew at each exit:
//
//   Има въведен текст по следните задачи:⏎
//   Задача  3⏎                  for each task, ascending, whose stored answer
//   <answer as stored>⏎         is longer than 5 characters; an answer of
//   Задача  12⏎                 several lines spans several lines
//   <answer as stored>⏎
//
// ⏎ is CR LF. Every file is Windows-1251 with CR LF breaks; a field's "\n"
// breaks become CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

// File bytes in Windows-1251 with CR LF line breaks. A character the code page
// cannot hold is written as "?" and listed in `replaced` (each character once,
// in the order of its first appearance), so the student can be told; the text
// in the program keeps it.
struct Ansi_File_Text
{
    QByteArray bytes;
    QStringList replaced;
};

Ansi_File_Text Encode_For_File(const QString &text);

// The student is told which characters the file shows as "?". Empty when
// nothing was replaced.
QString Replaced_Characters_Note(const QString &file_name, const QStringList &replaced);

// "<lesson code>_<two digits>.TXT": for task numbers of 10 and more the last
// two digits of the number, below 10 "0" and the last digit (task 0, no task
// selected, gives 00). A lesson holds at most 99 tasks.
QString Answer_File_Name(const QString &lesson_code, int task);

// The three items of the "Запис" menu (mnu_ZapReshen 1 to 3).
enum Answer_File_Mode { Condition_And_Answer = 1, Answer_Only = 2, Author_Solution = 3 };

// The file of item `mode`, from the texts of the condition (Text_Un(2)), the
// answer (Text_Un(0)) and the solution (Text_Un(3)) as they stand.
Ansi_File_Text Answer_File_Content(int mode, const QString &condition, const QString &answer, const QString &solution);

// The report is written only when the teacher asks for it (settings flag 12 at
// 1 or more) and the lesson runs from a removable or fixed disk: network drives
// and CD-ROMs are shared or read-only.
bool Exit_Report_Wanted(int flag_12, int drive_type);

// The report's two fixed names; settings flag 31 at 1 chooses the first.
inline constexpr const char *Exit_Report_Name_Flag_31 = "OTCHET1.TXT";
inline constexpr const char *Exit_Report_Name_Default = "OTCHET.TXT";
QString Exit_Report_File_Name(int flag_31);

// The report from the answer store (row i = the answer of task i; a missing
// row counts as empty) for tasks 1 to `task_count`.
Ansi_File_Text Exit_Report_Content(const QStringList &answer_rows, int task_count);
