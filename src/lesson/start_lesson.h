#pragma once
// The lesson's start-up as far as it needs no window: the teacher's
// configuration file, as read, is checked and applied to the store, and the
// result says what the windows are to show and allow. The program shows the
// message the result names and hands the rest to the windows.
#include "config_file.h"
#include "permissions.h"

#include <QString>
#include <optional>

class ContentStore;

enum class Config_Outcome
{
    Applied,           // the teacher's file, or everything open where a missing file opens it
    Missing,           // no file of that name, or something that is no file: message 1
    Of_Another_Lesson, // the file names another lesson: message 1
    Damaged,           // a file the setup tool cannot have written: message 3
};

struct Lesson_Start
{
    Config_Outcome config = Config_Outcome::Applied;
    // The lesson the file names, when it is another one.
    QString other_lesson;
    // What the flags open and close, read after the file is applied.
    Permissions permissions;
    // The tasks the file offers at first; none when no file was applied, and
    // the tasks window keeps its empty list.
    std::optional<Task_Offer> tasks_offered;
    // "Допълнително" opened (flag 14 exactly 1).
    bool more_tasks = false;
    // Answers can be saved: the lesson runs from a removable or fixed disk.
    bool saving_allowed = true;

    // The message of the main window's catalogue to show: 1 or 3, 0 for none.
    quint8 Message() const;
};

// The store's part of the tasks window's first load: the first task's hint
// and time rows become row 0. It is done before the file is read.
void Load_Task_Times(ContentStore &store);

// The start-up on `store`: the tasks' row 0, then the file as read (its fault
// Missing when nothing of its name exists), which with `open_without_config`
// a missing file replaces by everything open. A file that is not used leaves
// the design values in the store (only a file of another lesson leaves the
// name it holds in the version rows). `drive_type` is the lesson folder's
// drive (0 to 5).
Lesson_Start Start_Lesson(ContentStore &store, const Config_Read &config, int drive_type, bool open_without_config);
