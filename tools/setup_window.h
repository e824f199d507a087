#pragma once
// The teacher's setup window of lesson-setup: the configuration file of a
// lesson (built into the program or opened from a lesson file) as named switches, a table of tasks and a table of reading
// factors, saved through Save_File. The text form and the commands of
// lesson-setup stay for scripts.
#include "setup_document.h"
#include "setup_pages.h"

#include "lesson/config_file.h"
#include "lesson/save_file.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ContentStore;
class QAction;
class QPushButton;
class QLabel;
class QTabWidget;

// Everything the setup window needs to know of the lesson, read from the
// content store in one place.
struct SetupLesson
{
    QString base_name;          // the configuration file is Config_File_Name(base_name)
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

// The window keeps what belongs to the file (its life cycle, the dialogs,
// the lesson shown); each page of the file is a SetupPage of its own, and
// what the teacher types is checked by the functions of setup_edits.h.
class SetupWindow : public QMainWindow, private SetupPageHost
{
    Q_OBJECT

public:
    // Opens <folder>/<base name>.VFG, or the lesson's default when there is none.
    SetupWindow(const SetupLesson &lesson, SetupQuestions &questions, const QString &folder);
    ~SetupWindow() override;

    // Writes the configuration to the file it came from; a file the player
    // does not read (another name) is written only after the teacher is told.
    bool Save();
    // Writes to a file the teacher chooses, which then is the window's file.
    bool Save_As();
    // Replaces the file's settings with the lesson's defaults.
    void Start_From_Default();
    // Asks for a configuration file and opens it.
    void Open_Other_File();
    // Sets up another lesson, from its lesson file; its configuration file is
    // the one beside it. Unsaved changes are offered for saving first.
    bool Open_Lesson(const QString &lesson_file);
    // Asks for a lesson file and sets it up.
    void Open_Other_Lesson();

    const SetupLesson &Lesson() const override { return m_lesson; }
    const Config_Contents &Contents() const { return m_contents; }
    QString File_Path() const;
    bool Is_Modified() const;
    // False while a damaged file the teacher kept is the window's file:
    // nothing is on show to be saved over it.
    bool Is_Editable() const { return m_editable; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The pages' host.
    Config_Contents &Contents_To_Edit() override { return m_contents; }
    void Changed() override;
    void Refuse(const QString &text) override;
    void Say(const QString &text) override;
    void Show_File() override;
    qint64 Lesson_Seconds() const override;
    void Lesson_Length_Changed() override;

    // Builds the pages for m_lesson and opens its configuration file.
    void Show_Lesson();
    void Remove_Pages();
    // Reads a configuration file; a damaged one is reported and the default offered.
    bool Open_File(const QString &path);
    // False when the teacher keeps the unsaved changes (Cancel, or a save that failed).
    bool Changes_Settled(const QString &question);
    // Asks whether to start from the lesson's defaults instead of a damaged file.
    bool Offer_Defaults(const QString &path, const QString &reason);
    // Whether the teacher agrees to write a file the player does not read.
    bool Other_Name_Agreed(const QString &path);
    // Says what a failed save means for the teacher.
    void Save_Failed(const Save_Result &result, const QString &path);
    // "Събиране на отговорите": the class's answers to this lesson, gathered
    // from a folder the teacher picks into one table written there.
    void Collect_Class_Answers();
    void Update_Title();
    void Set_Modified(bool modified);
    void Set_Editable(bool editable);

    SetupLesson m_lesson;
    SetupQuestions &m_questions;
    std::unique_ptr<SetupDocument> m_document;
    Config_Contents m_contents;
    bool m_editable = true;
    // The damaged file the teacher chose to keep as it is, by name; empty when none.
    QString m_declined;

    std::vector<std::unique_ptr<SetupPage>> m_pages;
    TasksPage *m_tasks_page = nullptr;
    ReadingPage *m_reading_page = nullptr;

    QTabWidget *m_tabs = nullptr;
    QAction *m_save_action = nullptr;
    QAction *m_save_as_action = nullptr;
    QPushButton *m_save_button = nullptr;
    QLabel *m_lesson_label = nullptr;
    QLabel *m_declined_label = nullptr;
    QLabel *m_file_label = nullptr;
};

// lesson-setup without a command: the window on `lesson_file`, or on the lesson
// found in the current folder (Open_Setup_Lesson); with --user-folder (the
// menu entry), the built-in lesson in the per-user lesson folder.
int Run_Setup_Window(int &argc, char **argv, bool user_folder = false, const QString &lesson_file = QString());
// Whether a window can be shown at all (a display, or a platform chosen by name).
bool Setup_Display_Available();
