#pragma once
// How large a lesson may be. The packer refuses a larger one, so the player's
// tables are sized by these numbers and need no other bound.
#include <QtGlobal>

// Plan points 1 to Max_Plan_Points; the main window's per-point tables have
// one element more, element 0 being the table's own bookkeeping.
inline constexpr int Max_Plan_Points = 50;
// Tasks 1 to Max_Tasks: answer files number them with two digits.
inline constexpr int Max_Tasks = 99;
// Lesson pictures 1 to Max_Pictures: the plan rows and the tasks name a
// picture by a number of at most two digits.
inline constexpr int Max_Pictures = 99;

// Terms of the dictionary: a lesson's glossary, far above the 200 of the
// largest lesson made so far, and short enough to list in one window.
inline constexpr int Max_Terms = 500;

// The lesson's texts are bounded so that every one of them lays out at once
// in the fields that show it. The topic and each plan row are one line: the
// topic is the window's title and the plan's heading, a plan row a line of
// the plan's list, and a line of a few hundred characters is already more
// than a projector shows. A text (a point, a definition, a section of the
// teacher's material, an author's text) and all the rows of one list (a
// task's hint, condition and solution; the dictionary's terms) hold at most
// 65 535 characters, some thirty pages, which a text field lays out in a
// fraction of a second.
inline constexpr int Max_Title_Length = 250;
inline constexpr int Max_Text_Length = 65535;

// A lesson file's directory: every address the player reads is known, so a
// directory of more entries, or longer addresses, is not a lesson's. The
// numbers are far above a lesson at the limits (about 500 entries, 36 KB) and
// keep the opening of a hostile file to a few milliseconds.
inline constexpr int Max_Directory_Entries = 2048;
inline constexpr qint64 Max_Directory_Bytes = qint64(1) << 20;
inline constexpr int Max_Address_Length = 32;
