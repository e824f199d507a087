#include "seams.h"

#include "lesson/drive_type.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

bool SystemDialogs::Ask(const MessageBox_Request &request)
{
    // The texts keep their CR LF breaks; the box wants plain line feeds.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(request.icon == MessageBox_Request::Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                    request.title, text,
                    request.buttons == MessageBox_Request::Buttons::Ok ? QMessageBox::Ok
                                                                     : QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    if (request.buttons == MessageBox_Request::Buttons::Yes_No)
        box.setDefaultButton(request.no_is_default ? QMessageBox::No : QMessageBox::Yes);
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
