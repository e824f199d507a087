// The one save routine on real failing disks: a write that runs over the
// file-size limit of its process, targets that are not regular files, and a
// folder the writer may not write in. The old file must survive byte for byte.
#include "child_process.h"
#include "file_helpers.h"
#include "lesson/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Child_Result
{
    bool ran = false;     // false when the child could not set up its limits
    bool ok = false;      // Save_File's result
    QString error;
};

// Runs Save_File in a child process after `prepare` has changed that process
// only (a lower file-size limit, another user), and brings back the result.
Child_Result Save_In_Child(const std::function<bool()> &prepare, const QString &path, const QByteArray &bytes)
{
    const QStringList seen = Run_In_Child(prepare, [&] {
        const Save_Result result = Save_File(path, bytes);
        return QStringList{result.ok ? QStringLiteral("1") : QStringLiteral("0"), result.error};
    });
    Child_Result result;
    if (seen.size() != 2)
        return result;
    result.ran = true;
    result.ok = seen.at(0) == QLatin1String("1");
    result.error = seen.at(1);
    return result;
}

QByteArray Random_Bytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writes_exactly_the_bytes_data();
    void writes_exactly_the_bytes();
    void full_disk_keeps_the_old_file_data();
    void full_disk_keeps_the_old_file();
    void target_that_is_not_a_file_is_refused_data();
    void target_that_is_not_a_file_is_refused();
    void followed_link_gives_its_file_the_content();
    void missing_folder_is_named();
    void read_only_folder_keeps_the_old_file_data();
    void read_only_folder_keeps_the_old_file();
    void other_reasons_come_from_the_system();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSaveFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSaveFile::writes_exactly_the_bytes_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("new file") << QByteArray() << Random_Bytes(600, 1);
    QTest::newRow("longer than the old file") << Random_Bytes(100, 2) << Random_Bytes(199878, 3);
    QTest::newRow("shorter than the old file") << Random_Bytes(5000, 4) << QByteArray("\r\n");
    QTest::newRow("empty content") << Random_Bytes(100, 5) << QByteArray();
}

void TestSaveFile::writes_exactly_the_bytes()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("ABC_07.TXT"));
    if (!old.isEmpty())
        QVERIFY(Write(path, old));

    const Save_Result result = Save_File(path, bytes);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(Read(path), bytes);
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("ABC_07.TXT")});
}

void TestSaveFile::full_disk_keeps_the_old_file_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");
    // Content that stays in the write buffer until the flush: the case in
    // which commit() alone reported success and left an empty file.
    QTest::newRow("600 bytes over a 512-byte limit") << 512 << 600;
    QTest::newRow("600 bytes over a 0-byte limit") << 0 << 600;
    // Content written straight through: the lesson pack cut at 64 KiB.
    QTest::newRow("199878 bytes over a 65536-byte limit") << 65536 << 199878;
}

void TestSaveFile::full_disk_keeps_the_old_file()
{
    QFETCH(int, limit);
    QFETCH(int, size);
    const QString path = m_dir->filePath(QStringLiteral("OHM8.VFG"));
    const QByteArray old = Random_Bytes(300, 7);
    QVERIFY(Write(path, old));

    const Child_Result result = Save_In_Child([limit] { return File_Size_Limit(rlim_t(limit)); }, path, Random_Bytes(size, 8));
    QVERIFY(result.ran);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Файлът %1 не е записан: файлът е по-голям, отколкото дискът позволява.").arg(path));
    QCOMPARE(Read(path), old);
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("OHM8.VFG")});
}

void TestSaveFile::target_that_is_not_a_file_is_refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("follow");
    QTest::newRow("folder") << QStringLiteral("folder") << true;
    QTest::newRow("device") << QStringLiteral("device") << true;
    QTest::newRow("FIFO") << QStringLiteral("fifo") << true;
    // A name the program chose: a link there may lead anywhere.
    QTest::newRow("link to a file, not followed") << QStringLiteral("link to file") << false;
    QTest::newRow("dangling link, not followed") << QStringLiteral("dangling") << false;
    // A name the user gave: the link is followed, but only to a regular file.
    QTest::newRow("dangling link, followed") << QStringLiteral("dangling") << true;
    QTest::newRow("link to a folder, followed") << QStringLiteral("link to folder") << true;
}

