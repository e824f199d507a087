// lesson-setup: the teacher's tool for the configuration file <base name>.VFG.
// For any lesson (a lesson file, or the lesson built into the program) it
// writes the configuration with every activity open, shows a configuration
// file as editable text and writes the text back into a file.
#include "lesson/content_store.h"
#include "lesson/outside_text.h"
#include "authoring/config_text.h"
#include "setup_window.h"
#include "lesson/save_file.h"
#include "lesson/read_file.h"
#include "lesson/store_views.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Exit status 1 is for a failure while doing the work and 2 is for a wrong command line; success
// returns 0 directly.
constexpr int Exit_Fault = 1;
constexpr int Exit_Usage = 2;

// Printed for "help", "--help" or "-h" without a command. The usage texts are UTF-8 literals and
// are converted with QString::fromUtf8 before printing.
const char *const General_Usage =
    "Употреба: lesson-setup [--user-folder | ФАЙЛ.lesson]\n"
    "          lesson-setup [--lesson ФАЙЛ.lesson] КОМАНДА ...\n"
    "Файлът с настройки на урока (ИМЕ.VFG) като текст, който учителят редактира.\n"
    "\n"
    "Урокът е този от ФАЙЛ.lesson, а файлът с настройки е до него (там програмата\n"
    "го търси първо, така че един файл важи за всеки компютър, който отваря урока\n"
    "оттам). Без --lesson урокът е единственият файл *.lesson в текущата папка, а\n"
    "ако няма такъв - урокът, вграден в програмата; настройките са в текущата папка.\n"
    "Без команда се отваря прозорецът за настройка; с --user-folder - за вградения\n"
    "урок в папката „Електронен урок/ИМЕ“ в папката с документи (същата като на\n"
    "lesson-player --user-folder).\n"
    "\n"
    "Команди:\n"
    "  default               записва настройките на урока с всички дейности\n"
    "                        отворени (файл ИМЕ.VFG)\n"
    "  show [ФАЙЛ.VFG]       показва файла с настройки като текст\n"
    "  write ТЕКСТ [ФАЙЛ.VFG]\n"
    "                        записва текста („-“ = стандартният вход) като файл с настройки\n"
    "  help [КОМАНДА]        това обяснение или обяснението на командата\n"
    "\n"
    "С --lesson файлът с настройки на друг урок се отказва, а ФАЙЛ.VFG може да се\n"
    "пропусне (тогава е ИМЕ.VFG до файла с урока).\n"
    "\n"
    "Обичаен ред: lesson-setup show OHM8.VFG > nastrojki.txt, редакция на\n"
    "nastrojki.txt, после lesson-setup write nastrojki.txt OHM8.VFG.\n";

// Printed for "help default" or for a help option after "default".
const char *const Default_Usage =
    "Употреба: lesson-setup [--lesson ФАЙЛ.lesson] default\n"
    "Записва файла ИМЕ.VFG (ИМЕ е базовото име на урока) до файла с урока, а за\n"
    "урока, вграден в програмата - в текущата папка, с всички дейности отворени:\n"
    "всички задачи се предлагат, времената и нивата са тези на автора, множителите\n"
    "за четене дават приблизително времената за четене на автора (множителят е цяло\n"
    "число; най-голямата разлика в секунди се съобщава). Съществуващ файл със\n"
    "същото име се заменя.\n";

// Printed for "help show" or for a help option after "show".
const char *const Show_Usage =
    "Употреба: lesson-setup [--lesson ФАЙЛ.lesson] show [ФАЙЛ.VFG]\n"
    "Показва файла с настройки като текст (UTF-8) на стандартния изход. Текстът може\n"
    "да се редактира и да се запише обратно с lesson-setup write; незасегнатият текст\n"
    "дава същия файл байт по байт. С --lesson файл на друг урок се отказва, а без\n"
    "ФАЙЛ.VFG се показва файлът до файла с урока.\n";

// Printed for "help write" or for a help option after "write".
const char *const Write_Usage =
    "Употреба: lesson-setup [--lesson ФАЙЛ.lesson] write ТЕКСТ [ФАЙЛ.VFG]\n"
    "Чете текста на настройките (UTF-8) от файла ТЕКСТ („-“ = стандартният вход) и\n"
    "записва файла с настройки ФАЙЛ.VFG (600 байта). При грешка нищо не се записва,\n"
    "а съобщението е „ТЕКСТ:РЕД: какво не е наред“. С --lesson текст за друг урок\n"
    "се отказва, а без ФАЙЛ.VFG се записва ИМЕ.VFG до файла с урока.\n";

