/*
 * Builds the boxes for the main window's numbered messages and shows them, turning the answer into
 * the text "Yes" or "No" for callers that compare strings.
 */
#include "message_catalogue.h"

MessageBox_Request Message_Catalogue_Request(quint8 code)
{
    const QString crlf = QStringLiteral("\r\n");
    MessageBox_Request request;
    request.title = Lesson_Box_Title;
    switch (code) {
    case 1:
        // Codes 1 and 3 start their text with the code itself and a CRLF, so code 1 reads "1",
        // then the three lines.
        request.text = QString::number(code) + crlf + QStringLiteral("Липсва съответстващ конфигурационен файл  ") + crlf
            + QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл") + crlf
            + QStringLiteral("в основната директория на урока ");
        request.icon = MessageBox_Request::Icon::Stop;
        break;
    case 2:
        request.text = QStringLiteral("Желаете ли изход от урока?");
        request.buttons = MessageBox_Request::Buttons::Yes_No;
        // No is the default, so a stray Enter keeps the student in the lesson.
        request.no_is_default = true;
        break;
    case 3:
        request.text = QString::number(code) + crlf + QStringLiteral("Използваният конфигурационния файл е некоректен!")
            + crlf + QStringLiteral("Кодът на несъответствие е: ") + crlf
            + QStringLiteral("Моля, минете през режим Настройка.");
        request.icon = MessageBox_Request::Icon::Stop;
        break;
    // Unknown codes keep only the title and the request's defaults.
    default:
        break;
    }
    return request;
}

QString Message_Catalogue_Answer(Dialogs &dialogs, quint8 code)
{
    return dialogs.Ask(Message_Catalogue_Request(code)) ? QStringLiteral("Yes") : QStringLiteral("No");
}
