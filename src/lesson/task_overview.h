#pragma once
// The overview of the listed tasks by difficulty level and by solution type,
// and how a picked row of it names its task.
#include <QStringList>

class ContentStore;

// "Сложност 1 за задача 7" and "изчислителна за задача 7": every row ends
// with the task number, which is how a picked row names its task.
QString Level_Overview_Row(const QString &level, int k);
QString Type_Overview_Row(const QString &type, int k);

struct Task_Overview
{
    QStringList by_level; // one row per listed task, in task order
    QStringList by_type;
};

// The rows for tasks 1 to `listed_tasks`, from the level and solution-type
// rows of the store (the level as its row holds it).
Task_Overview Task_Overview_Of(const ContentStore &store, int listed_tasks);

// The position in the task list of the task a picked row names: the value of
// the row's last two characters, less one ("... за задача 7" gives 6, "... за
// задача 12" gives 11). Task numbers above 99 cannot be named this way.
int Picked_Task_Position(const QString &row);
