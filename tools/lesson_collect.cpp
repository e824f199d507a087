// lesson-collect: the lesson folders copied from a class's computers become
// one table of the students' answers, as an HTML page and a CSV file.
#include "authoring/answer_collection.h"
#include "lesson/save_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

const char *const Usage =
    "Употреба: lesson-collect [--lesson КОД] [--tasks N] [-o ПАПКА] ПАПКА...\n"
    "Събира отговорите на учениците от папките на урока, копирани от\n"
    "компютрите (по една папка за компютър, с каквито и да е имена, или една\n"
    "папка, в която са те), в една таблица: ред за всеки ученик, колона за\n"
    "всяка задача, с отговора, както е записан, и часа на записа. Записва\n"
    "„отговори-КОД.html“ (за четене и печат) и „отговори-КОД.csv“ (за\n"
    "LibreOffice Calc или Excel) и казва на отделен ред какво е пропуснало и защо.\n"
    "\n"
    "  --lesson КОД  урокът (името на файловете му, например OHM8); без него\n"
    "                урокът, от който са повечето папки\n"
    "  --tasks N     колко задачи има урокът; без него до последната намерена\n"
    "  -o ПАПКА      къде да се запишат двата файла (текущата папка без него)\n"
    "  -h, --help    това обяснение\n"
    "  --version     версията на програмата\n";

// Writes the message to stderr after the program's name and returns 2, the exit status for a
// faulty command line; faults met while collecting or writing the table return 1 instead.
int Fail(const QString &message)
{
    std::fprintf(stderr, "lesson-collect: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    Ignore_File_Size_Signal();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Collect_Request request;
    // The output folder defaults to the current one and is checked only after every argument has
    // been read.
    QString out = QStringLiteral(".");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == QLatin1String("--version")) {
            std::fputs("lesson-collect (Електронен урок) " LESSON_VERSION "\n", stdout);
            return 0;
        }
        // Each of these three options takes the next argument as its value, so the loop index is
        // advanced past it; an option given last, with nothing after it, fails at once.
        if (arg == QLatin1String("--lesson") || arg == QLatin1String("--tasks") || arg == QLatin1String("-o")) {
            if (i + 1 == args.size())
                return Fail(QStringLiteral("след %1 липсва стойност (вижте lesson-collect --help)").arg(arg));
            const QString value = args.at(++i);
            if (arg == QLatin1String("--lesson")) {
                request.lesson_code = value;
            } else if (arg == QLatin1String("-o")) {
                out = value;
            } else {
                bool ok = false;
                // toInt gives 0 and clears ok for text that is not a number, so "abc", "0" and
                // "100" are all refused, while "12" sets a task count of 12.
                request.task_count = value.toInt(&ok);
                if (!ok || request.task_count < 1 || request.task_count > 99)
                    return Fail(QStringLiteral("--tasks иска число от 1 до 99, а не „%1“").arg(value));
            }
            continue;
        }
        // Any other argument starting with '-' is an unknown option, but a lone "-" is kept as a
        // folder like every other operand, and folders may come before, between or after the
        // options.
        if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-"))
            return Fail(QStringLiteral("непозната възможност „%1“ (вижте lesson-collect --help)").arg(arg));
        request.folders.append(arg);
    }
    // At least one folder is required, so a command line with only options, such as "--lesson
    // OHM8", fails here.
    if (request.folders.isEmpty())
        return Fail(QStringLiteral("посочете папките с отговорите (вижте lesson-collect --help)"));
    if (!QFileInfo(out).isDir())
        return Fail(QStringLiteral("няма папка „%1“ за таблицата").arg(QDir::toNativeSeparators(out)));

    const Collection collection = Collect_Answers(request);
    // The skipped lines go to stdout before the error is checked, so they are printed even when
    // collecting fails.
    for (const QString &line : collection.skipped)
        std::fprintf(stdout, "Пропуснато: %s\n", qPrintable(line));
    if (!collection.error.isEmpty()) {
        std::fprintf(stderr, "lesson-collect: %s\n", qPrintable(collection.error));
        return 1;
    }
    // The table is written only after collecting succeeded, with the current time passed in; any
    // write fault exits with 1.
    const Collection_Files files = Write_Collection(collection, out, QDateTime::currentDateTime());
    if (!files.error.isEmpty()) {
        std::fprintf(stderr, "lesson-collect: %s\n", qPrintable(files.error));
        return 1;
    }
    // The closing report names the lesson code, the number of students and tasks, and both written
    // paths in native separators.
    std::fprintf(stdout, "Урок %s: %d ученици, %d задачи.\nЗаписани: %s\n          %s\n",
                 qPrintable(collection.lesson_code), int(collection.students.size()), collection.task_count,
                 qPrintable(QDir::toNativeSeparators(files.html)), qPrintable(QDir::toNativeSeparators(files.csv)));
    return 0;
}
