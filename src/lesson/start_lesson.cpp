#include "start_lesson.h"

#include "content_store.h"
#include "drive_type.h"
#include "numbers.h"
#include "store_views.h"

namespace {

// Applies a file whose name and values are the lesson's. Values for tasks
// and points the lesson does not have are ignored.
void Apply_Config(ContentStore &store, const Config_Contents &config, Lesson_Start &start)
{
    // Keep row 0 and the tasks 1 to the last kept, before any value is applied.
    RowList &tasks = store.List(Address::Uslowie_L_0);
    while (tasks.Count() > 1 && config.Tasks_Kept() < tasks.Count() - 1)
        tasks.Remove(tasks.Last_Index());
    const int task_values = qMin(Task_Count(store), Config_Value_Count);
    const int point_values = qMin(Plan_Point_Count(store), Config_Value_Count);

    // The flags, in the main window's rows and the tasks window's copy (row
    // 0 of that copy a single blank).
    RowList &flags = store.List(Address::Otgowori_2);
    RowList &task_flags = store.List(Address::List_Un_4);
    task_flags.Clear();
    task_flags.Append(QStringLiteral(" "));
    for (int k = 1; k <= Config_Value_Count; ++k) {
        const QString flag = Flag_Row_Text(Flag_From_Config(config.Flag_Setting(k)));
        flags.Set_Row(k, flag);
        task_flags.Append(flag);
    }

    for (int task = 1; task <= task_values; ++task)
        Set_Task_Level(store, task, Level_From_Config(config.Task_Level_Setting(task)));
    tasks.Set_Row(0, Row_Text(config.Tasks_Offered()));
    start.tasks_offered = Task_Offer_Of(tasks, config.Tasks_Offered());

    for (int task = 1; task <= task_values; ++task)
        Set_Task_Hint_Time(store, task, config.Task_Hint_Seconds(task));
    Set_Version_Number(store, config.Version_Hundredths());

    for (int task = 1; task <= task_values; ++task)
        Set_Task_Time_Limit(store, task, config.Task_Limit_Seconds(task));
    Set_Configured_Name(store, config.Base_Name());
    Set_Version_Date(store, config.Version_Day());

    // Written so that it reads back exactly: a decimal comma (as a Bulgarian
    // locale would write it) would cut 24.75 s down to 24.
    for (int point = 1; point <= point_values; ++point)
        Set_Reading_Time(store, point, Reading_Time_Of(store.Text_Size(Address::Podtochki(point)), config.Reading_Factor(point)));
}

Config_Outcome Check_And_Apply(ContentStore &store, const Config_Read &read, bool open_without_config,
                               Lesson_Start &start)
{
    Config_Contents contents;
    if (read.fault == Config_Fault::Missing && open_without_config) {
        // No teacher's file anywhere, on a student's own computer: the lesson
        // opens as its author made it, every activity open. Nothing is
        // written, so a teacher's file put in place later is read at the next
        // start.
        QString error;
        if (!Default_Config(store, &contents, &error))
            return Config_Outcome::Missing;
    } else {
        switch (read.fault) {
        case Config_Fault::None:
            contents = read.contents;
            break;
        case Config_Fault::Missing:
        case Config_Fault::Not_Regular:
            return Config_Outcome::Missing;
        case Config_Fault::Wrong_Size:
        case Config_Fault::Unreadable:
            // Found, but not of the format, or not readable now: a wrong one.
            return Config_Outcome::Damaged;
        }
    }

    // The name the file holds is kept even when it is another lesson's.
    const QString name = contents.Base_Name();
    Set_Configured_Name(store, name);
    if (name != Lesson_Base_Name(store)) {
        start.other_lesson = name;
        return Config_Outcome::Of_Another_Lesson;
    }
    // A file the setup tool cannot have written (random bytes of the right
    // size, a last task of 354140282, a negative time) is damaged: applying
    // it would show nonsense, so the lesson keeps its design settings.
    if (!Implausible_Config_Values(contents, {Task_Count(store), Plan_Point_Count(store)}).isEmpty())
        return Config_Outcome::Damaged;
    Apply_Config(store, contents, start);
    return Config_Outcome::Applied;
}

} // namespace

quint8 Lesson_Start::Message() const
{
    switch (config) {
    case Config_Outcome::Applied:
        return 0;
    case Config_Outcome::Missing:
    case Config_Outcome::Of_Another_Lesson:
        return 1;
    case Config_Outcome::Damaged:
        return 3;
    }
    return 0;
}

void Load_Task_Times(ContentStore &store)
{
    RowList &hints = store.List(Address::Wremena_0);
    hints.Set_Row(0, hints.Row(1));
    RowList &limits = store.List(Address::Wremena_1);
    limits.Set_Row(0, limits.Row(1));
}

Lesson_Start Start_Lesson(ContentStore &store, const Config_Read &config, int drive_type, bool open_without_config)
{
    Lesson_Start start;
    Load_Task_Times(store);
    start.config = Check_And_Apply(store, config, open_without_config, start);
    start.saving_allowed = Drive_Takes_Files(drive_type);
    start.permissions = Permissions_Of(Flag_Values_Of(store.List(Address::Otgowori_2)));
    start.more_tasks = Main_Window_Flag(store, int(Flag::More_Tasks)) == 1;
    return start;
}
