// The lesson packer's reader on any lesson texts. The input holds the seven
// text files of a lesson in this order, separated by lines "%%" (a file not
// reached is missing), and may add an eighth part, the SVG picture 04.svg;
// the other pictures are those of the small test lesson. A
// broken lesson must be refused with file and message; an accepted one must
// come back whole through the packed form the program embeds.
#include "fuzz_check.h"
#include "authoring/lesson_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char *const Files[] = {"design.txt", "plan.txt", "points.txt", "material.txt",
                             "authors.txt", "dictionary.txt", "tasks.txt"};
const char *const Extra_Picture = "04.svg";
std::unique_ptr<QTemporaryDir> Folder;

// No control character reaches a window, except the CR LF of a line break.
bool Clean_Text(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool line_break = (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') || (c == u'\n' && i > 0 && text.at(i - 1) == u'\r');
        if ((c < 0x20 && c != u'\t' && !line_break) || c == 0x7F)
            return false;
    }
    return true;
}

} // namespace

// Memory-backed when the machine has it (the files are rewritten every run),
// else the system's temporary folder: in a sandbox /dev/shm may exist and
// still refuse to be written.
std::unique_ptr<QTemporaryDir> Make_Folder(QStringList *tried)
{
    for (const QString &base : {QStringLiteral("/dev/shm"), QDir::tempPath()}) {
        if (!QDir(base).exists())
            continue;
        tried->append(base);
        auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/lesson-fuzz-XXXXXX"));
        if (folder->isValid() && QDir(folder->path()).mkpath(QStringLiteral("pictures")))
            return folder;
    }
    return nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QStringList tried;
    Folder = Make_Folder(&tried);
    if (!Folder) {
        std::fprintf(stderr, "lesson_source: no folder for the lesson files could be made in %s; set TMPDIR to a writable folder\n",
                     qPrintable(tried.join(QStringLiteral(" or "))));
        std::exit(1);
    }
    const QDir pictures(QStringLiteral(LESSON_FIXTURES "/mini/pictures"));
    for (const QString &name : pictures.entryList(QDir::Files))
        if (!QFile::copy(pictures.filePath(name), Folder->filePath(QStringLiteral("pictures/") + name))) {
            std::fprintf(stderr, "lesson_source: cannot copy the picture %s into %s\n", qPrintable(name), qPrintable(Folder->path()));
            std::exit(1);
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\n');
    QList<QByteArray> files(1);
    for (const QByteArray &line : parts) {
        if (line == "%%")
            files.append(QByteArray());
        else
            files.last() += line + '\n';
    }
    // An eighth part, when there is one, is a picture of the lesson's own.
    const QString extra_picture = Folder->filePath(QStringLiteral("pictures/") + QLatin1String(Extra_Picture));
    if (files.size() > qsizetype(std::size(Files))) {
        QFile f(extra_picture);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(files.at(std::size(Files))) == files.at(std::size(Files)).size());
    } else {
        QFile::remove(extra_picture);
    }
    for (qsizetype i = 0; i < qsizetype(std::size(Files)); ++i) {
        const QString path = Folder->filePath(QString::fromLatin1(Files[i]));
        if (i >= files.size()) {
            QFile::remove(path);
            continue;
        }
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(files.at(i)) == files.at(i).size());
    }

    ContentStore store;
    LessonError error;
    if (!Build_Lesson_Store(Folder->path(), &store, &error)) {
        FUZZ_CHECK(!error.file.isEmpty() && !error.message.isEmpty() && error.line >= 0);
        return 0;
    }
    for (const auto &[texts, last] : {std::pair{Address::Podtochki, Max_Plan_Points}, {Address::Dopyln_M, 9},
                                      {Address::Reklama_Par, 3}, {Address::Glos, 999}})
        for (int k = 1; k <= last; ++k)
            FUZZ_CHECK(Clean_Text(store.Text(texts(k))));
    for (const QString &row : store.List(Address::Plan_Vedo).Rows())
        FUZZ_CHECK(Clean_Text(row));
    // Every time fits the configuration file's 16 bits.
    for (const ListAddress &times : {Address::Wremena_0, Address::Wremena_1, Address::Wremena_2})
        for (const QString &row : store.List(times).Rows().mid(1))
            FUZZ_CHECK(row.toLongLong() <= 32767);
    ContentStore unpacked;
    QString unpack_error;
    FUZZ_CHECK(ContentStore::Unpack(store.Pack(), &unpacked, &unpack_error));
    FUZZ_CHECK(unpacked == store);
    return 0;
}