void TestSaveFile::target_that_is_not_a_file_is_refused()
{
    QFETCH(QString, kind);
    QFETCH(bool, follow);
    const QString path = m_dir->filePath(QStringLiteral("ABC_07.TXT"));
    const QByteArray native = QFile::encodeName(path);
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(Write(path + QStringLiteral("/inside"), "kept"));
    } else if (kind == QLatin1String("device")) {
        // Only root can make a device node; a device elsewhere (/dev/null)
        // would be at risk if the check were ever broken.
        if (geteuid() != 0)
            QSKIP("making a device node needs root");
        QCOMPARE(mknod(native.constData(), S_IFCHR | 0644, makedev(1, 3)), 0);
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(native.constData(), 0644), 0);
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(elsewhere, path));
    } else if (kind == QLatin1String("link to file")) {
        QVERIFY(Write(elsewhere, "root:x:0:0"));
        QVERIFY(QFile::link(elsewhere, path));
    } else {
        QVERIFY(QDir().mkdir(elsewhere));
        QVERIFY(QFile::link(elsewhere, path));
    }
    const QStringList before = Entries(m_dir->path());
    struct stat old_stat {};
    QCOMPARE(lstat(native.constData(), &old_stat), 0);

    const Save_Result result = Save_File(path, "new content", follow ? Link_Target::Follow : Link_Target::Refuse);
    QVERIFY(!result.ok);
    QVERIFY(result.error.startsWith(QStringLiteral("Файлът %1 не е записан: ").arg(path)));

    struct stat new_stat {};
    QCOMPARE(lstat(native.constData(), &new_stat), 0);
    QCOMPARE(new_stat.st_mode, old_stat.st_mode);
    QCOMPARE(new_stat.st_ino, old_stat.st_ino);
    QCOMPARE(Entries(m_dir->path()), before);
    if (kind == QLatin1String("folder"))
        QCOMPARE(Read(path + QStringLiteral("/inside")), QByteArray("kept"));
    if (kind == QLatin1String("link to folder"))
        QVERIFY(Entries(elsewhere).isEmpty());
    if (kind == QLatin1String("link to file"))
        QCOMPARE(Read(elsewhere), QByteArray("root:x:0:0"));
}

void TestSaveFile::followed_link_gives_its_file_the_content()
{
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere.VFG"));
    QVERIFY(Write(elsewhere, Random_Bytes(700, 10)));
    const QString path = m_dir->filePath(QStringLiteral("OHM8.VFG"));
    QVERIFY(QFile::link(elsewhere, path));
    const QByteArray bytes = Random_Bytes(600, 11);
    const Save_Result result = Save_File(path, bytes, Link_Target::Follow);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(Read(elsewhere), bytes);
    QCOMPARE(Entries(m_dir->path()), (QStringList{QStringLiteral("OHM8.VFG"), QStringLiteral("elsewhere.VFG")}));
}

void TestSaveFile::missing_folder_is_named()
{
    // The first folder that is missing, even under one the writer may not
    // write in: it was never made, and the message says which.
    const QString read_only = m_dir->filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkdir(read_only));
    QVERIFY(QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString missing = read_only + QStringLiteral("/missing");
    const QString path = missing + QStringLiteral("/deeper/ABC_07.TXT");
    const Save_Result result = Save_File(path, "new content");
    QVERIFY(QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(result.error, QStringLiteral("Файлът %1 не е записан: папката %2 не съществува.").arg(path, missing));
    QVERIFY(!result.ok);
}

void TestSaveFile::read_only_folder_keeps_the_old_file_data()
{
    QTest::addColumn<bool>("file_writable");
    QTest::newRow("file and folder read-only") << false;
    // Writing such a file in place would not be atomic: a full disk halfway
    // would leave half a file. So the folder decides.
    QTest::newRow("file writable, folder read-only") << true;
}

void TestSaveFile::read_only_folder_keeps_the_old_file()
{
    QFETCH(bool, file_writable);
    // Root writes in any folder, so as root the child gives up root for the
    // unprivileged user "nobody" first; the folder then refuses it as it
    // refuses a student. The folder lies where that user may pass, so that
    // the folder's own permissions are the reason.
    const QString folder = Folder_Template_For_Unprivileged();
    if (folder.isEmpty())
        QSKIP(No_Folder_For_Unprivileged);
    QTemporaryDir dir(folder);
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ABC_07.TXT"));
    const QByteArray old = Random_Bytes(300, 9);
    QVERIFY(Write(path, old));
    if (file_writable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const Child_Result result = Save_In_Child(As_Unprivileged, path, "new content");
    if (!result.ran)
        QSKIP("the test runs as root and cannot give up root in a child process");
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Файлът %1 не е записан: няма права за запис на това място.").arg(path));
    QCOMPARE(Read(path), old);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("ABC_07.TXT")});
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner));
}

void TestSaveFile::other_reasons_come_from_the_system()
{
    // A reason without a text of its own is the system's text for it.
    const QString file = m_dir->filePath(QStringLiteral("file"));
    QVERIFY(Write(file, "x"));
    const QString path = file + QStringLiteral("/ABC_07.TXT");
    const Save_Result result = Save_File(path, "new content");
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Файлът %1 не е записан: %2.").arg(path, qt_error_string(ENOTDIR)));
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "test_save_file.moc"
