// lesson-pack: checks a lesson folder and writes the packed store that the
// program embeds. A fault stops the build with "file:line: what is wrong".
#include "authoring/lesson_source.h"
#include "authoring/lesson_warnings.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_limits.h"
#include "lesson/outside_text.h"
#include "lesson/picture_check.h"
#include "lesson/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

int Fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

// What is wrong with a picture that passed the player's check but cannot be
// decoded (a PNG's pixels past its header), as a fault of its file; empty
// when it is fine. An SVG is decoded when the check parses it.
LessonError Picture_Fault(const StoredPicture &picture, const QString &file)
{
    const Picture_Check check = Check_Picture(picture);
    if (!check)
        return {file, check.line, check.fault};
    if (picture.format == QLatin1String("png") && Draw_Picture(picture, check, check.size).isNull())
        return {file, 0, QStringLiteral("картинката не може да се прочете")};
    return {};
}

// "1 точка", "4 точки": the count with its noun.
QString Count(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// The one line said when a lesson is sound: what it holds, and the warnings.
QString Summary_Line(const ContentStore &store, int warnings)
{
    const Lesson_Summary summary = Summarise(store);
    return QStringLiteral("Урок „%1“ (%2): %3, %4, %5, %6; %7")
        .arg(Quoted_Outside_Text(summary.title, Max_Title_Length), Quoted_Outside_Text(summary.base_name),
             Count(summary.points, "точка", "точки"), Count(summary.tasks, "задача", "задачи"),
             Count(summary.terms, "термин", "термина"), Count(summary.pictures, "картинка", "картинки"),
             Count(warnings, "предупреждение", "предупреждения"));
}

// Qt's own notice that a GUI application starts without a runtime folder
// (as root, or in a build without a session) says nothing to an author: the
// packer keeps nothing there.
QtMessageHandler Qt_Handler = nullptr;
void Without_Runtime_Notice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths: ")))
        Qt_Handler(type, context, message);
}

// A label of an SVG is measured in the font it is drawn with, which only a
// GUI application loads. The packer shows no window, so it runs on Qt's
// offscreen platform, on a machine without a display too.
void Prepare_Fonts()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Qt_Handler = qInstallMessageHandler(Without_Runtime_Notice);
}

} // namespace

