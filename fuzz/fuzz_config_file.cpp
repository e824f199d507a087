// The player's start-up reading of the teacher's configuration file: any 600
// (or other) bytes as <base name>.VFG, read, checked and applied through all
// six records to the store of the lesson built into the program. Nothing may
// crash, and the store must stay within what the windows can hold.
#include "fuzz_check.h"
#include "lesson/config_file.h"
#include "lesson/content_store.h"
#include "lesson/lesson_limits.h"
#include "lesson/start_lesson.h"
#include "lesson/store_views.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

struct Program
{
    QTemporaryDir dir;
    ContentStore lesson; // as built into the program
    ContentStore store;  // what the windows read
    QString config_path;
};

QCoreApplication *App = nullptr;
Program *The = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    App = new QCoreApplication(*argc, *argv);
    The = new Program;
    QFile pack(QStringLiteral(":/lesson.pack"));
    QString error;
    if (!pack.open(QIODevice::ReadOnly) || !ContentStore::Unpack(pack.readAll(), &The->lesson, &error))
        qFatal("the built lesson cannot be read: %s", qPrintable(error));
    The->config_path = The->dir.filePath(Config_File_Name(Lesson_Base_Name(The->lesson)));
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
    const Lesson_Start start = Start_Lesson(The->store, Read_Config_File(The->config_path), 2, false);

    // The tasks kept never grow, the tasks offered are at most the lesson's,
    // and every list stays within a window's rows.
    const int tasks = The->store.List(Address::Uslowie_L_0).Count();
    FUZZ_CHECK(tasks <= The->lesson.List(Address::Uslowie_L_0).Count());
    FUZZ_CHECK(!start.tasks_offered || start.tasks_offered->rows.size() <= Max_Tasks);
    FUZZ_CHECK((start.config == Config_Outcome::Applied) == (start.Message() == 0));
    for (const ListAddress &list : {Address::Otgowori_2, Address::List_Un_4, Address::Wremena_0, Address::Wremena_1,
                                    Address::Wremena_2, Address::Wremena_4, Address::List_Ur_3})
        FUZZ_CHECK(The->store.List(list).Count() <= RowList::Max_Rows);
    return 0;
}
