#pragma once
// The teacher's setup window of lesson-setup: the configuration file of a
// lesson (built into the program or opened from a lesson file) as named switches, a table of tasks and a table of reading
// factors, saved through Save_File. The text form and the commands of
// lesson-setup stay for scripts.
#include "lesson/config_file.h"

#include <QMainWindow>

#include "lesson/save_file.h"
#include <QString>
#include <QStringList>

#include <array>

class ContentStore;
class QAction;
class QCheckBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTabWidget;

// Everything the setup window needs to know of the lesson, read from the
// content store in one place.
struct SetupLesson
{
    QString base_name;          // the configuration file is base_name + ".VFG"
    QString title;              // the lesson's topic
    QString lesson_file;        // the lesson file it came from; empty for the lesson built into the program
    QStringList point_titles;   // plan point k at index k - 1, as the plan shows it
    QList<qsizetype> point_lengths; // characters of the text of point k
    QStringList task_conditions; // first line of the condition of task k
    bool scrambled = false;     // the task rows are built in scrambled (flag 31 must say so)
    int lesson_minutes = 0;     // from the section "Продължителност на урока"; 0 when it names none
    Config_Contents defaults;   // every activity open, the author's values
    QString defaults_error;     // why there is no default, when there is none

    static SetupLesson From_Store(const ContentStore &store);
};

// The lesson's length in minutes as the text of its section "Продължителност
// на урока" first names it ("80 минути", "два учебни часа"); 0 when it names none.
int Stated_Lesson_Minutes(const QString &text);

// The questions and messages of the setup window, and its file dialog; tests
// put scripted ones in place.
struct SetupQuestion
{
    enum class Kind { Message, Error, Yes_No, Save_Discard_Cancel };
    Kind kind = Kind::Message;
    QString text;
};

enum class SetupAnswer { Yes, No, Cancel };

class SetupQuestions
{
public:
    virtual ~SetupQuestions() = default;
    // Message and Error answer Yes; Save_Discard_Cancel answers Yes for Save.
    virtual SetupAnswer Ask(const SetupQuestion &question) = 0;
    // A configuration file to open, or an empty text when the teacher cancels.
    virtual QString File_To_Open(const QString &folder) = 0;
    // Where to save, offered as `name` in `folder`; empty when the teacher cancels.
    virtual QString File_To_Save(const QString &folder, const QString &name) = 0;
    // A lesson file to set up instead, or an empty text when the teacher cancels.
    virtual QString Lesson_To_Open(const QString &folder)
    {
        Q_UNUSED(folder);
        return QString();
    }
    // The folder with the lesson folders copied from the class's computers;
    // empty when the teacher cancels.
    virtual QString Folder_To_Collect(const QString &folder)
    {
        Q_UNUSED(folder);
        return QString();
    }
};

class SystemSetupQuestions : public SetupQuestions
{
public:
    SetupAnswer Ask(const SetupQuestion &question) override;
    QString File_To_Open(const QString &folder) override;
    QString File_To_Save(const QString &folder, const QString &name) override;
    QString Lesson_To_Open(const QString &folder) override;
    QString Folder_To_Collect(const QString &folder) override;
};

// The lesson lesson-setup sets up, and the folder its configuration file goes
// in: beside the lesson file, since the player reads the teacher's file there
// first, or the folder it was started in for the lesson built into the program.
struct SetupTarget
{
    QString lesson_file;        // empty: the lesson built into the program
    QString folder;
    QStringList lesson_files;   // the lesson files of the folder, when there are several and none was named
};

// The lesson named by `lesson_file`; without one, the only lesson file in
// `folder` (a teacher who starts the tool beside power7.lesson means that
// lesson), else the lesson built into the program, as the player started in
// that folder shows it. Fails, saying why, for a lesson file the player would refuse.
bool Open_Setup_Lesson(const QString &lesson_file, const QString &folder, ContentStore *store, SetupTarget *target,
                       QString *error);

// The refusal of a configuration file written for another lesson: its tasks
// and points are another lesson's, so nothing of it is taken.
QString Foreign_Config_Text(const QString &file, const QString &file_lesson, const QString &lesson);

inline const QString Setup_Window_Title = QStringLiteral("Настройка на урока");

class SetupWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Opens <folder>/<base name>.VFG, or the lesson's default when there is none.
    SetupWindow(const SetupLesson &lesson, SetupQuestions &questions, const QString &folder);

    // Reads a configuration file; a damaged one is reported and the default offered.
    bool Open_File(const QString &path);
    // Writes the configuration to the file it came from; a file the player
    // does not read (another name) is written only after the teacher is told.
    bool Save();
    // Writes to a file the teacher chooses, which then is the window's file.
    bool Save_As();
    void Start_From_Default();
    void Open_Other_File();
    // Sets up another lesson, from its lesson file; its configuration file is
    // the one beside it. Unsaved changes are offered for saving first.
    bool Open_Lesson(const QString &lesson_file);
    void Open_Other_Lesson();
    const SetupLesson &Lesson() const { return m_lesson; }
    // "Събиране на отговорите": the class's answers to this lesson, gathered
    // from a folder the teacher picks into one table written there.
    void Collect_Class_Answers();

    const Config_Contents &Contents() const { return m_contents; }
    QString File_Path() const { return m_path; }
    bool Is_Modified() const { return m_modified; }
    // False while a damaged file the teacher kept is the window's file:
    // nothing is on show to be saved over it.
    bool Is_Editable() const { return m_editable; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Builds the pages for m_lesson and opens its configuration file in m_folder.
    void Show_Lesson();
    // False when the teacher keeps the unsaved changes (Cancel, or a save that failed).
    bool Changes_Settled(const QString &question);
    // Asks whether to start from the lesson's defaults instead of a damaged file.
    bool Offer_Defaults(const QString &path, const QString &reason);
    // The file the player reads: <base name>.VFG in the lesson folder.
    QString Lesson_File_Name() const;
    // <folder>/<base name>.VFG, and whether the window's file is it.
    QString Own_File_Path() const;
    bool Is_Lesson_Own_File() const;

    bool Save_To(const QString &path, Link_Target links);

    QWidget *Build_Activities();
    QWidget *Build_Tasks();
    QWidget *Build_Reading();
    QWidget *Build_Version();

    // Puts m_contents into every control without counting it as a change.
    void Show_Contents();
    void Show_Task_Row(int row);
    void Show_Reading_Row(int row);
    // What the task of this row would do wrong in the lesson (empty when used sensibly or not used).
    QStringList Task_Warnings(int row) const;
    // The first task's warnings, for the status bar; empty when none warns.
    QString Warnings_Status() const;
    void Update_Reading_Total();
    void Update_Title();
    void Set_Modified(bool modified);
    void Set_Editable(bool editable);

    void Flag_Toggled(int k, bool on);
    void Task_Cell_Changed(int row, int column);
    void Reading_Cell_Changed(int row, int column);
    void Whole_Field_Edited(QLineEdit *edit, qint32 &field, qint64 low, qint64 high, const QString &what);
    void Version_Edited();
    void Reading_Speed_Changed(int percent);
    // The class's reading time the file's factors give, or the box's value for
    // factors that differ from point to point.
    int Reading_Time_Of_Factors() const;
    void Show_Reading_Time();
    bool Spread_To_Selection(QTableWidget *table, int row, int column);
    void Date_Edited();
    // Shows the refusal and answers false when `text` is not a whole number in low .. high.
    bool Accept_Whole(const QString &text, qint64 low, qint64 high, const QString &what, qint64 *value);
    void Refuse(const QString &text);

    SetupLesson m_lesson;
    SetupQuestions &m_questions;
    QString m_folder;
    QString m_path;
    // The lesson's own file, named by the window, is never written through a
    // link; a file the teacher chose in the dialog is written where it leads.
    Link_Target m_links = Link_Target::Refuse;
    Config_Contents m_contents;
    bool m_modified = false;
    bool m_editable = true;
    // The damaged file the teacher chose to keep as it is, by name; empty when none.
    QString m_declined;
    bool m_showing = false;
    bool m_spreading = false;

    QTabWidget *m_tabs = nullptr;
    QAction *m_save_action = nullptr;
    QAction *m_save_as_action = nullptr;
    QPushButton *m_save_button = nullptr;
    QLabel *m_lesson_label = nullptr;
    QLabel *m_declined_label = nullptr;
    QLabel *m_file_label = nullptr;
    std::array<QCheckBox *, Config_Value_Count + 1> m_flags{}; // index = flag number
    QLineEdit *m_tasks_kept = nullptr;
    QLineEdit *m_tasks_offered = nullptr;
    QTableWidget *m_task_table = nullptr;
    QTableWidget *m_reading_table = nullptr;
    QSpinBox *m_lesson_minutes = nullptr;
    QSpinBox *m_reading_speed = nullptr;
    QLabel *m_reading_speed_note = nullptr;
    QLabel *m_reading_total = nullptr;
    QLineEdit *m_version = nullptr;
    QLabel *m_version_shown = nullptr;
    QLineEdit *m_date = nullptr;
};

// lesson-setup without a command: the window on `lesson_file`, or on the lesson
// found in the current folder (Open_Setup_Lesson); with --user-folder (the
// menu entry), the built-in lesson in the per-user lesson folder.
int Run_Setup_Window(int &argc, char **argv, bool user_folder = false, const QString &lesson_file = QString());
// Whether a window can be shown at all (a display, or a platform chosen by name).
bool Setup_Display_Available();
