// The player's start-up reading of the teacher's configuration file: any 600
// (or other) bytes as <base name>.VFG, read and applied through all six records
// to the store of the lesson built into the program. Nothing may crash, and the
// store must stay within what the windows can hold.
#include "fuzz_check.h"
#include "app/window_owner.h"
#include "lesson/config_file.h"
#include "lesson/content_store.h"
#include "shell/vedo.h"
#include "widgets/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class SilentDialogs : public Dialogs
{
public:
    bool Ask(const MessageBox_Request &) override { return false; }
};

class FuzzPlatform : public Platform
{
public:
    QString folder;
    int Drive_Type() override { return 2; }
    QString Lesson_Folder() override { return folder; }
    void End_Program() override {}
};

struct Program
{
    QTemporaryDir dir;
    ContentStore lesson; // as built into the program
    ContentStore store;  // what the windows read
    SilentDialogs dialogs;
    FuzzPlatform platform;
    std::unique_ptr<WindowOwner> owner;
    QString config_path;
};

// Built once and never torn down: the windows outlive every run, and the
// program ends without closing them, as the player does.
QApplication *App = nullptr;
Program *The = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    The = new Program;
    QFile pack(QStringLiteral(":/lesson.pack"));
    QString error;
    if (!pack.open(QIODevice::ReadOnly) || !ContentStore::Unpack(pack.readAll(), &The->lesson, &error))
        qFatal("the built lesson cannot be read: %s", qPrintable(error));
    The->store = The->lesson;
    The->platform.folder = The->dir.path();
    The->config_path = The->dir.filePath(Config_File_Name(The->lesson.List(Address::Spi_GR_2).Row(0)));
    The->owner = std::make_unique<WindowOwner>(The->store, The->dialogs, The->platform);
    The->owner->Main_Window();
    std::atexit([] { QDir(The->dir.path()).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(The->config_path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    The->store = The->lesson;
    The->owner->Main_Window().Load_Config_File();

    // The tasks kept never grow, and every list stays within a window's rows.
    const int tasks = The->store.List(Address::Uslowie_L_0).Count();
    FUZZ_CHECK(tasks <= The->lesson.List(Address::Uslowie_L_0).Count());
    for (const ListAddress &list : {Address::Otgowori_2, Address::List_Un_4, Address::Wremena_0, Address::Wremena_1,
                                    Address::Wremena_2, Address::Wremena_4, Address::List_Ur_3})
        FUZZ_CHECK(The->store.List(list).Count() <= RowList::Max_Rows);
    return 0;
}
