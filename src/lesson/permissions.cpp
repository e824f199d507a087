#include "permissions.h"

#include "lesson_source.h"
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
    p.Section[1] = open(Flag::Additional_Material);
    p.Plan = open(Flag::Plan);
    p.Save_Solution = open(Flag::Save_Solution);
    p.Time_Gauge = open(Flag::Time_Gauge);
    p.Save_Whole_Task = open(Flag::Save_Whole_Task);
    // Flags 19 to 23 each govern two overlapping sections: flag 16 + i
    // closes sections i and i + 2.
    for (int i = 3; i <= 7; ++i) {
        if (flags[size_t(16 + i)] < 1) {
            p.Section[size_t(i)] = false;
            p.Section[size_t(i + 2)] = false;
        }
    }
    p.Focus = open(Flag::Focus);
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