// Writes UTF-8 bytes whatever the console's locale. It flushes at once so each message is out
// before the next step runs or the program returns.
void Print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Callers build the whole message, most with the "lesson-setup: " prefix and file faults with the
// path first; this only adds the newline.
int Fail(const QString &message)
{
    Print(stderr, message + QLatin1Char('\n'));
    return Exit_Fault;
}

// Adds the program prefix and the pointer to --help, and gives exit status 2.
int Usage_Fault(const QString &message)
{
    Print(stderr, QStringLiteral("lesson-setup: %1 (вижте lesson-setup --help)\n").arg(message));
    return Exit_Usage;
}

bool Is_Help_Option(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// A null result serves both to reject an unknown command and to answer "help X" for an unknown X;
// "help" itself has no entry here.
const char *Usage_Of(const QString &command)
{
    if (command == QLatin1String("default"))
        return Default_Usage;
    if (command == QLatin1String("show"))
        return Show_Usage;
    if (command == QLatin1String("write"))
        return Write_Usage;
    return nullptr;
}

// The teacher's text files are a few kilobytes; this leaves room for any notes.
constexpr qint64 Max_Text_Bytes = 1 << 20;

// The lesson the commands work on: the one named with --lesson, or the one
// found in the current folder.
struct Lesson_To_Set_Up
{
    // The lesson's contents, filled by Open_Setup_Lesson and read for the base name, task count
    // and plan point count.
    ContentStore store;
    // folder is where the configuration goes; a non-empty lesson_files is taken as several lessons
    // found in the current folder.
    SetupTarget target;
    bool named = false; // --lesson: a configuration of another lesson is refused
    bool known = false; // false: a file is written unchecked (several lessons in the folder)

    // <folder>/<configuration name of the lesson's base name>; used when show or write gets no
    // file and always by default.
    QString Config_Path() const { return QDir(target.folder).filePath(Config_File_Name(Lesson_Base_Name(store))); }
};

// Opens the lesson named by lesson_file, or looks in the current folder when it is empty. named
// and known are set only on success, so a lesson that failed to open keeps known false, and
// Write_Command then skips its warnings.
bool Find_Lesson(Lesson_To_Set_Up *lesson, const QString &lesson_file, QString *error)
{
    // Open_Setup_Lesson's own message is rewritten in place with the program prefix.
    if (!Open_Setup_Lesson(lesson_file, QDir::currentPath(), &lesson->store, &lesson->target, error)) {
        *error = QStringLiteral("lesson-setup: %1").arg(*error);
        return false;
    }
    // Opening may succeed and still report several lesson files; that is a failure here, and the
    // message lists them.
    if (!lesson->target.lesson_files.isEmpty()) {
        *error = QStringLiteral("lesson-setup: в папката има няколко урока (%1); посочете един: lesson-setup --lesson "
                                "ФАЙЛ.lesson ...")
                     .arg(lesson->target.lesson_files.join(QStringLiteral(", ")));
        return false;
    }
    lesson->named = !lesson_file.isEmpty();
    lesson->known = true;
    return true;
}

// Builds the all-open contents, writes them to Config_Path, then reports the path and the largest
// reading-time difference. Stdout gets nothing when building or saving fails.
int Default_Command(const Lesson_To_Set_Up &lesson)
{
    const ContentStore &store = lesson.store;
    QString error;
    Config_Contents contents;
    if (!Default_Config(store, &contents, &error))
        return Fail(QStringLiteral("lesson-setup: %1").arg(error));

    const QString path = lesson.Config_Path();
    if (const Save_Result saved = Save_File(path, To_Bytes(contents)); !saved)
        return Fail(QStringLiteral("lesson-setup: %1").arg(saved.error));
    Print(stdout, QStringLiteral("Записан е %1\n").arg(QDir::toNativeSeparators(path)));
    // Factors are whole numbers, so reading times only approximate the author's; the largest gap
    // in seconds is reported after the file is written.
    Print(stdout, QStringLiteral("Времената за четене се различават от тези на автора с най-много %1 с.\n")
                      .arg(Largest_Reading_Difference(store, contents)));
    return 0;
}

// A configuration of another lesson, refused when the lesson was named.
QString Foreign_Config(const Lesson_To_Set_Up &lesson, const QString &path, const Config_Contents &contents)
{
    if (!lesson.named)
        return QString();
    const QString name = contents.Base_Name();
    const QString base_name = Lesson_Base_Name(lesson.store);
    if (name == base_name)
        return QString();
    return QStringLiteral("lesson-setup: %1").arg(Foreign_Config_Text(path, name, base_name));
}

// The file is read first. A wrong size is reported as a damaged configuration file, and other read
// faults show their reason after the path. The foreign check runs only on contents that were read.
int Show_Command(const Lesson_To_Set_Up &lesson, const QString &path)
{
    const Config_Read read = Read_Config_File(path);
    if (read.fault == Config_Fault::Wrong_Size)
        return Fail(QStringLiteral("%1: повреден файл с настройки: %2").arg(path, read.error));
    if (!read)
        return Fail(QStringLiteral("%1: %2").arg(path, read.error));
    if (const QString foreign = Foreign_Config(lesson, path, read.contents); !foreign.isEmpty())
        return Fail(foreign);
    // Only the text goes to stdout, so "show FILE > text.txt" captures nothing but the
    // configuration.
    Print(stdout, Config_To_Text(read.contents));
    return 0;
}

// Reads the text with at most Max_Text_Bytes, decodes strict UTF-8, parses it, refuses a foreign
// configuration, then saves. Nothing is written on any failure before Save_File. Warnings come
// only after a successful write and do not change the exit status.
int Write_Command(const Lesson_To_Set_Up &lesson, const QString &input, const QString &path)
{
    // "-" reads standard input, and messages then name it "(стандартен вход)" instead of a file.
    const bool from_stdin = input == QLatin1String("-");
    const QString shown_input = from_stdin ? QStringLiteral("(стандартен вход)") : input;
    Read_Result read;
    if (from_stdin) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return Fail(QStringLiteral("%1: не може да се прочете: %2").arg(shown_input, in.errorString()));
        // Standard input is wrapped in a QFile so the same size-limited reader applies to it.
        read = Read_At_Most(in, Max_Text_Bytes);
    } else {
        read = Read_Regular_File(input, Max_Text_Bytes);
    }
    if (!read)
        return Fail(QStringLiteral("%1: %2").arg(shown_input, Read_Fault_Reason(read, from_stdin ? QString() : input, Max_Text_Bytes)));
    const QByteArray &bytes = read.bytes;

    // Stateless: a sequence cut off at the end of the text is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Checked once after the whole input is decoded; one bad byte anywhere refuses the text.
    if (utf8.hasError())
        return Fail(QStringLiteral("%1: текстът не е в UTF-8").arg(shown_input));

    Config_Contents contents;
    Config_Text_Error error;
    if (!Config_From_Text(text, &contents, &error)) {
        const QString where = error.line > 0 ? QStringLiteral("%1:%2").arg(shown_input).arg(error.line) : shown_input;
        return Fail(QStringLiteral("%1: %2").arg(where, error.message));
    }

    if (const QString foreign = Foreign_Config(lesson, path, contents); !foreign.isEmpty())
        return Fail(foreign + QStringLiteral(" Нищо не е записано."));

    // The teacher typed this name, so a link there leads where the teacher meant.
    if (const Save_Result saved = Save_File(path, To_Bytes(contents), Link_Target::Follow); !saved)
        return Fail(QStringLiteral("lesson-setup: %1").arg(saved.error));

    // Without --lesson it is written all the same (it may be meant for
    // another lesson), but the player of this lesson would refuse it with
    // message 1.
    const ContentStore &store = lesson.store;
    const QString name = contents.Base_Name();
    // known is true only when Find_Lesson succeeded, so a write with no lesson found in the folder
    // gets no warnings.
    if (lesson.known) {
        const QString built = Lesson_Base_Name(store);
        if (name != built)
            Print(stderr, QStringLiteral("lesson-setup: внимание: %1 е за урок „%2“, а урокът тук е „%3“; "
                                         "програмата на урока „%3“ няма да приеме този файл\n")
                              .arg(path, Quoted_Outside_Text(name), built));
        // Values the setup window never writes make the player take the
        // file for a damaged one (message 3).
        const QStringList implausible = Implausible_Config_Values(contents, {Task_Count(store), Plan_Point_Count(store)});
        if (!implausible.isEmpty())
            Print(stderr, QStringLiteral("lesson-setup: внимание: програмата на урока ще приеме %1 за повреден "
                                         "заради стойности, които настройката не записва: %2\n")
                              .arg(path, implausible.join(QStringLiteral("; "))));
    }
    return 0;
}

} // namespace

