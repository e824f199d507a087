// The packed-lesson reader on any bytes, as the built-in lesson and as a
// lesson file: a damaged pack is refused, never a crash or an allocation
// beyond the input; an accepted one packs back to a store that reads the
// same. The file path accepts exactly the packs the reader accepts whose store
// the player can show, and a refused file leaves the store untouched.
//
// Every picture of an accepted file is then drawn as the player draws it: at
// its natural size (the tasks window's box and the full-size window) and
// scaled into the main window's box, after the player's check. The run's
// memory stays under a limit that a picture bomb exceeds (a 30000 x 30000
// SVG takes 3.5 GB), and standard input is a pipe nobody writes, so a picture
// that reads /dev/stdin hangs the run (libFuzzer reports a timeout).
#include "fuzz_check.h"
#include "lesson/content_store.h"
#include "lesson/lesson_file.h"
#include "lesson/picture_check.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::unique_ptr<QTemporaryDir> Folder;

// Nothing changes the file while an input is read: a reader that says it
// changed has read outside what it checked.
void On_Message(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    FUZZ_CHECK(!(type == QtWarningMsg && message.contains(QStringLiteral("е променен"))));
}

// The most memory the run has held, in MiB.
long Peak_Memory_Mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Far above what drawing the largest picture the player accepts takes (64 MiB
// for its pixels, as much again for the copy the main window's box scales),
// far below a picture bomb.
constexpr long Memory_Limit_Mib = 1024;

void Draw_Pictures(const ContentStore &store)
{
    const auto draw = [&](PictureAddress address) {
        const StoredPicture picture = store.Picture(address);
        if (picture.Empty())
            return;
        const Picture_Check check = Check_Picture(picture);
        if (!check)
            return;
        FUZZ_CHECK(check.size.width() <= Max_Picture_Side && check.size.height() <= Max_Picture_Side);
        FUZZ_CHECK(check.pixels <= Max_Picture_Pixels);
        const QImage natural = Draw_Picture(picture, check, check.size);
        FUZZ_CHECK(natural.isNull() || natural.size() == check.size);
        // The main window's picture box, 103 x 144 pixels at its opening size.
        Draw_Picture(picture, check, check.size.scaled(QSize(103, 144), Qt::KeepAspectRatio));
        FUZZ_CHECK(Peak_Memory_Mib() < Memory_Limit_Mib);
    };
    for (int n = 1; n <= 99; ++n)
        draw(Address::Grafika_G(n));
    for (int n = 1; n <= 3; ++n)
        draw(Address::Grafika_W_Array(n));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(On_Message);
    // Pictures draw their text with the system's fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    // Standard input that never ends: reading it blocks.
    static int never_written[2];
    if (pipe(never_written) == 0)
        dup2(never_written[0], STDIN_FILENO);
    // Memory-backed when the machine has it (the file is rewritten every run).
    for (const QString &base : {QStringLiteral("/dev/shm"), QDir::tempPath()}) {
        if (!QDir(base).exists())
            continue;
        Folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/lesson-file-fuzz-XXXXXX"));
        if (Folder->isValid())
            return 0;
    }
    std::fprintf(stderr, "unpack: no folder for the lesson file could be made; set TMPDIR to a writable folder\n");
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray packed = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ContentStore store;
    QString error;
    const bool unpacked = ContentStore::Unpack(packed, &store, &error);
    if (!unpacked) {
        FUZZ_CHECK(!error.isEmpty());
    } else {
        ContentStore again;
        FUZZ_CHECK(ContentStore::Unpack(store.Pack(), &again, &error));
        FUZZ_CHECK(again == store);
    }

    const QString path = Folder->filePath(QStringLiteral("input.lesson"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(packed) == packed.size());
    file.close();
    ContentStore opened;
    opened.Set_Text(Address::Podtochki(1), QStringLiteral("before"));
    const ContentStore before = opened;
    const Lesson_File_Result result = Open_Lesson_File(path, &opened);
    FUZZ_CHECK(bool(result) == (unpacked && Store_Fault(store).isEmpty()));
    if (result) {
        FUZZ_CHECK(opened == store);
        const Lesson_Summary summary = Summarise(opened);
        FUZZ_CHECK(summary.points <= 50 && summary.tasks <= 99 && Plain_Base_Name(summary.base_name));
        Draw_Pictures(opened);
    } else {
        FUZZ_CHECK(!result.error.isEmpty() && result.error.contains(path));
        FUZZ_CHECK(opened == before);
    }
    return 0;
}
