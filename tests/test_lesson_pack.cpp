// The lesson packer as the build runs it: it writes the packed lesson whole,
// or says so and fails the build, leaving an older pack as it was.
#include "child_process.h"
#include "file_helpers.h"
#include "lesson/content_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exit_code = -1;
    QString err;
};

constexpr int No_Limit = -1;

// With a limit in bytes the packer runs on a "full disk": a write beyond the
// limit raises SIGXFSZ, which the packer itself must keep from ending it.
Run Pack(const QString &output, int file_size_limit = No_Limit, const QString &lesson = QStringLiteral(LESSON_FIXTURES "/mini"),
         const std::function<bool()> &prepare = {})
{
    std::function<bool()> limited = prepare;
    if (file_size_limit != No_Limit)
        limited = [file_size_limit] { return Lower_File_Size_Limit(rlim_t(file_size_limit)); };
    const Program_Run run = Run_Program(QStringLiteral(LESSON_PACK_PROGRAM), {lesson, output}, QDir::currentPath(), limited);
    if (!run.finished)
        qFatal("lesson-pack did not finish");
    return Run{run.exited ? run.code : -1, run.err};
}

const QFileDevice::Permissions Everyone_Reads = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
const QFileDevice::Permissions Read_Only = Everyone_Reads & ~QFileDevice::WriteOwner;

} // namespace

class TestLessonPack : public QObject
{
    Q_OBJECT

private slots:
    void full_disk_keeps_the_old_pack_data();
    void full_disk_keeps_the_old_pack();
    void output_link_is_followed();
    void faults_name_their_cause_data();
    void faults_name_their_cause();
};

void TestLessonPack::full_disk_keeps_the_old_pack_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("0-byte limit") << 0;
    QTest::newRow("512-byte limit") << 512;
    QTest::newRow("limit 512 bytes below the pack") << -512;
}

void TestLessonPack::full_disk_keeps_the_old_pack()
{
    QFETCH(int, limit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("lesson.pack"));

    const Run first = Pack(output);
    QCOMPARE(first.exit_code, 0);
    const QByteArray old = Read(output);
    ContentStore store;
    QString error;
    QVERIFY2(ContentStore::Unpack(old, &store, &error), qPrintable(error));
    if (limit < 0)
        limit = int(old.size() / 512 * 512) + limit;
    QVERIFY2(old.size() > limit, "the fixture's pack must be larger than the limit");

    // The older pack on disk differs from what the packer would write, so a
    // partial or empty replacement shows.
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(old.size() - 1) && file.write("!") == 1);
    file.close();
    const QByteArray marked = Read(output);

    const Run run = Pack(output, limit);
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.err.startsWith(output + QStringLiteral(": cannot write the packed lesson: "))
                 && run.err.contains(QStringLiteral("файлът е по-голям, отколкото дискът позволява")),
             qPrintable(run.err));
    QCOMPARE(Read(output), marked);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lesson.pack")});
}

void TestLessonPack::output_link_is_followed()
{
    // The output is the name the build (or the author) gave: a link there
    // is the author's own way to put the pack elsewhere.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("elsewhere.pack"));
    QVERIFY(Write(target, "old"));
    const QString output = dir.filePath(QStringLiteral("lesson.pack"));
    QVERIFY(QFile::link(target, output));
    const Run run = Pack(output);
    QVERIFY2(run.exit_code == 0, qPrintable(run.err));
    QVERIFY(QFileInfo(output).isSymLink());
    ContentStore store;
    QString error;
    QVERIFY2(ContentStore::Unpack(Read(target), &store, &error), qPrintable(error));
}

void TestLessonPack::faults_name_their_cause_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // with the lesson folder, the output and the missing folder put in
    QTest::newRow("unreadable pictures folder")
        << "pictures" << "LESSON/pictures: whole file: the folder cannot be read: Permission denied\n";
    QTest::newRow("output in a missing folder of a read-only folder")
        << "output" << "OUTPUT: cannot write the packed lesson: the folder MISSING cannot be made: Permission denied\n";
}

void TestLessonPack::faults_name_their_cause()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    // The packer runs as a user the permissions bind (root gives up root
    // for "nobody", who must reach the copied lesson).
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::setPermissions(dir.path(), Everyone_Reads));
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(QStringLiteral(LESSON_FIXTURES "/mini"), lesson));
    const QString pictures = QDir(lesson).filePath(QStringLiteral("pictures"));
    const QString read_only = dir.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkdir(read_only));
    QVERIFY(QFile::setPermissions(read_only, Read_Only));
    const QString missing = QDir(read_only).filePath(QStringLiteral("missing"));
    const QString output = fault == QLatin1String("output") ? QDir(missing).filePath(QStringLiteral("lesson.pack"))
                                                            : dir.filePath(QStringLiteral("lesson.pack"));
    if (fault == QLatin1String("pictures"))
        QVERIFY(QFile::setPermissions(pictures, QFileDevice::Permissions()));

    const Run run = Pack(output, No_Limit, lesson, As_Unprivileged);
    QVERIFY(QFile::setPermissions(pictures, Everyone_Reads));
    QCOMPARE(run.err, message.replace(QLatin1String("LESSON"), lesson).replace(QLatin1String("OUTPUT"), output)
                          .replace(QLatin1String("MISSING"), missing));
    QCOMPARE(run.exit_code, 1);
    QVERIFY(!QFileInfo::exists(output));
}

QTEST_GUILESS_MAIN(TestLessonPack)
#include "test_lesson_pack.moc"
