#pragma once
// How large a lesson may be. The packer refuses a larger one, so the player's
// tables are sized by these numbers and need no other bound.

// Plan points 1 to Max_Plan_Points; the main window's per-point tables have
// one element more, element 0 being the table's own bookkeeping.
inline constexpr int Max_Plan_Points = 50;
// Tasks 1 to Max_Tasks: answer files number them with two digits.
inline constexpr int Max_Tasks = 99;
