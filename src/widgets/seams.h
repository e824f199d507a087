#pragma once
// What the windows ask of the world outside the program: message and question
// boxes, and the platform (the lesson folder, its drive, ending the program).
// The program uses the real ones; tests put scripted ones in their place.
#include <QString>
#include <QStringList>

struct MessageBox_Request
{
    enum class Buttons { Ok, Yes_No };
    enum class Icon { None, Stop };

    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    bool no_is_default = false;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Shows the box modally; true when the answer was Yes.
    virtual bool Ask(const MessageBox_Request &request) = 0;
};

class Platform
{
public:
    virtual ~Platform() = default;
    // Drive type of the lesson folder: 0 undetermined, 1 removable, 2 fixed,
    // 3 network, 4 CD-ROM, 5 RAM disk.
    virtual int Drive_Type() = 0;
    // The lesson folder: answer files and report out.
    virtual QString Lesson_Folder() = 0;
    // The configuration file `file_name` the lesson reads. The lesson
    // folder's, unless the program found the teacher's file elsewhere.
    virtual QString Config_File(const QString &file_name);
    // Whether a lesson for which no configuration file exists opens with every
    // activity open, without a message (the student's own computer, started
    // from the menu), instead of the design settings after message 1.
    virtual bool All_Open_Without_Config() { return false; }
    // Told when the lesson starts without the teacher's settings: no file
    // `file_name` was found (`found` false), or the one found is of the
    // lesson named `other_lesson`. Message 1 is shown either way; the real
    // platform also says, on standard error, where it looked and how a
    // teacher makes the file.
    virtual void Config_Not_Used(const QString &file_name, bool found, const QString &other_lesson)
    {
        Q_UNUSED(file_name);
        Q_UNUSED(found);
        Q_UNUSED(other_lesson);
    }
    // Ends the program at once, with every window.
    virtual void End_Program() = 0;
};

class ContentStore;

// Every box the lesson shows is titled with the program's name.
inline const QString Lesson_Box_Title = QStringLiteral("Електронен урок");

// The lesson's yes/no question: titled as every box, No the default button
// (an Enter typed by a student busy with an answer must not say Yes).
// True when the answer was Yes.
bool Ask_Yes_No(Dialogs &dialogs, const QString &text);

// What a window is given by the program: the lesson's store and the two
// seams. Windows reach nothing else; what one window needs of another it
// announces with a signal that the program connects.
struct Window_Context
{
    ContentStore &store;
    Dialogs &dialogs;
    Platform &platform;
};

class QWidget;

// The real ones.
// A stop message with its text shown as plain text, whatever it holds (a
// refused file's name is chosen by whoever sent the file). For the program's
// own start-up, before any lesson window exists.
void Show_Stop_Message(const QString &title, const QString &text);

class SystemDialogs : public Dialogs
{
public:
    bool Ask(const MessageBox_Request &request) override;
};

class SystemPlatform : public Platform
{
public:
    // Where the teacher's configuration file is looked for before the lesson
    // folder, first place first (the folder of the lesson file).
    QStringList teacher_folders;
    bool all_open_without_config = false;
    // The lesson file shown, named in the advice on a missing configuration
    // file; empty for the lesson built into the program.
    QString lesson_file;

    int Drive_Type() override;
    QString Lesson_Folder() override;
    QString Config_File(const QString &file_name) override;
    bool All_Open_Without_Config() override { return all_open_without_config; }
    void Config_Not_Used(const QString &file_name, bool found, const QString &other_lesson) override;
    void End_Program() override;
};
