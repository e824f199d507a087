// The lesson's folder under the user's documents: made when missing, the
// user's own link to "Електронен урок" followed, a link in the lesson's own
// place refused with its reason.
#include "platform/user_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The six states the lesson's place can be in before Make_User_Lesson_Folder runs; each row of
// made_or_refused_data picks one, and made_or_refused builds it on disk first.
enum class Place { Missing, Folder, Lessons_Linked_Elsewhere, Lesson_Folder_Linked, Dangling_Link, File };

} // namespace

// Registers Place as a metatype, so that QTest::addColumn<Place> and QFETCH can carry it through
// the data table.
Q_DECLARE_METATYPE(Place)

class TestUserFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home{QDir::currentPath() + QStringLiteral("/home-XXXXXX")};

private slots:
    // HOME and XDG_CONFIG_HOME are pointed into m_home before any slot asks for the documents
    // location, so every folder made here lands in the temporary directory and goes away with it.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // A fresh account: its documents are "Documents" in its home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    }

    // A row with an empty error expects the lesson's path and no reason; any other row expects an
    // empty result and a reason that contains the given text.
    void made_or_refused_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing: made") << Place::Missing << QString();
        QTest::newRow("a folder already there") << Place::Folder << QString();
        QTest::newRow("the lessons kept on another disk") << Place::Lessons_Linked_Elsewhere << QString();
        QTest::newRow("the lesson's folder a link") << Place::Lesson_Folder_Linked << QStringLiteral("е символна връзка");
        QTest::newRow("a dangling link") << Place::Dangling_Link << QStringLiteral("е символна връзка");
        QTest::newRow("a file in its place") << Place::File << QStringLiteral("има файл");
    }
    void made_or_refused()
    {
        QFETCH(Place, place);
        QFETCH(QString, error);
        const QDir home(m_home.path());
        // The rows share m_home, so each row starts from an empty "Documents" and "elsewhere"; a
        // link or file left by an earlier row would change this row's outcome.
        QDir(home.filePath(QStringLiteral("Documents"))).removeRecursively();
        QDir(home.filePath(QStringLiteral("elsewhere"))).removeRecursively();
        QVERIFY(home.mkpath(QStringLiteral("Documents")));
        QVERIFY(home.mkpath(QStringLiteral("elsewhere")));
        const QString lessons = home.filePath(QStringLiteral("Documents/Електронен урок"));
        const QString lesson = lessons + QStringLiteral("/MINI");
        const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
        switch (place) {
        case Place::Missing: break;
        case Place::Folder: QVERIFY(QDir().mkpath(lesson)); break;
        // Here "Електронен урок" itself is the link, so MINI is made through it and must show up
        // under elsewhere, as checked below.
        case Place::Lessons_Linked_Elsewhere: QVERIFY(QFile::link(elsewhere, lessons)); break;
        case Place::Lesson_Folder_Linked:
            QVERIFY(QDir().mkpath(lessons));
            QVERIFY(QFile::link(elsewhere, lesson));
            break;
        case Place::Dangling_Link:
            QVERIFY(QDir().mkpath(lessons));
            // The target does not exist, so the link leads nowhere; it must still be refused as a
            // link, not followed and not replaced.
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/gone"), lesson));
            break;
        case Place::File: {
            QVERIFY(QDir().mkpath(lessons));
            QFile file(lesson);
            QVERIFY(file.open(QIODevice::WriteOnly));
            break;
        }
        }
        QString reason;
        // reason is filled only on refusal; the success branch checks that it stays empty.
        const QString folder = Make_User_Lesson_Folder(QStringLiteral("MINI"), &reason);
        if (error.isEmpty()) {
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
            QCOMPARE(folder, lesson);
            QVERIFY(QFileInfo(lesson).isDir());
            if (place == Place::Lessons_Linked_Elsewhere)
                QVERIFY(QFileInfo(elsewhere + QStringLiteral("/MINI")).isDir());
        } else {
            QVERIFY(folder.isEmpty());
            QVERIFY2(reason.contains(error), qPrintable(reason));
            // Nothing was made where the link leads.
            QVERIFY(QDir(elsewhere).isEmpty());
        }
    }
};

// QTEST_GUILESS_MAIN gives a QCoreApplication, which is enough here because only the file system
// is touched.
QTEST_GUILESS_MAIN(TestUserFolder)
#include "test_user_folder.moc"
