// The lesson packer as the build runs it: it writes the packed lesson whole,
// or says so and fails the build, leaving an older pack as it was.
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

// With a limit in bytes (a multiple of 512) the packer runs on a "full disk":
// a write beyond the limit fails with "file too large".
Run Pack(const QString &output, int file_size_limit = No_Limit)
{
    const QStringList args{QStringLiteral(LESSON_FIXTURES "/mini"), output};
    QProcess process;
    if (file_size_limit == No_Limit)
        process.start(QStringLiteral(LESSON_PACK_PROGRAM), args);
    else
        process.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"),
                                                        QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(file_size_limit / 512),
                                                        QStringLiteral(LESSON_PACK_PROGRAM)} + args);
    if (!process.waitForFinished(30000))
        qFatal("lesson-pack did not finish");
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestLessonPack : public QObject
{
    Q_OBJECT

private slots:
    void full_disk_keeps_the_old_pack_data();
    void full_disk_keeps_the_old_pack();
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

QTEST_GUILESS_MAIN(TestLessonPack)
#include "test_lesson_pack.moc"
