#pragma once
// What the setup window takes from what the teacher types, without a widget:
// each check gives the value, or the refusal the window shows and keeps the
// file's value for.
#include <QString>
#include <QtGlobal>

struct Setup_Edit
{
    qint64 value = 0;
    QString refusal; // empty: taken

    explicit operator bool() const { return refusal.isEmpty(); }
};

// The last task kept: 1 to the lesson's `tasks`.
Setup_Edit Check_Tasks_Kept(const QString &typed, int tasks);
// The tasks the list offers at first: 0 to the kept ones (at most the
// lesson's `tasks`); the player lists rows 1 to L, and beyond the kept tasks
// it would list empty rows.
Setup_Edit Check_Tasks_Offered(const QString &typed, qint64 kept, int tasks);
// Task `task`'s level (0 to 9), time limit and hint time (0 to 32767 s, in
// any form Parse_Duration reads).
Setup_Edit Check_Task_Level(const QString &typed, int task);
Setup_Edit Check_Task_Limit(const QString &typed, int task);
Setup_Edit Check_Task_Hint(const QString &typed, int task);
// The reading factor of the plan point `point_title`: 0 to 32767.
Setup_Edit Check_Reading_Factor(const QString &typed, const QString &point_title);
// The version number with at most two decimals ("1.00", "0,96"), as
// hundredths: 0 to 21474836.47.
Setup_Edit Check_Version(const QString &typed);
// The version date, дд.мм.гггг, as the file keeps it (yyyymmdd); empty is 0.
Setup_Edit Check_Date(const QString &typed);

// The version as its field shows it: 96 hundredths -> "0.96".
QString Version_Field_Text(qint32 hundredths);
// What the teacher typed in the version field, as it compares with
// Version_Field_Text: without blanks around it, a decimal comma as a point.
QString Typed_Version(const QString &typed);
