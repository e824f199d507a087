#include "answer_files.h"

#include "ansi.h"
#include "drive_type.h"

namespace {

// The stored form of a text: a Qt text field gives "\n" breaks, the stores
// hold CR LF; both end up as CR LF.
QString With_Crlf(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return result;
}

// Characters as the file counts them: a character outside the Basic
// Multilingual Plane (an emoji) is one character and becomes one "?".
qsizetype File_Length(const QString &text)
{
    return text.toUcs4().size();
}

const QString Crlf = QStringLiteral("\r\n");

} // namespace

Ansi_File_Text Encode_For_File(const QString &text)
{
    Ansi_File_Text result;
    const QString stored = With_Crlf(text);
    result.bytes.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        const int code = Ansi::Code_Of(c);
        if (code >= 0) {
            result.bytes.append(char(code));
            continue;
        }
        QString character(c);
        if (c.isHighSurrogate() && i + 1 < stored.size() && stored.at(i + 1).isLowSurrogate())
            character.append(stored.at(++i));
        result.bytes.append('?');
        if (!result.replaced.contains(character))
            result.replaced.append(character);
    }
    return result;
}

QString Replaced_Characters_Note(const QString &file_name, const QStringList &replaced)
{
    if (replaced.isEmpty())
        return QString();
    QStringList shown;
    for (const QString &character : replaced) {
        // An invisible character (a zero-width space) is named by its code,
        // and so is half an emoji (a text cut inside one), which has no
        // character of its own.
        const char32_t code = character.size() == 1 ? char32_t(character.at(0).unicode()) : character.toUcs4().value(0);
        shown.append(QChar::isPrint(code) ? QStringLiteral("„%1“").arg(character)
                                          : QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper());
    }
    return QStringLiteral("Във файла %1 тези знаци са записани като „?“, защото кодовата таблица Windows-1251 "
                          "не ги съдържа: %2. В програмата текстът ги пази.")
        .arg(file_name, shown.join(QStringLiteral(", ")));
}

QString Answer_File_Name(const QString &lesson_code, int task)
{
    const QString number = QString::number(task);
    const QString digits = task >= 10 ? number.right(2) : QStringLiteral("0") + number.right(1);
    return lesson_code + QStringLiteral("_") + digits + QStringLiteral(".TXT");
}

Ansi_File_Text Answer_File_Content(int mode, const QString &condition, const QString &answer, const QString &solution)
{
    QString text;
    if (mode == Condition_And_Answer)
        text += QStringLiteral("Условие на задачата:") + Crlf + condition + QStringLiteral("Представено решение:") + Crlf;
    if (mode < Author_Solution)
        text += answer;
    if (mode == Author_Solution)
        text += solution;
    return Encode_For_File(text);
}

bool Exit_Report_Wanted(int flag_12, int drive_type)
{
    return flag_12 >= 1 && Drive_Takes_Files(drive_type);
}

QString Exit_Report_File_Name(int flag_31)
{
    return QString::fromLatin1(flag_31 == 1 ? Exit_Report_Name_Flag_31 : Exit_Report_Name_Default);
}

Ansi_File_Text Exit_Report_Content(const QStringList &answer_rows, int task_count)
{
    QString text = QStringLiteral("Има въведен текст по следните задачи:") + Crlf;
    for (int i = 1; i <= task_count; ++i) {
        // Counted in the stored form, where a line break is two characters.
        const QString answer = With_Crlf(answer_rows.value(i));
        if (File_Length(answer) > 5)
            text += QStringLiteral("Задача  %1").arg(i) + Crlf + answer + Crlf;
    }
    return Encode_For_File(text);
}