// The flow is: an optional leading "--lesson FILE"; the window when there is no command, or only
// --user-folder or a lone .lesson file, and a display exists; otherwise one command with its
// arguments checked before any lesson is opened.
int main(int argc, char **argv)
{
    Ignore_File_Size_Signal();
    // "--lesson FILE" names the lesson for the window and for every command.
    QString lesson_file;
    int first = 1;
    // "--lesson" is recognised only as the very first argument; first is the index of the first
    // argument after it.
    if (argc >= 2 && std::strcmp(argv[1], "--lesson") == 0) {
        // "lesson-setup --lesson" with nothing after it.
        if (argc == 2)
            return Usage_Fault(QStringLiteral("след --lesson липсва файлът с урока"));
        lesson_file = QFile::decodeName(argv[2]);
        first = 3;
    }
    // Without a command the teacher gets the setup window; without a display,
    // the commands are all there is.
    const int rest = argc - first;
    // Only a single argument and no --lesson. For example, "lesson-setup OHM8.LESSON" sets
    // lesson_alone because the suffix test ignores case.
    const bool user_folder = rest == 1 && lesson_file.isEmpty() && std::strcmp(argv[first], "--user-folder") == 0;
    const bool lesson_alone = rest == 1 && lesson_file.isEmpty()
        && QFile::decodeName(argv[first]).endsWith(QLatin1String(".lesson"), Qt::CaseInsensitive);
    if (lesson_alone)
        lesson_file = QFile::decodeName(argv[first]);
    // Without a display the same arguments fall through to the command handling below.
    if ((rest == 0 || user_folder || lesson_alone) && Setup_Display_Available())
        return Run_Setup_Window(argc, argv, user_folder, lesson_file);
    // The core application is created only on the command path; mid(first) drops the program name
    // and any "--lesson FILE".
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(first);
    // A lone lesson file asks for the window, and without a display that cannot be given, so a
    // command is suggested.
    if (lesson_alone)
        return Usage_Fault(QStringLiteral("без екран няма прозорец; посочете команда: lesson-setup --lesson %1 show")
                               .arg(lesson_file));

    if (args.isEmpty())
        return Usage_Fault(QStringLiteral("липсва команда"));
    const QString command = args.takeFirst();

    // Recognised only in the command position, as are the help options below.
    if (command == QLatin1String("--version")) {
        Print(stdout, QStringLiteral("lesson-setup (Електронен урок) " LESSON_VERSION "\n"));
        return 0;
    }
    // "help" alone gives the general text. Exactly one known command gives its text, so "help
    // show" gives Show_Usage. Anything else, such as "help show write" or "help help", is a usage
    // fault.
    if (Is_Help_Option(command) || command == QLatin1String("help")) {
        if (args.isEmpty()) {
            Print(stdout, QString::fromUtf8(General_Usage));
            return 0;
        }
        const char *usage = args.size() == 1 ? Usage_Of(args.first()) : nullptr;
        if (!usage)
            return Usage_Fault(QStringLiteral("няма команда „%1“").arg(args.join(QLatin1Char(' '))));
        Print(stdout, QString::fromUtf8(usage));
        return 0;
    }

    const char *usage = Usage_Of(command);
    if (!usage)
        return Usage_Fault(QStringLiteral("непозната команда „%1“").arg(command));
    // A help option anywhere after a known command prints that command's text and does nothing
    // else; for example, "write -h x" writes nothing.
    if (std::any_of(args.begin(), args.end(), Is_Help_Option)) {
        Print(stdout, QString::fromUtf8(usage));
        return 0;
    }

    // Counts: default takes none; show takes one file, or none when the lesson is named; write
    // takes text and file, or only the text when the lesson is named.
    const bool named = !lesson_file.isEmpty();
    if (command == QLatin1String("default")) {
        if (!args.isEmpty())
            return Usage_Fault(QStringLiteral("default не приема аргументи"));
    } else if (command == QLatin1String("show")) {
        if (args.size() != 1 && !(named && args.isEmpty()))
            return Usage_Fault(QStringLiteral("show иска точно един файл: lesson-setup show ФАЙЛ.VFG"));
    } else if (args.size() != 2 && !(named && args.size() == 1)) {
        return Usage_Fault(QStringLiteral("write иска два аргумента: lesson-setup write ТЕКСТ ФАЙЛ.VFG"));
    }

    Lesson_To_Set_Up lesson;
    QString error;
    // A file named without --lesson is shown, or written, for whatever lesson
    // it names: the lesson of the folder only adds warnings to a write.
    if (named || command == QLatin1String("default")) {
        if (!Find_Lesson(&lesson, lesson_file, &error))
            return Fail(error);
    } else if (command == QLatin1String("write")) {
        (void)Find_Lesson(&lesson, lesson_file, &error);
    }
    if (command == QLatin1String("default"))
        return Default_Command(lesson);
    // An empty args here is possible only with a named lesson, so Config_Path comes from a lesson
    // that was found.
    if (command == QLatin1String("show"))
        return Show_Command(lesson, args.isEmpty() ? lesson.Config_Path() : args.first());
    // With one argument the target is Config_Path, which the counts above allow only for a named
    // lesson.
    return Write_Command(lesson, args.at(0), args.size() == 2 ? args.at(1) : lesson.Config_Path());
}
