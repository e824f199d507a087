#include "seams.h"

#include "platform/drive_probe.h"
#include "platform/qt_texts.h"
#include "platform/user_folder.h"
#include "lesson/outside_text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QMessageBox>

#include <cstdio>

namespace {

// A box that only a deliberate answer closes. A student typing an answer may
// go on typing while a question pops up; Qt's box would take a plain "д" (or
// "y" without the Bulgarian texts) for the button whose letter is underlined,
// and a space for the button that has the focus. Here only Enter, Escape, a
// click, or Alt with the underlined letter answer it; and Space, once the
// student has gone to a button with Tab: a screen-reader user presses the
// button Orca has just named the way buttons are pressed everywhere else,
// while a space typed on goes nowhere.
class QuestionBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    // The buttons exist only once they are added; each is watched for the space
    // that would press it.
    void Guard_Buttons()
    {
        for (QAbstractButton *button : buttons())
            button->installEventFilter(this);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool deliberate = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) ||
                                event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                                event->key() == Qt::Key_Escape;
        if (deliberate)
            QMessageBox::keyPressEvent(event);
        else
            event->accept();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
                m_went_to_button = true;
            if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier &&
                !m_went_to_button)
                return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    bool m_went_to_button = false;
};

} // namespace

bool SystemDialogs::Ask(const MessageBox_Request &request)
{
    // The texts keep their CR LF breaks; the box wants plain line feeds.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QuestionBox box(request.icon == MessageBox_Request::Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                    request.title, text,
                    request.buttons == MessageBox_Request::Buttons::Ok ? QMessageBox::Ok
                                                                     : QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // A message may quote a file's name or a lesson's text, which whoever
    // sent the file chose: it is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (request.buttons == MessageBox_Request::Buttons::Yes_No)
        box.setDefaultButton(request.no_is_default ? QMessageBox::No : QMessageBox::Yes);
    box.Guard_Buttons();
    return box.exec() == QMessageBox::Yes;
}

void Show_Stop_Message(const QString &title, const QString &text)
{
    // A lesson file is refused before the lesson's start has installed Qt's
    // Bulgarian words: the box's button says "Добре" all the same.
    Install_Qt_Bulgarian_Texts();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int SystemPlatform::Drive_Type()
{
    return Drive_Type_Of_Folder(QDir::currentPath());
}

QString SystemPlatform::Lesson_Folder()
{
    return QDir::currentPath();
}

QString Platform::Config_File(const QString &file_name)
{
    return QDir(Lesson_Folder()).filePath(file_name);
}

QString SystemPlatform::Config_File(const QString &file_name)
{
    return Find_Config_File(file_name, teacher_folders + QStringList{Lesson_Folder()});
}

// The box of message 1 keeps its few words for the student; whoever started
// the lesson from a terminal (an author trying a lesson file, a teacher
// checking a computer) reads here which files were looked for and what to do.
void SystemPlatform::Config_Not_Used(const QString &file_name, bool found, const QString &other_lesson)
{
    const auto quoted_path = [](const QString &path) {
        return QStringLiteral("„%1“").arg(Quoted_Outside_Text(QDir::toNativeSeparators(path), Max_Quoted_Path_Length));
    };
    QString text;
    if (!found) {
        QStringList looked;
        for (const QString &folder : teacher_folders + QStringList{Lesson_Folder()})
            looked << quoted_path(QDir(folder).filePath(file_name));
        looked.removeDuplicates();
        text = QStringLiteral("няма файл с настройки на учителя (търсен е %1)").arg(looked.join(QStringLiteral(" и ")));
    } else {
        text = QStringLiteral("файлът с настройки %1 е на друг урок („%2“)")
                   .arg(quoted_path(Config_File(file_name)), Quoted_Outside_Text(other_lesson));
    }
    // The lesson file as a word of the commands to type.
    QString lesson;
    if (!lesson_file.isEmpty()) {
        lesson = Command_Word(QFileInfo(lesson_file).absoluteFilePath());
        lesson.prepend(QLatin1Char(' '));
    }
    const QString setup_folder = lesson_file.isEmpty() ? QStringLiteral(" в папката на урока") : QString();
    std::fprintf(stderr,
                 "lesson-player: %s: урокът се отваря с началните настройки, които затварят повечето дейности.\n"
                 "  Учителят прави файла с „lesson-setup%s“%s и го оставя до файла с урока.\n"
                 "  Авторът преглежда урока с всичко отворено, без да записва нищо, с „lesson-player --preview%s“.\n",
                 qPrintable(text), qPrintable(lesson), qPrintable(setup_folder), qPrintable(lesson));
}

void SystemPlatform::End_Program()
{
    QApplication::exit(0);
}

bool Ask_Yes_No(Dialogs &dialogs, const QString &text)
{
    MessageBox_Request request;
    request.title = Lesson_Box_Title;
    request.text = text;
    request.buttons = MessageBox_Request::Buttons::Yes_No;
    request.no_is_default = true;
    return dialogs.Ask(request);
}
