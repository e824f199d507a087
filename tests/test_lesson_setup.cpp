// The lesson-setup program as a teacher runs it: the file it writes for the
// built lesson, show and write back, and what it says when something is wrong.
#include "child_process.h"
#include "file_helpers.h"
#include "lesson/config_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

struct Run
{
    int exit_code = -1;
    QString out;
    QString err;
};

// No_Limit runs the tool as it is; a limit in bytes runs it on a "full disk":
// a write beyond it raises SIGXFSZ, which the tool itself must keep from
// ending it.
constexpr int No_Limit = -1;

// Runs the tool with `args` in `folder` and feeds `input` to its standard input. When a byte limit
// is given, it hands Run_Program a step that calls Lower_File_Size_Limit with that limit. A write
// past the limit then meets the "full disk" that the full_disk tests need.
Run Setup(const QStringList &args, const QString &folder, const QByteArray &input = QByteArray(), int file_size_limit = No_Limit)
{
    std::function<bool()> prepare;
    if (file_size_limit != No_Limit)
        prepare = [file_size_limit] { return Lower_File_Size_Limit(rlim_t(file_size_limit)); };
    const Program_Run run = Run_Program(QStringLiteral(LESSON_SETUP_PROGRAM), args, folder, prepare, input);
    // qFatal stops the whole test binary, not just the current test, because a run that never
    // finished leaves no exit code or output to compare.
    if (!run.finished)
        qFatal("lesson-setup did not finish");
    // A run that did not exit normally, such as one ended by SIGXFSZ, gets exit code -1. That way
    // a killed tool can never pass a comparison with 0 or 1.
    return Run{run.exited ? run.code : -1, run.out, run.err};
}

// Packs the lesson source `source` into `path`, as a teacher receives it;
// returns the number of its tasks.
int Pack(const QString &source, const QString &path)
{
    // The packer gets 60000 ms, one minute. A timeout or a non-zero exit is fatal, since every
    // later step needs the packed lesson.
    QProcess pack;
    pack.start(QStringLiteral(LESSON_PACK_PROGRAM), {source, path});
    if (!pack.waitForFinished(60000) || pack.exitCode() != 0)
        qFatal("%s does not pack: %s", qPrintable(source), pack.readAllStandardError().constData());
    // Only the standard output of the check run is used; its exit code is not compared. The task
    // count is read from that text.
    QProcess check;
    check.start(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--check"), path});
    check.waitForFinished(60000);
    // Takes the digits after "Задачи: ". For example, a check output "Задачи: 12" gives 12, which
    // the caller compares with Tasks_Kept and Tasks_Offered.
    const QRegularExpressionMatch tasks =
        QRegularExpression(QStringLiteral("Задачи: (\\d+)")).match(QString::fromUtf8(check.readAllStandardOutput()));
    if (!tasks.hasMatch())
        qFatal("lesson-pack --check names no tasks");
    return tasks.captured(1).toInt();
}

// Reads `path` and decodes it with From_Bytes. Any decode error stops the test binary with the
// file name and the error, so callers always get parsed contents.
Config_Contents Contents_Of(const QString &path)
{
    Config_Contents contents;
    QString error;
    if (!From_Bytes(Read(path), &contents, &error))
        qFatal("%s: %s", qPrintable(path), qPrintable(error));
    return contents;
}

} // namespace

// QTest calls init before every test function, so each test starts in a new empty temporary
// folder. That is why a test can list the folder and expect to find only the files it made itself.
class TestLessonSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void default_writes_the_built_lesson_file();
    void show_then_write_gives_the_same_bytes();
    void write_reports_the_line();
    void full_disk_keeps_the_old_file_data();
    void full_disk_keeps_the_old_file();
    void links_data();
    void links();
    void damaged_file_is_refused_data();
    void damaged_file_is_refused();
    void usage_data();
    void usage();
    void special_files_are_refused_data();
    void special_files_are_refused();
    void write_refuses_invalid_utf8_at_the_end();
    void write_warns_of_another_lesson();
    void named_lesson_is_set_up_data();
    void named_lesson_is_set_up();
    void lesson_found_in_the_folder();

private:
    // Each init replaces this pointer. The earlier QTemporaryDir is destroyed, and by Qt's default
    // it removes its folder and contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLessonSetup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Runs "default" with no lesson in the folder, so the built lesson is set up. It then decodes the
