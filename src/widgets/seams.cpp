#include "seams.h"

#include "platform/drive_probe.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QMessageBox>

namespace {

// A box that only a deliberate answer closes. A student typing an answer may
// go on typing while a question pops up; Qt's box would take a plain "д" (or
// "y" without the Bulgarian texts) for the button whose letter is underlined,
// and a space for the button that has the focus. Here only Enter, Escape, a
// click, or Alt with the underlined letter answer it.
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
            if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier)
                return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }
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
    // File and folder names in a text are the user's, never markup.
    box.setTextFormat(Qt::PlainText);
    if (request.buttons == MessageBox_Request::Buttons::Yes_No)
        box.setDefaultButton(request.no_is_default ? QMessageBox::No : QMessageBox::Yes);
    box.Guard_Buttons();
    return box.exec() == QMessageBox::Yes;
}

int SystemPlatform::Drive_Type()
{
    return Drive_Type_Of_Folder(QDir::currentPath());
}

QString SystemPlatform::Lesson_Folder()
{
    return QDir::currentPath();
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