int main(int argc, char **argv)
{
    Ignore_File_Size_Signal();
    Prepare_Fonts();
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(Qt_Handler);
    // An SVG's fault quotes the XML reader, which speaks the author's language
    // with Qt's own translations.
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qt_texts);
    const QStringList args = app.arguments();
    if (args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        std::fputs("Употреба: lesson-pack [--strict] ПАПКА_НА_УРОКА [ИЗХОДЕН_ФАЙЛ]\n"
                   "          lesson-pack --check ФАЙЛ.lesson\n"
                   "Проверява урока в папката (вижте docs/lesson-format.md) и записва пакета,\n"
                   "който програмата вгражда или отваря (lesson-player ФАЙЛ.lesson). При грешка\n"
                   "нищо не се записва, а съобщението е \"файл:ред: какво не е наред\".\n"
                   "\n"
                   "Предупреждава за това, което ученикът няма да види (картинка, по-голяма от\n"
                   "полето си, нечетим текст в смалена картинка, списък от шрифтове в SVG,\n"
                   "упътване след края на времето, отговор, даден дума по дума в точка).\n"
                   "Без ИЗХОДЕН_ФАЙЛ урокът само се проверява.\n"
                   "\n"
                   "  --strict      предупрежденията са грешки: пакетът не се записва\n"
                   "  --check ФАЙЛ  проверява пакетиран урок, както го проверява програмата, и\n"
                   "                показва заглавието, името и броя на точките, задачите,\n"
                   "                термините и картинките му\n", stdout);
        return 0;
    }
    if (args.size() >= 2 && args.at(1) == QLatin1String("--check")) {
        if (args.size() != 3)
            return Fail(QStringLiteral("lesson-pack: --check проверява един файл (вижте lesson-pack --help)"));
        ContentStore lesson;
        const Lesson_File_Result opened = Open_Lesson_File(args.at(2), &lesson);
        if (!opened) {
            Fail(QStringLiteral("lesson-pack: ") + opened.error);
            return 3;
        }
        // The player checks a picture when it first shows it; here every
        // picture is checked now, so that a file it would not draw whole is refused.
        if (const QString fault = Lesson_Pictures_Fault(lesson); !fault.isEmpty()) {
            Fail(QStringLiteral("lesson-pack: Урокът „%1“ съдържа картинка, която програмата не показва: %2")
                     .arg(QDir::toNativeSeparators(args.at(2)), fault));
            return 3;
        }
        const Lesson_Summary summary = Summarise(lesson);
        std::fputs(qPrintable(QStringLiteral("Урок: %1\nИме: %2\nТочки: %3\nЗадачи: %4\nТермини: %5\nКартинки: %6\n")
                                  .arg(Quoted_Outside_Text(summary.title, Max_Title_Length),
                                       Quoted_Outside_Text(summary.base_name))
                                  .arg(summary.points)
                                  .arg(summary.tasks)
                                  .arg(summary.terms)
                                  .arg(summary.pictures)),
                   stdout);
        return 0;
    }
    if (args.size() == 2 && args.at(1) == QLatin1String("--version")) {
        std::fputs("lesson-pack (Електронен урок) " LESSON_VERSION "\n", stdout);
        return 0;
    }
    QStringList operands = args.mid(1);
    const bool strict = operands.removeAll(QStringLiteral("--strict")) > 0;
    if (operands.size() < 1 || operands.size() > 2 || operands.at(0).startsWith(QLatin1Char('-')))
        return Fail(QStringLiteral("lesson-pack: нужни са папката на урока и изходният файл (вижте lesson-pack --help)"));
    const QString folder = operands.at(0);
    const QString output = operands.value(1);

    ContentStore store;
    LessonError error;
    if (!Build_Lesson_Store(folder, &store, &error)) {
        error.file = QDir(folder).filePath(error.file);
        return Fail(error.Text());
    }
    // The numbered pictures, then the sponsor's (as 100).
    for (int n = 1; n <= 100; ++n) {
        const StoredPicture picture = store.Picture(n == 100 ? Address::Grafika_W_2 : Address::Grafika_G(n));
        const QString file = n == 100 ? QStringLiteral("pictures/sponsor.") + picture.format
                                    : QStringLiteral("pictures/%1.%2").arg(n, 2, 10, QLatin1Char('0')).arg(picture.format);
        const LessonError fault = picture.Empty() ? LessonError{} : Picture_Fault(picture, QDir(folder).filePath(file));
        if (!fault.message.isEmpty())
            return Fail(fault.Text());
    }

    const QList<LessonWarning> warnings = Lesson_Warnings(folder, store);
    for (LessonWarning warning : warnings) {
        warning.file = QDir(folder).filePath(warning.file);
        std::fprintf(stderr, "%s\n", qPrintable(warning.Text()));
    }
    if (strict && !warnings.isEmpty())
        return Fail(QStringLiteral("lesson-pack: %1 при --strict: пакетът не е записан")
                        .arg(Count(int(warnings.size()), "предупреждение", "предупреждения")));
    if (output.isEmpty()) {
        std::printf("%s\n", qPrintable(Summary_Line(store, int(warnings.size()))));
        return 0;
    }

    // The output is the name the build (or the user) gave, link or not.
    const QString out_folder = QFileInfo(output).absolutePath();
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(out_folder).toStdString(), made);
    if (made)
        return Fail(QStringLiteral("%1: пакетът не може да се запише: папката %2 не може да се създаде: %3")
                        .arg(output, out_folder, QString::fromLocal8Bit(made.message())));
    if (const Save_Result saved = Save_File(output, store.Pack(), Link_Target::Follow); !saved)
        return Fail(QStringLiteral("%1: пакетът не може да се запише: %2").arg(output, saved.error));
    std::printf("%s\n", qPrintable(Summary_Line(store, int(warnings.size()))));
    return 0;
}
