// The packed-lesson reader on any bytes, as the built-in lesson and as a
// lesson file: a damaged pack is refused, never a crash or an allocation
// beyond the input; an accepted one packs back to a store that reads the
// same. The file path accepts exactly the packs the reader accepts whose store
// the player can show, and a refused file leaves the store untouched.
#include "fuzz_check.h"
#include "lesson/content_store.h"
#include "lesson/lesson_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> Folder;

// Nothing changes the file while an input is read: a reader that says it
// changed has read outside what it checked.
void On_Message(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    FUZZ_CHECK(!(type == QtWarningMsg && message.contains(QStringLiteral("е променен"))));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(On_Message);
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
    } else {
        FUZZ_CHECK(!result.error.isEmpty() && result.error.contains(path));
        FUZZ_CHECK(opened == before);
    }
    return 0;
}