// single written file and checks the name, task counts, fixed flag values, version fields and an
// empty record.
void TestLessonSetup::default_writes_the_built_lesson_file()
{
    const Run run = Setup({QStringLiteral("default")}, m_dir->path());
    QCOMPARE(run.exit_code, 0);
    // QDir::Files lists files but not folders. Requiring exactly one entry proves that "default"
    // leaves nothing else behind, such as a temporary file.
    const QStringList written = QDir(m_dir->path()).entryList(QDir::Files);
    QCOMPARE(written.size(), 1);
    const QByteArray bytes = Read(m_dir->filePath(written.first()));

    Config_Contents c;
    QString error;
    QVERIFY2(From_Bytes(bytes, &c, &error), qPrintable(error));
    // The file is named after the lesson it configures.
    QCOMPARE(written.first(), Config_File_Name(c.Base_Name()));
    QVERIFY(c.Tasks_Kept() > 0);
    // In a fresh default, every kept task is also offered.
    QCOMPARE(c.Tasks_Offered(), c.Tasks_Kept());
    for (int k : {1, 10, 26, 27, 28, 33, 38})
        QCOMPARE(c.Flag_Setting(k), qint16(1));
    for (int k : {29, 30, 32, 39, 40})
        QCOMPARE(c.Flag_Setting(k), qint16(0));
    QVERIFY(c.Version_Hundredths() != 0);
    QVERIFY(c.Version_Day() != 0);
    QVERIFY(c.Reading_Factor(1) > 0);
    // Record 6 must equal a default-constructed Config_Record, so the default leaves that record
    // blank.
    QCOMPARE(c.Record(6), Config_Record{});
    // Whole-number factors only come near the author's reading times: the help
    // says so, and the run says by how much at most.
    QVERIFY2(run.out.contains(QRegularExpression(QStringLiteral("най-много \\d+ с\\."))), qPrintable(run.out));
    QVERIFY(Setup({QStringLiteral("help"), QStringLiteral("default")}, m_dir->path()).out.contains(QStringLiteral("приблизително")));
}

void TestLessonSetup::show_then_write_gives_the_same_bytes()
{
    // The fixed seed 11 gives the same bytes on every run, so a failure can be reproduced. Random
    // bytes reach values that no built file holds, so this checks that show prints every byte in a
    // form that write turns back into it.
    QRandomGenerator random(11);
    QByteArray bytes(Config_File_Size, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    QVERIFY(Write(m_dir->filePath(QStringLiteral("odd.VFG")), bytes));

    const Run show = Setup({QStringLiteral("show"), QStringLiteral("odd.VFG")}, m_dir->path());
    QCOMPARE(show.exit_code, 0);
    // Even on arbitrary content, show prints nothing on the error stream.
    QVERIFY(show.err.isEmpty());

    // Through a file, and through the standard input.
    QVERIFY(Write(m_dir->filePath(QStringLiteral("odd.txt")), show.out.toUtf8()));
    // The shown text is written back from a named file, and the result must match the original
    // byte for byte.
    QCOMPARE(Setup({QStringLiteral("write"), QStringLiteral("odd.txt"), QStringLiteral("a.VFG")}, m_dir->path()).exit_code, 0);
    QCOMPARE(Read(m_dir->filePath(QStringLiteral("a.VFG"))), bytes);
    // Here "-" makes write read the same text from standard input instead of from a file.
    QCOMPARE(Setup({QStringLiteral("write"), QStringLiteral("-"), QStringLiteral("b.VFG")}, m_dir->path(), show.out.toUtf8()).exit_code, 0);
    QCOMPARE(Read(m_dir->filePath(QStringLiteral("b.VFG"))), bytes);
}

void TestLessonSetup::write_reports_the_line()
{
    const QByteArray text = "урок = OHM8\nверсия = 100\nдата = сряда\n";
    QVERIFY(Write(m_dir->filePath(QStringLiteral("bad.txt")), text));
    // "old" is not a valid configuration. Only byte equality matters here, showing that a failed
    // write leaves the target untouched.
    QVERIFY(Write(m_dir->filePath(QStringLiteral("kept.VFG")), "old"));
    const Run run = Setup({QStringLiteral("write"), QStringLiteral("bad.txt"), QStringLiteral("kept.VFG")}, m_dir->path());
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("bad.txt:3: ")), qPrintable(run.err));
    // Exactly one newline on stderr means a single one-line message, with no extra lines.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(Read(m_dir->filePath(QStringLiteral("kept.VFG"))), QByteArray("old"));
}

