// lesson-pack: checks a lesson folder and writes the packed store that the
// program embeds. A fault stops the build with "file:line: what is wrong".
#include "lesson/lesson_source.h"
#include "lesson/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int Fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

// A picture the program could not draw is a fault of the lesson.
bool Picture_Readable(const StoredPicture &picture)
{
    if (picture.format == QLatin1String("svg"))
        return QSvgRenderer(picture.data).isValid();
    return !QImage::fromData(picture.data, "PNG").isNull();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        std::fputs("Употреба: lesson-pack ПАПКА_НА_УРОКА ИЗХОДЕН_ФАЙЛ\n"
                   "Проверява урока в папката (вижте docs/lesson-format.md) и записва пакета,\n"
                   "който програмата вгражда. При грешка нищо не се записва, а съобщението е\n"
                   "\"файл:ред: какво не е наред\".\n", stdout);
        return 0;
    }
    if (args.size() == 2 && args.at(1) == QLatin1String("--version")) {
        std::fputs("lesson-pack (Електронен урок) " LESSON_VERSION "\n", stdout);
        return 0;
    }
    if (args.size() != 3)
        return Fail(QStringLiteral("lesson-pack: нужни са два аргумента (вижте lesson-pack --help)"));
    const QString folder = args.at(1);

    ContentStore store;
    LessonError error;
    if (!Build_Lesson_Store(folder, &store, &error)) {
        error.file = QDir(folder).filePath(error.file);
        return Fail(error.Text());
    }
    for (int n = 1; n <= 99; ++n) {
        const StoredPicture picture = store.Picture(Address::Grafika_G(n));
        if (!picture.Empty() && !Picture_Readable(picture))
            return Fail(QStringLiteral("%1: the picture cannot be read")
                            .arg(QDir(folder).filePath(QStringLiteral("pictures/%1.%2").arg(n, 2, 10, QLatin1Char('0')).arg(picture.format))));
    }
    const StoredPicture sponsor = store.Picture(Address::Grafika_W_2);
    if (!sponsor.Empty() && !Picture_Readable(sponsor))
        return Fail(QStringLiteral("%1: the picture cannot be read").arg(QDir(folder).filePath(QStringLiteral("pictures/sponsor.") + sponsor.format)));

    QDir().mkpath(QFileInfo(args.at(2)).absolutePath());
    if (const Save_Result saved = Save_File(args.at(2), store.Pack()); !saved)
        return Fail(QStringLiteral("%1: cannot write the packed lesson: %2").arg(args.at(2), saved.error));
    return 0;
}
