#include "permissions.h"

#include "lesson_limits.h"
#include "numbers.h"

Flag_Values Flag_Values_Of(const RowList &flag_rows)
{
    Flag_Values values{};
    for (int k = 1; k <= Settings_Flag_Count; ++k)
        values[size_t(k)] = Flag_Value(flag_rows.Row(k));
    return values;
}

Permissions Permissions_Of(const Flag_Values &flags)
{
    const auto open = [&](Flag f) { return flags[size_t(f)] >= 1; };
    Permissions p;
    p.Task_List = open(Flag::Task_List);
    p.Task_Clock = open(Flag::Task_Clock);
    p.Dictionary = open(Flag::Dictionary);
    p.Colour_Menu = open(Flag::Colour_Menu);
    p.Level_List = open(Flag::Level_List);
    p.Type_List = open(Flag::Type_List);
    p.Plan = open(Flag::Plan);
    p.Save_Solution = open(Flag::Save_Solution);
    p.Time_Gauge = open(Flag::Time_Gauge);
    p.Save_Whole_Task = open(Flag::Save_Whole_Task);
    // Flag 9 closes section 1; flags 19 to 23 each close two overlapping
    // sections. A section stays open only while every flag over it is.
    for (const Flag_Entry &entry : Flag_Table())
        if (!open(entry.flag))
            for (int section : entry.sections)
                p.Section[size_t(section)] = false;
    p.Focus = open(Flag::Focus);
    // Off by design, so that "Консултант" is there as the lesson was made.
    p.Consultant = !open(Flag::Consultant_Hidden);
    return p;
}

Task_Offer Task_Offer_Of(const RowList &task_labels, qint64 offered)
{
    Task_Offer offer;
    const qint64 last = qMin<qint64>(offered, Max_Tasks);
    for (qint64 k = 1; k <= last; ++k)
        offer.rows.append(task_labels.Row(int(k)));
    if (offer.rows.size() < task_labels.Count())
        offer.more_tasks_caption = QStringLiteral("+ ") + QString::number(task_labels.Count() - offer.rows.size() - 1)
                                   + QStringLiteral(" задачи");
    return offer;
}