void TestLessonSetup::full_disk_keeps_the_old_file_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("limit");
    // 600 bytes stay in the write buffer until the end: the case that once
    // left an empty file behind and said "Записан е".
    QTest::newRow("default, 512-byte limit") << QStringLiteral("default") << 512;
    // With a 0-byte limit, the very first byte written goes past the limit.
    QTest::newRow("default, 0-byte limit") << QStringLiteral("default") << 0;
    // The same 512-byte limit, but on the write command, which reaches the file through parsing
    // the text.
    QTest::newRow("write, 512-byte limit") << QStringLiteral("write") << 512;
}

void TestLessonSetup::full_disk_keeps_the_old_file()
{
    QFETCH(QString, command);
    QFETCH(int, limit);
    // The built lesson's file, as text, then replaced by an older content
    // that the failed write must leave alone.
    QCOMPARE(Setup({QStringLiteral("default")}, m_dir->path()).exit_code, 0);
    // Only one file exists at this point (the one "default" wrote), so entry 0 is its name.
    const QString name = QDir(m_dir->path()).entryList(QDir::Files).value(0);
    const Run show = Setup({QStringLiteral("show"), name}, m_dir->path());
    QCOMPARE(show.exit_code, 0);
    QVERIFY(Write(m_dir->filePath(QStringLiteral("nastr.txt")), show.out.toUtf8()));
    // A file of the right size filled with 'o' differs from anything the tool writes. If any of it
    // is overwritten, the final comparison fails.
    const QByteArray old(Config_File_Size, 'o');
    QVERIFY(Write(m_dir->filePath(name), old));

    // "default" takes no file names. "write" needs the text file and the target, here the built
    // file's own name.
    const QStringList args = command == QLatin1String("default")
                                 ? QStringList{command}
                                 : QStringList{command, QStringLiteral("nastr.txt"), name};
    const Run run = Setup(args, m_dir->path(), QByteArray(), limit);
    // The tool must report the failure with exit code 1 instead of being ended by SIGXFSZ. A
    // signal death would give -1 through Setup.
    QCOMPARE(run.exit_code, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("lesson-setup: Файлът ")) && run.err.contains(name)
                 && run.err.contains(QStringLiteral("не е записан: файлът е по-голям, отколкото дискът позволява.")),
             qPrintable(run.err));
    // The old bytes survive whole, so the tool must not truncate or replace the target before its
    // new content has been written in full.
    QCOMPARE(Read(m_dir->filePath(name)), old);
    // Two entries are expected: the config and nastr.txt. QDir::Hidden is included so that a
    // leftover temporary file with a dot-prefixed name would raise the count.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestLessonSetup::links_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("followed");
    // "default" names the file itself: a link planted under that name could
    // lead to any file the teacher (or root) may write.
    QTest::newRow("default: a link under the lesson's name is refused") << QStringLiteral("default") << false;
    // "write" writes where the teacher said, as any command does.
    QTest::newRow("write: the link the teacher named is followed") << QStringLiteral("write") << true;
}

