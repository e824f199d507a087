#include "answer_collection.h"

#include "lesson/answer_files.h"
#include "lesson/ansi.h"
#include "lesson/outside_text.h"
#include "lesson/lesson_limits.h"
#include "lesson/read_file.h"
#include "lesson/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// No answer a student types comes near this; a larger file is not the player's.
constexpr qint64 Answer_File_Limit = 4 * 1024 * 1024;
constexpr qint64 Student_File_Limit = 4096;

const QString Crlf = QStringLiteral("\r\n");
const QString Report_Heading = QStringLiteral("Има въведен текст по следните задачи:");
const QString Condition_Heading = QStringLiteral("Условие на задачата:") + Crlf;
const QString Answer_Heading = QStringLiteral("Представено решение:") + Crlf;

// <code>_<NN>.TXT; the extension in any case, as a copy through a FAT stick
// may give it.
const QRegularExpression Answer_Name(QStringLiteral("^(.+)_([0-9]{2})\\.txt$"),
                                     QRegularExpression::CaseInsensitiveOption);

bool Is_Report(const QString &name)
{
    return name.compare(QLatin1String(Exit_Report_Name_Flag_31), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String(Exit_Report_Name_Default), Qt::CaseInsensitive) == 0;
}

bool Is_Student_File(const QString &name)
{
    return name.compare(QLatin1String(Student_File_Name), Qt::CaseInsensitive) == 0;
}

bool Is_Player_File(const QString &name)
{
    return Answer_Name.match(name).hasMatch() || Is_Report(name) || Is_Student_File(name);
}

// A folder's name comes from the computer it was copied from: quoted as any
// outside text, since the skipped lines go to the teacher's terminal.
QString Shown(const QString &path)
{
    return Quoted_Outside_Text(QDir::toNativeSeparators(path), Max_Quoted_Path_Length);
}

// One lesson folder as found, before the lesson is known.
struct Folder_Files
{
    QString path;
    QFileInfoList answers; // <code>_<NN>.TXT, any code
    QFileInfoList reports;
    QString student_path;
    // The lesson the folder is of: its student file's, else its answer files'.
    QString lesson_code;
};

Folder_Files List_Folder(const QString &path)
{
    Folder_Files files;
    files.path = path;
    // Folders too: a folder under an answer file's name is reported, not passed over.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    std::map<QString, int> codes;
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (const QRegularExpressionMatch m = Answer_Name.match(name); m.hasMatch()) {
            files.answers.append(entry);
            ++codes[m.captured(1).toUpper()];
        } else if (Is_Report(name)) {
            files.reports.append(entry);
        } else if (Is_Student_File(name)) {
            files.student_path = entry.filePath();
        }
    }
    if (!codes.empty())
        files.lesson_code = std::max_element(codes.begin(), codes.end(), [](const auto &a, const auto &b) {
                                return a.second < b.second;
                            })->first;
    return files;
}

bool Has_Player_Files(const QString &path)
{
    const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return std::any_of(names.begin(), names.end(), Is_Player_File);
}

// The folders given, each a lesson folder or a folder of them.
QStringList Lesson_Folders(const QStringList &given, QStringList *skipped)
{
    QStringList folders;
    for (const QString &path : given) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            skipped->append(QStringLiteral("%1: няма такава папка").arg(Shown(path)));
            continue;
        }
        if (Has_Player_Files(path)) {
            folders.append(QDir::cleanPath(info.absoluteFilePath()));
            continue;
        }
        const QFileInfoList inner = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (inner.isEmpty())
            skipped->append(QStringLiteral("%1: няма файлове от урока").arg(Shown(path)));
        for (const QFileInfo &folder : inner)
            folders.append(QDir::cleanPath(folder.absoluteFilePath()));
    }
    folders.removeDuplicates();
    return folders;
}

QString Read_Reason(const Read_Result &read, const QString &path, qint64 limit)
{
    return Read_Fault_Reason(read, path, limit);
}

