#pragma once
// The pages of the setup window. Each page builds its controls for the
// lesson, shows the file in them, and takes the teacher's edits into the
// file through its host, the window.
#include "lesson/config_file.h"

#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QWidget;
struct SetupLesson;

// A school period, when the lesson's own duration section names no minutes.
inline constexpr int School_Period_Minutes = 40;
// The longest lesson the window compares a plan with: a school day.
inline constexpr int Most_Lesson_Minutes = 600;

// What a page needs of the window it is shown in.
class SetupPageHost
{
public:
    virtual ~SetupPageHost() = default;
    virtual const SetupLesson &Lesson() const = 0;
    // The file on show, which the pages' edits change.
    virtual Config_Contents &Contents_To_Edit() = 0;
    // The teacher changed the file.
    virtual void Changed() = 0;
    // An edit refused: the text says why, and the file's value stays.
    virtual void Refuse(const QString &text) = 0;
    // A line in the status bar; an empty text clears it.
    virtual void Say(const QString &text) = 0;
    // Every page shows the file again (one value limits another).
    virtual void Show_File() = 0;
    // The lesson's length the teacher compares the times with, and its change.
    virtual qint64 Lesson_Seconds() const = 0;
    virtual void Lesson_Length_Changed() = 0;
};

class SetupPage
{
public:
    explicit SetupPage(SetupPageHost &host) : m_host(host) {}
    virtual ~SetupPage() = default;
    SetupPage(const SetupPage &) = delete;
    SetupPage &operator=(const SetupPage &) = delete;

    // The tab's caption, with its shortcut letter.
    virtual QString Name() const = 0;
    // The page's controls for the host's lesson; the caller owns the widget.
    virtual QWidget *Build() = 0;
    // Puts the file into the controls; nothing shown counts as an edit.
    virtual void Show(const Config_Contents &contents) = 0;

protected:
    SetupPageHost &m_host;
    // True while the page shows the file: the controls' signals are not edits.
    bool m_showing = false;
};

// "Дейности": a switch for each settings flag that does something.
class ActivitiesPage : public SetupPage
{
public:
    using SetupPage::SetupPage;
    QString Name() const override;
    QWidget *Build() override;
    void Show(const Config_Contents &contents) override;

private:
    void Flag_Toggled(int k, bool on);

    std::array<QCheckBox *, Config_Value_Count + 1> m_flags{}; // index = flag number
};

// "Задачи": the tasks kept and offered, and each task's level and times.
class TasksPage : public SetupPage
{
public:
    using SetupPage::SetupPage;
    QString Name() const override;
    QWidget *Build() override;
    void Show(const Config_Contents &contents) override;
    // The rows again, as the times compare with another lesson length.
    void Show_Task_Rows();
    // The first task's warnings, for the status bar; empty when none warns.
    QString Warnings_Status() const;

private:
    void Show_Task_Row(int row);
    // What the task of this row would do wrong in the lesson (empty when used sensibly or not used).
    QStringList Task_Warnings(int row) const;
    void Task_Cell_Changed(int row, int column);
    void Kept_Edited();
    void Offered_Edited();
    // A whole value taken from the teacher: a change when it differs.
    void Take_Whole(qint32 &field, qint64 value);

    QLineEdit *m_tasks_kept = nullptr;
    QLineEdit *m_tasks_offered = nullptr;
    QTableWidget *m_task_table = nullptr;
    bool m_spreading = false;
};

// "Четене на плана": the class's reading time, each point's factor, and the
// plan's total against the lesson's length.
class ReadingPage : public SetupPage
{
public:
    using SetupPage::SetupPage;
    QString Name() const override;
    QWidget *Build() override;
    void Show(const Config_Contents &contents) override;
    qint64 Lesson_Seconds() const;

private:
    void Show_Reading_Row(int row);
    void Update_Reading_Total();
    void Reading_Cell_Changed(int row, int column);
    void Reading_Speed_Changed(int percent);
    // The class's reading time the file's factors give, or the box's value for
    // factors that differ from point to point.
    int Reading_Time_Of_Factors() const;
    void Show_Reading_Time();

    QTableWidget *m_reading_table = nullptr;
    QSpinBox *m_lesson_minutes = nullptr;
    QSpinBox *m_reading_speed = nullptr;
    QLabel *m_reading_speed_note = nullptr;
    QLabel *m_reading_total = nullptr;
    bool m_spreading = false;
};

// "Версия": the version number and date, and the caption they give.
class VersionPage : public SetupPage
{
public:
    using SetupPage::SetupPage;
    QString Name() const override;
    QWidget *Build() override;
    void Show(const Config_Contents &contents) override;

private:
    void Version_Edited();
    void Date_Edited();

    QLineEdit *m_version = nullptr;
    QLabel *m_version_shown = nullptr;
    QLineEdit *m_date = nullptr;
};