void TestLessonSetup::links()
{
    QFETCH(QString, command);
    QFETCH(bool, followed);
    // The tool first writes the real built file, so its bytes and shown text can be kept before it
    // is replaced by a link.
    QCOMPARE(Setup({QStringLiteral("default")}, m_dir->path()).exit_code, 0);
    const QString name = QDir(m_dir->path()).entryList(QDir::Files).value(0);
    const QByteArray built = Read(m_dir->filePath(name));
    QVERIFY(Write(m_dir->filePath(QStringLiteral("nastr.txt")), Setup({QStringLiteral("show"), name}, m_dir->path()).out.toUtf8()));
    // The real file is removed so that a symbolic link can take its name, pointing at a file in
    // another folder.
    QVERIFY(QFile::remove(m_dir->filePath(name)));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));
    const QString target = QDir(elsewhere).filePath(QStringLiteral("passwd"));
    QVERIFY(Write(target, "root:x:0:0::/root:/bin/sh\n"));
    QVERIFY(QFile::link(target, m_dir->filePath(name)));

    const QStringList args = command == QLatin1String("default") ? QStringList{command}
                                                                 : QStringList{command, QStringLiteral("nastr.txt"), name};
    const Run run = Setup(args, m_dir->path());
    // In both cases the link itself stays a link: the tool never replaces it with a regular file.
    QVERIFY(QFileInfo(m_dir->filePath(name)).isSymLink());
    if (followed) {
        QVERIFY2(run.exit_code == 0, qPrintable(run.err));
        // When the link is followed, the target gets exactly the built bytes, restored from the
        // shown text.
        QCOMPARE(Read(target), built);
    } else {
        QCOMPARE(run.exit_code, 1);
        // The message gives the full path from m_dir->filePath, not the bare name that was passed,
        // and it ends with one newline.
        QCOMPARE(run.err, QStringLiteral("lesson-setup: Файлът %1 не е записан: на мястото на файла има символна връзка; "
                                         "програмата не пише през връзка, за да не промени друг файл.\n")
                              .arg(m_dir->filePath(name)));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(Read(target), QByteArray("root:x:0:0::/root:/bin/sh\n"));
    }
    // The other folder holds only passwd, so no temporary file was created beside the link's
    // target either.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("passwd")});
}

void TestLessonSetup::damaged_file_is_refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Each reason is the file's length as the message must quote it.
    QTest::newRow("599 bytes") << QByteArray(599, '\0') << QStringLiteral("599");
    QTest::newRow("601 bytes") << QByteArray(601, '\0') << QStringLiteral("601");
    // The spaces around 0 keep the check from matching a 0 inside another number. That makes the
    // empty file's size appear as a number of its own.
    QTest::newRow("empty") << QByteArray() << QStringLiteral(" 0 ");
}

void TestLessonSetup::damaged_file_is_refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(Write(m_dir->filePath(QStringLiteral("X.VFG")), bytes));
    const Run run = Setup({QStringLiteral("show"), QStringLiteral("X.VFG")}, m_dir->path());
    QCOMPARE(run.exit_code, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("X.VFG: ")) && run.err.contains(reason), qPrintable(run.err));

    // A file that does not exist is also refused with exit code 1 and a message that begins with
    // its name.
    const Run missing = Setup({QStringLiteral("show"), QStringLiteral("none.VFG")}, m_dir->path());
    QCOMPARE(missing.exit_code, 1);
    QVERIFY2(missing.err.startsWith(QStringLiteral("none.VFG: ")), qPrintable(missing.err));
}

void TestLessonSetup::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit_code");
    // The text that a successful help answer must print on stdout. Error rows leave it empty,
    // because only their stderr is checked.
    QTest::addColumn<QString>("usage_names");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("write");
    QTest::newRow("help") << QStringList{QStringLiteral("help")} << 0 << QStringLiteral("default");
    QTest::newRow("help show") << QStringList{QStringLiteral("help"), QStringLiteral("show")} << 0 << QStringLiteral("show [ФАЙЛ");
    QTest::newRow("write --help") << QStringList{QStringLiteral("write"), QStringLiteral("--help")} << 0 << QStringLiteral("write ТЕКСТ");
    QTest::newRow("default -h") << QStringList{QStringLiteral("default"), QStringLiteral("-h")} << 0 << QStringLiteral("default");
    // Usage mistakes end with exit code 2, which sets them apart from the exit code 1 of failed
    // work in the other tests.
    QTest::newRow("unknown command") << QStringList{QStringLiteral("erase")} << 2 << QString();
    QTest::newRow("help for no command") << QStringList{QStringLiteral("help"), QStringLiteral("erase")} << 2 << QString();
    QTest::newRow("show without file") << QStringList{QStringLiteral("show")} << 2 << QString();
    QTest::newRow("write with one file") << QStringList{QStringLiteral("write"), QStringLiteral("a.txt")} << 2 << QString();
    // "default" names its own file, so passing a file name to it is a usage error.
    QTest::newRow("default with a file") << QStringList{QStringLiteral("default"), QStringLiteral("X.VFG")} << 2 << QString();
}