// The answer of an answer file: all of it, or what follows the heading of a
// file saved with its condition.
QString Answer_Of_File(const QString &text)
{
    if (text.startsWith(Condition_Heading)) {
        const qsizetype at = text.indexOf(Answer_Heading, Condition_Heading.size());
        if (at >= 0)
            return text.mid(at + Answer_Heading.size());
    }
    return text;
}

// The report's answers by task. A line "Задача  N" starts task N only when N
// is above the task before it (and within the lesson): an answer may hold
// such a line itself, but never one that goes on counting.
bool Parse_Report(const QString &text, int task_count, std::map<int, QString> *answers)
{
    QStringList lines = text.split(Crlf);
    if (lines.isEmpty() || lines.first() != Report_Heading)
        return false;
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the report ends with a line break
    static const QRegularExpression task_line(QStringLiteral("^Задача  ([0-9]{1,2})$"));
    int current = 0;
    QStringList answer;
    const auto finish = [&] {
        if (current > 0)
            (*answers)[current] = answer.join(Crlf);
        answer.clear();
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = task_line.match(lines.at(i));
        const int number = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (number > current && (task_count <= 0 || number <= task_count)) {
            finish();
            current = number;
            continue;
        }
        if (current == 0)
            return false; // text before the first task line
        answer.append(lines.at(i));
    }
    finish();
    return true;
}

// The player writes UCHENIK.TXT anew only when another name is given, so its
// time is when this student first started the lesson here. A file saved a
// minute or more before that (a copy that does not keep the files' times
// can shift them by seconds) is an earlier run's, most likely another
// student's.
bool Before_Student(const Collected_Student &s, const QDateTime &saved)
{
    return s.named.isValid() && saved.secsTo(s.named) >= 60;
}

QString Student_Key(const Student &student)
{
    return student.name.toCaseFolded() + QLatin1Char('\n') + student.class_name.toCaseFolded();
}

} // namespace

QString Collected_Student::Row_Name() const
{
    return student.Known() ? student.name : QFileInfo(folder).fileName();
}

