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
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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
// decoded (a PNG's pixels past its header); empty when it is fine. An SVG is
// decoded when the check parses it.
QString Picture_Fault(const StoredPicture &picture)
{
    const Picture_Check check = Check_Picture(picture);
    if (!check)
        return check.fault;
    if (picture.format == QLatin1String("png") && Draw_Picture(picture, check, check.size).isNull())
        return QStringLiteral("the picture cannot be read");
    return QString();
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
    const int shown = QProcess::execute(player, {QStringLiteral("--preview"), packed});
    if (shown < 0)
        return Fail(QStringLiteral("lesson-pack: програмата %1 не може да се стартира").arg(player));
    return shown;
}

} // namespace

int main(int argc, char **argv)
{
    Ignore_File_Size_Signal();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        std::printf("Употреба: lesson-pack [--strict] ПАПКА_НА_УРОКА [ИЗХОДЕН_ФАЙЛ]\n"
                   "          lesson-pack --check ФАЙЛ.lesson\n"
                   "          lesson-pack --preview ПАПКА_НА_УРОКА\n"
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
    for (int n = 1; n <= Max_Pictures; ++n) {
        const StoredPicture picture = store.Picture(Address::Grafika_G(n));
        const QString fault = picture.Empty() ? QString() : Picture_Fault(picture);
        if (!fault.isEmpty())
            return Fail(QStringLiteral("%1: whole file: %2")
                            .arg(QDir(folder).filePath(QStringLiteral("pictures/%1.%2").arg(n, 2, 10, QLatin1Char('0')).arg(picture.format)), fault));
    }
    const StoredPicture sponsor = store.Picture(Address::Grafika_W_2);
    const QString fault = sponsor.Empty() ? QString() : Picture_Fault(sponsor);
    if (!fault.isEmpty())
        return Fail(QStringLiteral("%1: whole file: %2").arg(QDir(folder).filePath(QStringLiteral("pictures/sponsor.") + sponsor.format), fault));

    const QList<LessonWarning> warnings = Lesson_Warnings(folder, store);
    for (LessonWarning warning : warnings) {
        warning.file = QDir(folder).filePath(warning.file);
        std::fprintf(stderr, "%s\n", qPrintable(warning.Text()));
    }
    if (strict && !warnings.isEmpty())
        return Fail(QStringLiteral("lesson-pack: %1 предупреждения при --strict: пакетът не е записан").arg(warnings.size()));
    if (output.isEmpty())
        return 0;

    // The output is the name the build (or the user) gave, link or not.
    const QString out_folder = QFileInfo(output).absolutePath();
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(out_folder).toStdString(), made);
    if (made)
        return Fail(QStringLiteral("%1: cannot write the packed lesson: the folder %2 cannot be made: %3")
                        .arg(output, out_folder, QString::fromLocal8Bit(made.message())));
    if (const Save_Result saved = Save_File(output, store.Pack(), Link_Target::Follow); !saved)
        return Fail(QStringLiteral("%1: cannot write the packed lesson: %2").arg(output, saved.error));
    return 0;
}