void TestLessonSetup::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit_code);
    QFETCH(QString, usage_names);
    const Run run = Setup(args, m_dir->path());
    QCOMPARE(run.exit_code, exit_code);
    if (exit_code == 0) {
        QVERIFY2(run.out.contains(usage_names), qPrintable(run.out));
        QVERIFY(run.err.isEmpty());
    } else {
        QVERIFY(run.out.isEmpty());
        // A usage error prints a single line on stderr and nothing on stdout.
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    }
    // Nothing is written by a usage answer.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// A device or a FIFO reports a size of 0: only a regular file is read, and
// never more than the limit + 1 bytes (/dev/zero grew to 22 GB; a FIFO waited
// forever for a writer).
void TestLessonSetup::special_files_are_refused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // A kind that starts with '/' is used as the path itself. Other kinds build a file named
    // "input" in the temporary folder.
    QTest::newRow("show /dev/zero") << "show" << "/dev/zero" << "обикновен";
    QTest::newRow("show a link to /dev/zero") << "show" << "zero link" << "обикновен";
    QTest::newRow("show a FIFO") << "show" << "fifo" << "обикновен";
    QTest::newRow("show a folder") << "show" << "folder" << "обикновен";
    // 2 GiB is 2 << 30 = 2147483648 bytes. The message must state that exact size, taken from the
    // file's metadata, because the content is never read.
    QTest::newRow("show a 2 GiB file") << "show" << "2 GiB" << "файлът е 2147483648 байта";
    QTest::newRow("write from /dev/zero") << "write" << "/dev/zero" << "обикновен";
    QTest::newRow("write from a FIFO") << "write" << "fifo" << "обикновен";
    // The input is (1 << 20) + 1 = 1048577 bytes. The expected text 1048576 differs from that
    // size, so the message must name the limit itself.
    QTest::newRow("write a text of 1 MiB + 1 byte") << "write" << "large" << "1048576";
    QTest::newRow("write 1 MiB + 1 byte from the standard input") << "write" << "large stdin" << "1048576";
}

void TestLessonSetup::special_files_are_refused()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString file = m_dir->filePath(QStringLiteral("input"));
    QByteArray input;
    if (kind.startsWith(QLatin1Char('/')))
        file = kind;
    else if (kind == QLatin1String("zero link"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file));
    else if (kind == QLatin1String("2 GiB")) // sparse: nothing of it is written or read
        QVERIFY(Write(file, "x") && QFile(file).resize(qint64(2) << 30));
    else if (kind == QLatin1String("large"))
        QVERIFY(Write(file, QByteArray((1 << 20) + 1, '#')));
    else if (kind == QLatin1String("large stdin")) {
        input = QByteArray((1 << 20) + 1, '#');
        // "-" sends write to standard input, which gets the oversized input instead of a file.
        file = QStringLiteral("-");
    }
    QStringList args{command, file};
    // write needs a target. show gets only the file to read.
    if (command == QLatin1String("write"))
        args << QStringLiteral("out.VFG");
    const Run run = Setup(args, m_dir->path(), input);
    QCOMPARE(run.exit_code, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    // A refused read must not create the output file, not even an empty one.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("out.VFG"))));
}

// A lead byte alone at the very end was kept by the decoder for a next piece
// that never came, and the text was written without it.
void TestLessonSetup::write_refuses_invalid_utf8_at_the_end()
{
    // Every line before the last is complete, so the only error is the final \xD0. That byte
    // begins a two-byte UTF-8 sequence whose second byte never arrives.
    const QByteArray text = "урок = OHM8\nверсия = 100\nдата = 1\nпоследна задача = 3\nзадачи в списъка = 3\n# \xD0";
    const Run run = Setup({QStringLiteral("write"), QStringLiteral("-"), QStringLiteral("out.VFG")}, m_dir->path(), text);
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("UTF-8")), qPrintable(run.err));
    // Because the text is refused, out.VFG is never created.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("out.VFG"))));
}