Collection Collect_Answers(const Collect_Request &request)
{
    Collection c;
    const QStringList folders = Lesson_Folders(request.folders, &c.skipped);
    std::vector<Folder_Files> found;
    found.reserve(size_t(folders.size()));
    std::map<QString, int> lessons;
    for (const QString &path : folders) {
        Folder_Files files = List_Folder(path);
        // The student file says which lesson the folder is of, when there is one.
        if (!files.student_path.isEmpty()) {
            const Read_Result read = Read_Regular_File(files.student_path, Student_File_Limit);
            Student student;
            QString code;
            if (read && Parse_Student_File(read.bytes, &student, &code))
                files.lesson_code = code.toUpper();
        }
        if (!files.lesson_code.isEmpty())
            ++lessons[files.lesson_code];
        found.push_back(std::move(files));
    }
    c.folders_read = int(std::count_if(found.begin(), found.end(), [](const Folder_Files &f) {
        return !f.answers.isEmpty() || !f.reports.isEmpty() || !f.student_path.isEmpty();
    }));

    c.lesson_code = request.lesson_code.toUpper();
    if (c.lesson_code.isEmpty()) {
        if (lessons.empty()) {
            c.error = c.folders_read == 0 ? QStringLiteral("Няма папки с файлове от урок.")
                                    : QStringLiteral("В папките няма файлове с отговори, по които да се познае урокът; "
                                                     "посочете урока.");
            return c;
        }
        const auto most = std::max_element(lessons.begin(), lessons.end(),
                                           [](const auto &a, const auto &b) { return a.second < b.second; });
        const auto ties = std::count_if(lessons.begin(), lessons.end(),
                                        [&](const auto &l) { return l.second == most->second; });
        if (ties > 1) {
            QStringList names;
            for (const auto &l : lessons)
                names.append(l.first);
            c.error = QStringLiteral("Папките са от различни уроци (%1) поравно; посочете урока.")
                          .arg(names.join(QStringLiteral(", ")));
            return c;
        }
        c.lesson_code = most->first;
    }
    c.task_count = std::clamp(request.task_count, 0, Max_Tasks);
    int highest = 0;

    std::map<QString, QString> folder_of_student; // key -> folder
    for (const Folder_Files &files : found) {
        const QString folder = Shown(files.path);
        if (files.answers.isEmpty() && files.reports.isEmpty() && files.student_path.isEmpty()) {
            c.skipped.append(QStringLiteral("%1: няма файлове от урока").arg(folder));
            continue;
        }
        if (!files.lesson_code.isEmpty() && files.lesson_code != c.lesson_code) {
            c.skipped.append(QStringLiteral("%1: папката е от друг урок (%2, а не %3)")
                                 .arg(folder, files.lesson_code, c.lesson_code));
            continue;
        }
        Collected_Student s;
        s.folder = files.path;
        if (!files.student_path.isEmpty()) {
            const Read_Result read = Read_Regular_File(files.student_path, Student_File_Limit);
            QString code;
            if (!read)
                c.skipped.append(QStringLiteral("%1: %2 %3; редът е с името на папката")
                                     .arg(folder, QLatin1String(Student_File_Name),
                                          Read_Reason(read, files.student_path, Student_File_Limit)));
            else if (!Parse_Student_File(read.bytes, &s.student, &code))
                c.skipped.append(QStringLiteral("%1: %2 е повреден (няма име или урок); редът е с името на папката")
                                     .arg(folder, QLatin1String(Student_File_Name)));
            else
                s.named = QFileInfo(files.student_path).lastModified();
        }
        if (s.student.Known()) {
            const QString key = Student_Key(s.student);
            if (const auto other = folder_of_student.find(key); other != folder_of_student.end()) {
                c.skipped.append(QStringLiteral("%1: същият ученик (%2) като в %3; папката е пропусната")
                                     .arg(folder, s.student.Text(), other->second));
                continue;
            }
            folder_of_student[key] = folder;
        }

        for (const QFileInfo &file : files.answers) {
            const QRegularExpressionMatch m = Answer_Name.match(file.fileName());
            const QString code = m.captured(1).toUpper();
            const int task = m.captured(2).toInt();
            if (code != c.lesson_code) {
                c.skipped.append(QStringLiteral("%1: %2 е от друг урок (%3)").arg(folder, file.fileName(), code));
                continue;
            }
            if (task < 1 || (c.task_count > 0 && task > c.task_count)) {
                c.skipped.append(QStringLiteral("%1: %2: урокът няма задача %3").arg(folder, file.fileName()).arg(task));
                continue;
            }
            const Read_Result read = Read_Regular_File(file.filePath(), Answer_File_Limit);
            if (!read) {
                c.skipped.append(QStringLiteral("%1: %2 %3")
                                     .arg(folder, file.fileName(), Read_Reason(read, file.filePath(), Answer_File_Limit)));
                continue;
            }
            s.answers[task] = {Answer_Of_File(Ansi::Decode(read.bytes)), file.lastModified(), false,
                               Before_Student(s, file.lastModified())};
            highest = std::max(highest, task);
        }

        // The newer report is the last exit's; an older one of the other name
        // is a run with other settings.
        QFileInfoList reports = files.reports;
        std::sort(reports.begin(), reports.end(),
                  [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
        for (qsizetype r = 0; r < reports.size(); ++r) {
            const QFileInfo &file = reports.at(r);
            if (r > 0) {
                c.skipped.append(QStringLiteral("%1: %2 е по-стар от %3 и не е използван")
                                     .arg(folder, file.fileName(), reports.first().fileName()));
                continue;
            }
            const Read_Result read = Read_Regular_File(file.filePath(), Answer_File_Limit);
            std::map<int, QString> answers;
            if (!read) {
                c.skipped.append(QStringLiteral("%1: %2 %3")
                                     .arg(folder, file.fileName(), Read_Reason(read, file.filePath(), Answer_File_Limit)));
                continue;
            }
            if (!Parse_Report(Ansi::Decode(read.bytes), c.task_count, &answers)) {
                c.skipped.append(QStringLiteral("%1: %2 е повреден (не е отчет на урока)").arg(folder, file.fileName()));
                continue;
            }
            for (const auto &[task, text] : answers) {
                if (s.answers.count(task))
                    continue; // the answer file is the answer as saved
                s.answers[task] = {text, file.lastModified(), true, Before_Student(s, file.lastModified())};
                highest = std::max(highest, task);
            }
        }
        c.students.push_back(std::move(s));
    }
    if (c.task_count == 0)
        c.task_count = highest;

    std::stable_sort(c.students.begin(), c.students.end(), [](const Collected_Student &a, const Collected_Student &b) {
        const int by_class = a.student.class_name.compare(b.student.class_name, Qt::CaseInsensitive);
        if (by_class != 0)
            return by_class < 0;
        return a.Row_Name().compare(b.Row_Name(), Qt::CaseInsensitive) < 0;
    });
    return c;
}

namespace {

QString Time_Text(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// What the page says under an answer.
QString Time_Note(const Collected_Answer &a)
{
    QString note = a.from_report ? QStringLiteral("само в отчета при изход, %1").arg(Time_Text(a.saved))
                                 : QStringLiteral("записан %1").arg(Time_Text(a.saved));
    if (a.before_student)
        note += QStringLiteral(" — преди ученикът да въведе името си: може да е от предишен ученик");
    return note;
}

// An answer typed at another computer may hold a terminal escape or a
// right-to-left override: shown as its code in both tables.
QString Html(const QString &text)
{
    return Controls_Shown(text).toHtmlEscaped();
}

const char *const Page_Style = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 11pt; margin: 1em; }
h1 { font-size: 15pt; margin: 0 0 .3em; }
p.about { margin: 0 0 1em; color: #333; }
table { border-collapse: collapse; }
th, td { border: 1px solid #777; padding: .25em .4em; vertical-align: top; text-align: left; }
thead th { background: #e4e4e4; }
td.answer { white-space: pre-wrap; min-width: 8em; }
td.report { background: #fff4d6; }
td.earlier { color: #777; }
.time { display: block; white-space: normal; font-size: 8pt; color: #555; margin-top: .3em; }
.folder { display: block; font-weight: normal; font-size: 8pt; color: #555; }
ul.skipped { font-size: 10pt; }
@media print {
  @page { size: A4 landscape; margin: 1cm; }
  body { margin: 0; font-size: 9pt; }
  tr { break-inside: avoid; }
  td.report { background: none; font-style: italic; }
}
)";

} // namespace

QByteArray Collection_Html(const Collection &c, const QDateTime &made)
{
    QString page;
    page += QStringLiteral("<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n");
    page += QStringLiteral("<title>Отговори на учениците — %1</title>\n<style>").arg(Html(c.lesson_code));
    page += QString::fromUtf8(Page_Style);
    page += QStringLiteral("</style>\n</head>\n<body>\n");
    page += QStringLiteral("<h1>Отговори на учениците — урок %1</h1>\n").arg(Html(c.lesson_code));
    page += QStringLiteral("<p class=\"about\">Събрани на %1 от %2 папки: %3 ученици, %4 задачи. "
                           "Под всеки отговор е часът, в който е записан; отговор, който е само в отчета "
                           "при изход, е на жълт фон и е отбелязан така; отговор, записан преди ученикът да въведе "
                           "името си, е сив.</p>\n")
                .arg(Time_Text(made))
                .arg(c.folders_read)
                .arg(c.students.size())
                .arg(c.task_count);
    page += QStringLiteral("<table>\n<thead><tr><th scope=\"col\">Ученик</th><th scope=\"col\">Клас</th>");
    for (int k = 1; k <= c.task_count; ++k)
        page += QStringLiteral("<th scope=\"col\">Задача %1</th>").arg(k);
    page += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const Collected_Student &s : c.students) {
        page += QStringLiteral("<tr><th scope=\"row\">%1<span class=\"folder\">папка %2</span></th><td>%3</td>")
                    .arg(Html(s.Row_Name()), Html(QFileInfo(s.folder).fileName()), Html(s.student.class_name));
        for (int k = 1; k <= c.task_count; ++k) {
            const auto it = s.answers.find(k);
            if (it == s.answers.end()) {
                page += QStringLiteral("<td></td>");
                continue;
            }
            const Collected_Answer &a = it->second;
            page += QStringLiteral("<td class=\"answer%1\">%2<span class=\"time\">%3</span></td>")
                        .arg(QString(a.from_report ? QStringLiteral(" report") : QString())
                                 + (a.before_student ? QStringLiteral(" earlier") : QString()),
                             Html(a.text), Html(Time_Note(a)));
        }
        page += QStringLiteral("</tr>\n");
    }
    page += QStringLiteral("</tbody>\n</table>\n");
    if (!c.skipped.isEmpty()) {
        page += QStringLiteral("<h2>Пропуснато</h2>\n<ul class=\"skipped\">\n");
        for (const QString &line : c.skipped)
            page += QStringLiteral("<li>%1</li>\n").arg(Html(line));
        page += QStringLiteral("</ul>\n");
    }
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

namespace {

// A field in double quotes, its quotes doubled. A spreadsheet takes a text
// that begins with "=", "+", "-" or "@" for a formula, so a student's answer
// could compute or fetch something on the teacher's computer: such a text
// gets an apostrophe in front and stays text.
QString Csv_Field(const QString &text)
{
    QString field = Controls_Shown(text);
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.at(0)))
        field.prepend(QLatin1Char('\''));
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace

QByteArray Collection_Csv(const Collection &c)
{
    // Fields are separated by ";" as a spreadsheet set to Bulgarian expects
    // (its decimal separator is the comma).
    const QString separator = QStringLiteral(";");
    QStringList header{QStringLiteral("Ученик"), QStringLiteral("Клас"), QStringLiteral("Папка")};
    for (int k = 1; k <= c.task_count; ++k)
        header << QStringLiteral("Задача %1").arg(k) << QStringLiteral("Записана %1").arg(k);
    QStringList lines;
    QStringList fields;
    for (const QString &h : header)
        fields.append(Csv_Field(h));
    lines.append(fields.join(separator));
    for (const Collected_Student &s : c.students) {
        fields = {Csv_Field(s.Row_Name()), Csv_Field(s.student.class_name), Csv_Field(QFileInfo(s.folder).fileName())};
        for (int k = 1; k <= c.task_count; ++k) {
            const auto it = s.answers.find(k);
            if (it == s.answers.end()) {
                fields << Csv_Field(QString()) << Csv_Field(QString());
                continue;
            }
            const Collected_Answer &a = it->second;
            QString time = Time_Text(a.saved);
            if (a.from_report)
                time += QStringLiteral(" (само в отчета при изход)");
            if (a.before_student)
                time += QStringLiteral(" (преди ученикът да въведе името си)");
            fields << Csv_Field(a.text) << Csv_Field(time);
        }
        lines.append(fields.join(separator));
    }
    // UTF-8 with a byte order mark: without the mark LibreOffice Calc and
    // Excel take a CSV file for the system's 8-bit code page and show the
    // Cyrillic letters as gibberish; with it both read it as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + (lines.join(Crlf) + Crlf).toUtf8();
}

Collection_Files Write_Collection(const Collection &collection, const QString &folder, const QDateTime &made)
{
    Collection_Files files;
    const QString base = QDir(folder).filePath(QStringLiteral("отговори-") + collection.lesson_code);
    const QString html = base + QStringLiteral(".html");
    const QString csv = base + QStringLiteral(".csv");
    if (const Save_Result saved = Save_File(html, Collection_Html(collection, made)); !saved) {
        files.error = saved.error;
        return files;
    }
    files.html = html;
    if (const Save_Result saved = Save_File(csv, Collection_Csv(collection)); !saved) {
        files.error = saved.error;
        return files;
    }
    files.csv = csv;
    return files;
}
