// lesson-pack: checks a lesson folder and writes the packed store that the
// program embeds. A fault stops the build with "file:line: what is wrong".
#include "authoring/lesson_source.h"
#include "authoring/lesson_warnings.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_limits.h"
#include "lesson/outside_text.h"
#include "lesson/picture_check.h"
#include "lesson/save_file.h"
#include "platform/qt_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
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
// The platform the packer was started with, for the player it starts.
std::optional<QByteArray> Started_Platform;

void Prepare_Fonts()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        Started_Platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Qt_Handler = qInstallMessageHandler(Without_Runtime_Notice);
}

// Where the package puts what an author copies and reads: the guide, the
// lesson format and the project's lessons as folders.
QString Author_Folder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lesson-player/author"));
}

// The author's look at a lesson folder (or a packed lesson file): packed, as
// a build would pack it, into a temporary folder, and shown by the player
// with every activity open.
// Nothing is written beside the folder, and the temporary file is removed
// when the player ends.
int Preview(const QString &folder)
{
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return Fail(QStringLiteral("lesson-pack: временната папка за прегледа не може да се направи: %1")
                        .arg(temporary.errorString()));
    // A lesson file is shown as it is; a folder is packed by this same
    // program, so the preview shows what packing gives, with the same errors
    // and warnings.
    QString packed = folder;
    if (!QFileInfo(folder).isFile()) {
        packed = temporary.filePath(QStringLiteral("преглед.lesson"));
        if (const int code = QProcess::execute(QCoreApplication::applicationFilePath(), {folder, packed}); code != 0)
            return code < 0 ? Fail(QStringLiteral("lesson-pack: урокът не може да се опакова за прегледа")) : code;
    }
    // The player is the one installed beside this program, else the first
    // one on the search path.
    QString player = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lesson-player"));
    if (!QFileInfo(player).isExecutable())
        player = QStandardPaths::findExecutable(QStringLiteral("lesson-player"));
    if (player.isEmpty())
        return Fail(QStringLiteral("lesson-pack: за прегледа е нужна програмата lesson-player, а тя не е намерена"));
    // The player shows its window where the author works, not on the
    // packer's own offscreen platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (Started_Platform)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLocal8Bit(*Started_Platform));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess shown;
    shown.setProcessEnvironment(environment);
    shown.setProcessChannelMode(QProcess::ForwardedChannels);
    shown.start(player, {QStringLiteral("--preview"), packed});
    if (!shown.waitForStarted(-1) || !shown.waitForFinished(-1) || shown.exitStatus() != QProcess::NormalExit)
        return Fail(QStringLiteral("lesson-pack: програмата %1 не може да се стартира или спря неочаквано").arg(player));
    return shown.exitCode();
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
    Install_Qt_Bulgarian_Texts();
    const QStringList args = app.arguments();
    if (args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        std::printf("Употреба: lesson-pack [--strict] ПАПКА_НА_УРОКА [ИЗХОДЕН_ФАЙЛ]\n"
                   "          lesson-pack --check ФАЙЛ.lesson\n"
                   "          lesson-pack --preview ПАПКА_НА_УРОКА\n"
                   "Проверява урока в папката (вижте ръководството за автора, по-долу) и записва пакета,\n"
                   "който програмата вгражда или отваря (lesson-player ФАЙЛ.lesson). При грешка\n"
                   "нищо не се записва, а съобщението е \"файл:ред: какво не е наред\".\n"
                   "\n"
                   "Предупреждава за това, което ученикът няма да види (картинка, по-голяма от\n"
                   "полето си, нечетим надпис в смалена картинка, надпис извън картинката,\n"
                   "списък от шрифтове в SVG, упътване след края на времето, отговор, даден\n"
                   "дума по дума в точка, непознат вид решение, липсващ раздел от material.txt).\n"
                   "Без ИЗХОДЕН_ФАЙЛ урокът само се проверява.\n"
                   "\n"
                   "  --strict      предупрежденията са грешки: пакетът не се записва\n"
                   "  --check ФАЙЛ  проверява пакетиран урок, както го проверява програмата, и\n"
                   "                показва заглавието, името и броя на точките, задачите,\n"
                   "                термините и картинките му\n"
                   "  --preview ПАПКА\n"
                   "                опакова урока във временна папка и го показва с\n"
                   "                lesson-player --preview: всички дейности отворени, нищо\n"
                   "                записано до папката; временният файл се изтрива накрая.\n"
                   "                Опакован ФАЙЛ.lesson се показва направо.\n"
                   "\n"
                   "Ръководството за автора, описанието на формата и двата урока на проекта\n"
                   "като папки за копиране са в %s\n",
                    qPrintable(QDir::toNativeSeparators(Author_Folder())));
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
    if (args.size() >= 2 && args.at(1) == QLatin1String("--preview")) {
        if (args.size() != 3 || args.at(2).startsWith(QLatin1Char('-')))
            return Fail(QStringLiteral("lesson-pack: --preview показва една папка с урок (вижте lesson-pack --help)"));
        return Preview(args.at(2));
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
    // The numbered pictures, then the sponsor's (as one past them).
    for (int n = 1; n <= Max_Pictures + 1; ++n) {
        const bool sponsor = n > Max_Pictures;
        const StoredPicture picture = store.Picture(sponsor ? Address::Grafika_W_2 : Address::Grafika_G(n));
        const QString file = sponsor ? QStringLiteral("pictures/sponsor.") + picture.format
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