// The built lesson's program refuses a file with another name (message 1): it is
// written, since it may be meant for another lesson, but the teacher is told.
void TestLessonSetup::write_warns_of_another_lesson()
{
    QCOMPARE(Setup({QStringLiteral("default")}, m_dir->path()).exit_code, 0);
    const QString built = QDir(m_dir->path()).entryList(QDir::Files).value(0);
    const Run shown = Setup({QStringLiteral("show"), built}, m_dir->path());
    QCOMPARE(shown.exit_code, 0);
    // chopped(4) drops the four-character ".VFG" extension from the file name, leaving the lesson
    // name that the shown text quotes.
    const QString lesson = built.chopped(4);

    const Run same = Setup({QStringLiteral("write"), QStringLiteral("-"), QStringLiteral("same.VFG")}, m_dir->path(),
                           shown.out.toUtf8());
    QCOMPARE(same.exit_code, 0);
    // Writing the unchanged shown text under another file name gives no warning at all.
    QVERIFY2(same.err.isEmpty(), qPrintable(same.err));

    QString other = shown.out;
    // Appends X to the quoted lesson name in the shown text. The written file then names a lesson
    // other than the built one.
    other.replace(QStringLiteral("урок = \"%1\"").arg(lesson), QStringLiteral("урок = \"%1X\"").arg(lesson));
    // Checks that the replacement actually happened, so the warning check cannot pass on unchanged
    // text.
    QVERIFY(other != shown.out);
    const Run warned = Setup({QStringLiteral("write"), QStringLiteral("-"), QStringLiteral("other.VFG")}, m_dir->path(),
                             other.toUtf8());
    QCOMPARE(warned.exit_code, 0);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("other.VFG"))));
    QCOMPARE(warned.err.count(QLatin1Char('\n')), 1);
    // The one-line warning quotes both names: the written lesson with its X, and the built lesson
    // inside „“.
    QVERIFY2(warned.err.contains(lesson + QLatin1Char('X')) && warned.err.contains(QStringLiteral("„%1“").arg(lesson)),
             qPrintable(warned.err));

    // A value the player would take for damage is written, with a warning.
    QString damaged = shown.out;
    // Sets the last used task to 999, a value the warning must repeat. The file is still written,
    // with exit code 0.
    damaged.replace(QRegularExpression(QStringLiteral("последна задача = \\d+")), QStringLiteral("последна задача = 999"));
    QVERIFY(damaged != shown.out);
    const Run implausible = Setup({QStringLiteral("write"), QStringLiteral("-"), QStringLiteral("damaged.VFG")},
                                  m_dir->path(), damaged.toUtf8());
    QCOMPARE(implausible.exit_code, 0);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("damaged.VFG"))));
    QVERIFY2(implausible.err.contains(QStringLiteral("за повреден")) && implausible.err.contains(QStringLiteral("последна използвана задача: 999")),
             qPrintable(implausible.err));
}

// Any lesson file is set up by its own base name and tasks: its file goes
// beside it, where the player reads the teacher's file, and a configuration
// of another lesson is refused with both names, neither shown nor written.
void TestLessonSetup::named_lesson_is_set_up_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("base_name");
    QTest::newRow("power7") << QStringLiteral(LESSON_PROJECT_LESSONS "/power7") << QStringLiteral("POWER7");
    QTest::newRow("the fixture") << QStringLiteral(LESSON_FIXTURES "/mini") << QStringLiteral("MINI");
}

