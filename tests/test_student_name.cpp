// "Who wrote it" (flag 30): the student gives a name and a class at the
// start; they go into UCHENIK.TXT in the lesson folder, into the caption, and
// are kept for the next start. The answer files keep their names and bytes.
#include "window_fixture.h"
#include "file_helpers.h"

#include "app/student_prompt.h"
#include "lesson/answer_files.h"

#include <QLineEdit>
#include <QPushButton>

class TestStudentName : public QObject
{
    Q_OBJECT

private slots:
    void student_at_the_start_data()
    {
        QTest::addColumn<int>("flag_30");
        QTest::addColumn<int>("drive");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("lesson_file");
        QTest::newRow("off, as designed") << 0 << 2 << false << false;
        QTest::newRow("on, fixed disk") << 1 << 2 << true << true;
        QTest::newRow("on, removable disk") << 1 << 1 << true << true;
        // A CD-ROM or a network share takes no lesson files: the caption only.
        QTest::newRow("on, CD-ROM") << 1 << 4 << true << false;
        QTest::newRow("on, network") << 1 << 3 << true << false;
    }

    void student_at_the_start()
    {
        QFETCH(int, flag_30);
        QFETCH(int, drive);
        QFETCH(bool, asked);
        QFETCH(bool, lesson_file);
        LessonFixture f;
        f.platform.drive = drive;
        f.Write_Config([&](Config_Contents &c) { c.Flag_Setting(30) = qint16(flag_30); });
        Vedo &main = f.Start();
        const QString caption = main.windowTitle();
        const QString remembered = f.dir.filePath(QStringLiteral("account/UCHENIK.TXT"));
        QList<Student> offered;
        const auto ask = [&](const Student &r) {
            offered << r;
            return Student{QStringLiteral("  Мария\tИванова "), QStringLiteral("7б")};
        };
        const Student taken = Take_Student(f.store, f.dialogs, f.platform, main, ask, remembered);
        QCOMPARE(offered.size(), asked ? 1 : 0);
        const QString student_file = f.dir.filePath(QStringLiteral("UCHENIK.TXT"));
        QCOMPARE(QFileInfo::exists(student_file), lesson_file);
        if (!asked) {
            QCOMPARE(main.windowTitle(), caption);
            QVERIFY(!QFileInfo::exists(remembered));
            return;
        }
        QCOMPARE(offered.first(), Student());
        QCOMPARE(taken, (Student{QStringLiteral("Мария Иванова"), QStringLiteral("7б")}));
        QCOMPARE(main.windowTitle(), caption + QStringLiteral(" — Мария Иванова, 7б"));
        const QByteArray expected = Student_File_Content(taken, QStringLiteral("MINI"));
        if (lesson_file)
            QCOMPARE(Read(student_file), expected);
        QCOMPARE(Read(remembered), expected);
        QVERIFY(f.dialogs.asked.isEmpty());

        // The next start offers what was typed.
        offered.clear();
        Take_Student(f.store, f.dialogs, f.platform, main, ask, remembered);
        QCOMPARE(offered, (QList<Student>{taken}));
    }

    // The student file is rewritten only for another student: its time is
    // when this student started here, and lesson-collect marks older answers.
    void student_file_kept_for_the_same_student()
    {
        LessonFixture f;
        f.Write_Config([](Config_Contents &c) { c.Flag_Setting(30) = 1; });
        Vedo &main = f.Start();
        const QString path = f.dir.filePath(QStringLiteral("UCHENIK.TXT"));
        const QString remembered = f.dir.filePath(QStringLiteral("account/UCHENIK.TXT"));
        const QDateTime first(QDate(2026, 12, 10), QTime(8, 0));
        const auto start = [&](const QString &name) {
            Take_Student(f.store, f.dialogs, f.platform, main, [&](const Student &) { return Student{name, {}}; },
                         remembered);
        };
        const auto time = [&] { return QFileInfo(path).lastModified(); };
        start(QStringLiteral("Иван"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(first, QFileDevice::FileModificationTime));
        file.close();
        start(QStringLiteral("Иван"));
        QCOMPARE(time(), first);
        start(QStringLiteral("Петър"));
        QVERIFY(time() > first);
        QCOMPARE(Read(path), Student_File_Content({QStringLiteral("Петър"), {}}, QStringLiteral("MINI")));
    }

    // A link planted under the student file's name is not written through;
    // the student is told, and the lesson goes on.
    void student_file_refused()
    {
        LessonFixture f;
        f.Write_Config([](Config_Contents &c) { c.Flag_Setting(30) = 1; });
        const QString target = f.dir.filePath(QStringLiteral("elsewhere.txt"));
        QVERIFY(Write(target, "keep"));
        QVERIFY(QFile::link(target, f.dir.filePath(QStringLiteral("UCHENIK.TXT"))));
        Vedo &main = f.Start();
        Take_Student(f.store, f.dialogs, f.platform, main,
                     [](const Student &) { return Student{QStringLiteral("Иван"), QString()}; },
                     f.dir.filePath(QStringLiteral("account/UCHENIK.TXT")));
        QCOMPARE(Read(target), QByteArray("keep"));
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY2(f.dialogs.asked.first().text.contains(QStringLiteral("UCHENIK.TXT")), qPrintable(f.dialogs.asked.first().text));
        QVERIFY(main.windowTitle().endsWith(QStringLiteral(" — Иван")));
    }

    // The question needs a name, and keeps to the bounds.
    void dialog_needs_a_name()
    {
        StudentDialog dialog({QString(), QStringLiteral("7б")});
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("Student_Name"));
        auto *go = dialog.findChild<QPushButton *>();
        QVERIFY(!go->isEnabled());
        name->setText(QStringLiteral("   "));
        QVERIFY(!go->isEnabled());
        name->setText(QString(80, QChar(0x0430)));
        QVERIFY(go->isEnabled());
        QCOMPARE(dialog.Typed().name.size(), Student_Name_Length);
        dialog.show();
        dialog.reject(); // Escape does not skip it
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestStudentName)
#include "test_student_name.moc"