void TestLessonSetup::named_lesson_is_set_up()
{
    QFETCH(QString, source);
    QFETCH(QString, base_name);
    // The lesson is packed into a subfolder, while the tool runs from the temporary folder with a
    // relative --lesson path.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("class")));
    const QString lesson = QStringLiteral("class/урок.lesson");
    const int tasks = Pack(source, m_dir->filePath(lesson));
    // The configuration is expected beside the lesson file, in class/, named after the lesson's
    // base name.
    const QString config = m_dir->filePath(QStringLiteral("class/%1.VFG").arg(base_name));

    const Run made = Setup({QStringLiteral("--lesson"), lesson, QStringLiteral("default")}, m_dir->path());
    QVERIFY2(made.exit_code == 0, qPrintable(made.err));
    // Nothing is written into the working folder. QDir::Files does not list the class folder
    // itself.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    const Config_Contents c = Contents_Of(config);
    QCOMPARE(c.Base_Name(), base_name);
    QCOMPARE(c.Tasks_Kept(), tasks);
    QCOMPARE(c.Tasks_Offered(), tasks);

    const Run shown = Setup({QStringLiteral("--lesson"), lesson, QStringLiteral("show")}, m_dir->path());
    QVERIFY2(shown.exit_code == 0, qPrintable(shown.err));
    QVERIFY2(shown.out.contains(QStringLiteral("урок = \"%1\"").arg(base_name)), qPrintable(shown.out));
    QString fewer = shown.out;
    // Offers only 1 task. With "-" and no target, write stores the result in the lesson's own
    // configuration.
    fewer.replace(QRegularExpression(QStringLiteral("задачи в списъка = \\d+")), QStringLiteral("задачи в списъка = 1"));
    const Run written = Setup({QStringLiteral("--lesson"), lesson, QStringLiteral("write"), QStringLiteral("-")},
                              m_dir->path(), fewer.toUtf8());
    QVERIFY2(written.exit_code == 0 && written.err.isEmpty(), qPrintable(written.err));
    QCOMPARE(Contents_Of(config).Tasks_Offered(), 1);

    // The built-in lesson's file, offered for this one.
    QCOMPARE(Setup({QStringLiteral("default")}, m_dir->path()).exit_code, 0);
    const QString built_in = QDir(m_dir->path()).entryList(QDir::Files).value(0);
    const QString built_in_name = built_in.chopped(4);
    // The names must differ, or the refusals below would test nothing.
    QVERIFY(built_in_name != base_name);
    const QByteArray before = Read(config);
    const Run refused_show = Setup({QStringLiteral("--lesson"), lesson, QStringLiteral("show"), built_in}, m_dir->path());
    const QString other_text = Setup({QStringLiteral("show"), built_in}, m_dir->path()).out;
    const Run refused_write = Setup({QStringLiteral("--lesson"), lesson, QStringLiteral("write"), QStringLiteral("-")},
                                    m_dir->path(), other_text.toUtf8());
    // show and write are refused in the same way: exit code 1, no stdout, and both names quoted in
    // „“ on stderr.
    for (const Run &refused : {refused_show, refused_write}) {
        QCOMPARE(refused.exit_code, 1);
        QVERIFY(refused.out.isEmpty());
        QVERIFY2(refused.err.contains(QStringLiteral("„%1“").arg(built_in_name))
                     && refused.err.contains(QStringLiteral("„%1“").arg(base_name)),
                 qPrintable(refused.err));
    }
    // Neither refusal changed the lesson's configuration, byte for byte.
    QCOMPARE(Read(config), before);
}

// Started in a folder, the tool sets up the lesson file it finds there; of
// several it takes none and asks for one.
void TestLessonSetup::lesson_found_in_the_folder()
{
    // With exactly one lesson file in the folder, "default" without --lesson sets that lesson up.
    Pack(QStringLiteral(LESSON_FIXTURES "/mini"), m_dir->filePath(QStringLiteral("mini.lesson")));
    const Run made = Setup({QStringLiteral("default")}, m_dir->path());
    QVERIFY2(made.exit_code == 0, qPrintable(made.err));
    QCOMPARE(Contents_Of(m_dir->filePath(QStringLiteral("MINI.VFG"))).Base_Name(), QStringLiteral("MINI"));

    // A copy gives a second lesson file. The tool then refuses to choose, listing both names in
    // this order and pointing to --lesson.
    QVERIFY(QFile::copy(m_dir->filePath(QStringLiteral("mini.lesson")), m_dir->filePath(QStringLiteral("other.lesson"))));
    const Run several = Setup({QStringLiteral("default")}, m_dir->path());
    QCOMPARE(several.exit_code, 1);
    QVERIFY2(several.err.contains(QStringLiteral("mini.lesson, other.lesson")) && several.err.contains(QStringLiteral("--lesson")),
             qPrintable(several.err));
    // A file named on the command line needs no lesson to be shown or written.
    const Run shown = Setup({QStringLiteral("show"), QStringLiteral("MINI.VFG")}, m_dir->path());
    QCOMPARE(shown.exit_code, 0);
    // With two lesson files present, a named file is still shown and written back unchanged.
    QCOMPARE(Setup({QStringLiteral("write"), QStringLiteral("-"), QStringLiteral("copy.VFG")}, m_dir->path(), shown.out.toUtf8()).exit_code, 0);
    QCOMPARE(Read(m_dir->filePath(QStringLiteral("copy.VFG"))), Read(m_dir->filePath(QStringLiteral("MINI.VFG"))));
}

// Qt's GUI-less main runs all the private slots in declaration order, using only a core
// application.
QTEST_GUILESS_MAIN(TestLessonSetup)
#include "test_lesson_setup.moc"
