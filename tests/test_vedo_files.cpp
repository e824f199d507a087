// What the windows write to the lesson folder: the answer files of the "Запис"
// items and the exit report of "Изход", read back byte for byte, and what the
// student is told when a file cannot be written or loses characters.
#include "child_process.h"
#include "file_helpers.h"
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "lesson/save_file.h"
#include "lesson/store_views.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QStringEncoder>


namespace {

// Every expected file content is compared as Windows-1251 bytes. Without that encoder no
// comparison would mean anything, so the run stops at once.
QByteArray Cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid())
        qFatal("no Windows-1251 encoder");
    return encoder.encode(text);
}

// The names in the lesson folder, in code order.
QStringList Entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a stray temporary or hidden file left by a save
    // shows up; the sort makes comparisons independent of directory order.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The task selection as the selection handler leaves it, without running it:
// the fields are then filled by the test itself.
// Shows the task of `row` as a selection does (every question answered Yes);
// row -1 leaves no task on show.
void Select_Task_Row(LessonFixture &f, Vedo_n &n, int row)
{
    // The Yes answers are queued for the questions that selecting a row may ask. Afterwards the
    // queue and the record are both cleared, so a test counts only the dialogs that its own
    // actions cause.
    f.dialogs.answers = {true, true};
    List_Un(&n, 1)->Select_Row(row);
    f.dialogs.answers.clear();
    f.dialogs.asked.clear();
}

// The field indices are 2 for the condition, 0 for the typed answer and 3 for the solution on
// show.
void Fill_Fields(Vedo_n &n, const QString &condition, const QString &answer, const QString &solution)
{
    Text_Un(&n, 2)->Set_Text(condition);
    Text_Un(&n, 0)->Set_Text(answer);
    Text_Un(&n, 3)->Set_Text(solution);
}

// Read and execute for everyone, write for no one: the folder can be listed and entered, but no
// file in it can be made or replaced. Own_Folder gives write back to the owner so the temporary
// folder can be removed.
const QFileDevice::Permissions Read_Only_Folder = QFileDevice::ReadOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
const QFileDevice::Permissions Own_Folder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// A condition as the task display shows it: it begins with a line break.
const QString Two_Row_Condition = QStringLiteral("\r\nПо проводник тече ток 2 A.\r\nНамерете заряда за 5 s.");
// It is typed with "\n"; the saved files, and the field read back afterwards, hold "\r\n" instead.
const QString Typed_Answer = QStringLiteral("q = I.t\nq = 10 C");
const QString Author_Solution = QStringLiteral("\r\nq = I.t = 2 A . 5 s = 10 C");

// The process as the player's start-up leaves it, on a disk that is full
// after `limit` bytes.
bool Player_Under_File_Size_Limit(rlim_t limit)
{
    // The file-size signal is dealt with before the limit is lowered, so a write past the limit
    // fails with an error instead of ending the process. The result is that of
    // Lower_File_Size_Limit, so the child can report whether the limit took effect.
    Ignore_File_Size_Signal();
    return Lower_File_Size_Limit(limit);
}

} // namespace

// Each *_data slot fills the table for the slot of the same name; the slots are defined below.
class TestVedoFiles : public QObject
{
    Q_OBJECT

private slots:
    void each_item_writes_its_file_data();
    void each_item_writes_its_file();
    void failed_save_keeps_the_answer_data();
    void failed_save_keeps_the_answer();
    void failed_solution_save_says_the_solution_stays();
    void no_task_on_show_names_no_file_data();
    void no_task_on_show_names_no_file();
    void replaced_characters_are_reported();
    void exit_answered_no_keeps_the_lesson();
    void exit_report_data();
    void exit_report();
    void unwritable_report_still_ends_the_program_data();
    void unwritable_report_still_ends_the_program();
};

void TestVedoFiles::each_item_writes_its_file_data()
{
    QTest::addColumn<int>("earlier_item"); // saved first, for the same task; 0: none
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("row");          // the selected row of the task list
    QTest::addColumn<QString>("solution"); // as shown in Text_Un(3)
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");

    // The answer as it is expected in the file and in the field: Typed_Answer's "\n" has become
    // "\r\n".
    const QString answer_crlf = QStringLiteral("q = I.t\r\nq = 10 C");
    // Row 1 of the list is task 2, hence MINI_02.TXT. The condition keeps its leading "\r\n",
    // which makes the empty line, and no line break comes between its last row and "Представено
    // решение:".
    QTest::newRow("item 1: heading, empty line, two condition rows, answer")
        << 0 << 1 << 1 << Author_Solution << QStringLiteral("MINI_02.TXT")
        << QStringLiteral("Условие на задачата:\r\n\r\nПо проводник тече ток 2 A.\r\n"
                          "Намерете заряда за 5 s.Представено решение:\r\n")
            + answer_crlf;
    // Row 2 is task 3. Item 1 has already written MINI_03.TXT for that task, and item 2 then
    // replaces it with the answer alone.
    QTest::newRow("item 2 after item 1 of the same task: the answer alone")
        << 1 << 2 << 2 << Author_Solution << QStringLiteral("MINI_03.TXT") << answer_crlf;
    QTest::newRow("item 3: the solution as shown")
        << 0 << 3 << 0 << Author_Solution << QStringLiteral("MINI_01.TXT")
        << QStringLiteral("\r\nq = I.t = 2 A . 5 s = 10 C");
    // Item 2 first writes MINI_01.TXT for task 1, and item 3 with no solution on show then leaves
    // it empty, so a later save replaces the file as a whole.
    QTest::newRow("item 3 before any solution: an empty file")
        << 2 << 3 << 0 << QString() << QStringLiteral("MINI_01.TXT") << QString();
}

void TestVedoFiles::each_item_writes_its_file()
{
    QFETCH(int, earlier_item);
    QFETCH(int, item);
    QFETCH(int, row);
    QFETCH(QString, solution);
    QFETCH(QString, file);
    QFETCH(QString, content);

    LessonFixture f;
    f.Write_Config();
    f.Start();
    Vedo_n &n = f.Tasks();
    Select_Task_Row(f, n, row);
    Fill_Fields(n, Two_Row_Condition, Typed_Answer, solution);
    // The store holds a different answer for task 2, so the checks at the end prove that saving
    // reads the field, not the store, and writes nothing back to the store.
    Set_Task_Answer(f.store, 2, QStringLiteral("stored earlier"));
    if (earlier_item)
        Action(&n, QStringLiteral("mnu_ZapReshen"), earlier_item)->trigger();
    Action(&n, QStringLiteral("mnu_ZapReshen"), item)->trigger();

    // Only the configuration and one file remain: an earlier item on the same task wrote the same
    // name, and no temporary file is left behind.
    QCOMPARE(Entries(f.dir.path()), (QStringList{QStringLiteral("MINI.VFG"), file}));
    QCOMPARE(Read(f.dir.filePath(file)), Cp1251(content));
    // Saving tells nothing and changes nothing: not the fields, not the store.
    QVERIFY(f.dialogs.asked.isEmpty());
    QCOMPARE(Text_Un(&n, 0)->Text(), QStringLiteral("q = I.t\r\nq = 10 C"));
    QCOMPARE(Task_Answer(f.store, 2), QStringLiteral("stored earlier"));
}

void TestVedoFiles::failed_save_keeps_the_answer_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder of that name") << "folder" << "на това място има нещо, което не е обикновен файл";
    QTest::newRow("full disk (file-size limit)") << "limit" << "файлът е по-голям, отколкото дискът позволява";
    QTest::newRow("read-only folder") << "read-only" << "няма права за запис на това място";
    QTest::newRow("a link to a file outside the lesson folder")
        << "link" << "на мястото на файла има символна връзка; програмата не пише през връзка, за да не промени друг файл";
}


// Whatever the obstacle, the result must be the same: the typed answer still in the field, one
// Stop box with OK that names the path and the reason, the old file content untouched, and no
// extra entry in the folder.
void TestVedoFiles::failed_save_keeps_the_answer()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);

    // As root, the read-only folder refuses the user "nobody", whose way to
    // it must be open so that the folder's own permissions are the reason.
    QString folder;
    if (obstacle == QLatin1String("read-only")) {
        // An empty template means that no folder the unprivileged user can reach was found, so the
        // row is skipped.
        folder = Folder_Template_For_Unprivileged();
        if (folder.isEmpty())
            QSKIP(No_Folder_For_Unprivileged);
    }
    LessonFixture f(QStringLiteral("mini"), folder);
    f.Write_Config();
    f.Start();
    Vedo_n &n = f.Tasks();
    Select_Task_Row(f, n, 1);
    Fill_Fields(n, Two_Row_Condition, Typed_Answer, Author_Solution);
    const QString path = f.dir.filePath(QStringLiteral("MINI_02.TXT"));
    // The old content is longer than the 4-byte limit. That it reads back whole afterwards proves
    // the file was not cut before the write failed.
    const QByteArray old = "an earlier answer of task 2, longer than the limit";
    QTemporaryDir elsewhere;

    // What the student is shown and what stays in the program, as lines.
    const auto save = [&] {
        Action(&n, QStringLiteral("mnu_ZapReshen_2"))->trigger();
        QStringList seen{Text_Un(&n, 0)->Text(), QString::number(f.dialogs.asked.size())};
        for (const MessageBox_Request &request : f.dialogs.asked)
            seen << request.title << request.text
                 << QString::number(int(request.icon == MessageBox_Request::Icon::Stop))
                 << QString::number(int(request.buttons == MessageBox_Request::Buttons::Ok));
        return seen;
    };
    QStringList seen;
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("MINI_02.TXT")));
        seen = save();
    } else if (obstacle == QLatin1String("limit")) {
        QVERIFY(Write(path, old));
        // The lowered limit is set in a child process, so it never applies to the test process.
        seen = Run_In_Child([] { return Player_Under_File_Size_Limit(4); }, save);
        QVERIFY(!seen.isEmpty());
    } else if (obstacle == QLatin1String("link")) {
        // The link leads to a file in another temporary directory. The save must not write through
        // it, so that file keeps the old content.
        QVERIFY(Write(elsewhere.filePath(QStringLiteral("passwd")), old));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("passwd")), path));
        seen = save();
    } else {
        QVERIFY(Write(path, old));
        // The folder is made read-only only for the child's save and is given back before any
        // check, so that the fixture can clean up even when the row is skipped.
        QVERIFY(QFile::setPermissions(f.dir.path(), Read_Only_Folder));
        seen = Run_In_Child(As_Unprivileged, save);
        QVERIFY(QFile::setPermissions(f.dir.path(), Own_Folder));
        if (seen.isEmpty())
            QSKIP("the test runs as root and cannot give up root in a child process");
    }

    const QStringList expected{QStringLiteral("q = I.t\r\nq = 10 C"), QStringLiteral("1"), QStringLiteral("Електронен урок"),
                               QStringLiteral("Файлът %1 не е записан: %2.\r\nВъведеният текст остава в програмата.")
                                   .arg(path, reason),
                               QStringLiteral("1"), QStringLiteral("1")};
    QCOMPARE(seen, expected);
    // For the link row, Read(path) follows the link, so reading back the old bytes proves the file
    // outside the lesson folder was left alone.
    if (obstacle == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(Read(path), old);
    QCOMPARE(Entries(f.dir.path()), (QStringList{QStringLiteral("MINI.VFG"), QStringLiteral("MINI_02.TXT")}));
}

// "Решение на автора" that cannot be written names what stays: the
// solution on show, not a typed text.
void TestVedoFiles::failed_solution_save_says_the_solution_stays()
{
    LessonFixture f;
    f.Write_Config();
    f.Start();
    Vedo_n &n = f.Tasks();
    Select_Task_Row(f, n, 0);
    Fill_Fields(n, Two_Row_Condition, Typed_Answer, Author_Solution);
    // Row 0 is task 1, and a directory named MINI_01.TXT blocks the file of item 3.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("MINI_01.TXT")));
    Action(&n, QStringLiteral("mnu_ZapReshen_3"))->trigger();
    QCOMPARE(f.dialogs.asked.size(), 1);
    QVERIFY(f.dialogs.asked[0].text.endsWith(QStringLiteral("\r\nРешението на автора остава в програмата.")));
}

// A damaged configuration can offer no tasks (-1 or 0 in its offered
// count): with no task on show, no save may name a task.
void TestVedoFiles::no_task_on_show_names_no_file_data()
{
    QTest::addColumn<int>("offered");
    QTest::newRow("-1 tasks offered") << -1;
    QTest::newRow("no task offered") << 0;
}

void TestVedoFiles::no_task_on_show_names_no_file()
{
    QFETCH(int, offered);
    LessonFixture f;
    f.Write_Config([&](Config_Contents &c) {
        // Kept and offered are set to the same count, so the configuration offers no task at all.
        c.Tasks_Kept() = qint16(offered);
        c.Tasks_Offered() = qint16(offered);
    });
    f.Start();
    Action(&f.owner->Main_Window(), QStringLiteral("mnu_Wyprosi"))->trigger();
    Vedo_n &n = f.Tasks();
    f.dialogs.asked.clear();
    Text_Un(&n, 0)->Set_Text(Typed_Answer);
    // All three items are tried. None may write a file, and each message shown must say that no
    // task is on show.
    for (int k = 1; k <= 3; ++k)
        Action(&n, QStringLiteral("mnu_ZapReshen"), k)->trigger();
    QCOMPARE(Entries(f.dir.path()), QStringList{QStringLiteral("MINI.VFG")});
    for (const MessageBox_Request &request : f.dialogs.asked)
        QVERIFY(request.text.startsWith(QStringLiteral("Няма задача на екрана")));
}

void TestVedoFiles::replaced_characters_are_reported()
{
    LessonFixture f;
    f.Write_Config();
    f.Start();
    Vedo_n &n = f.Tasks();
    Select_Task_Row(f, n, 2);
    // √, ≈, é and the emoji are not in Windows-1251. In the file each occurrence becomes one "?",
    // the emoji included, which gives "?2 ? 1,41; caf? ? ?".
    const QString answer = QStringLiteral("√2 ≈ 1,41; café 😀 √");
    Fill_Fields(n, Two_Row_Condition, answer, Author_Solution);
    Action(&n, QStringLiteral("mnu_ZapReshen_2"))->trigger();

    // The file is written, with "?" for each character the code page lacks.
    QCOMPARE(Read(f.dir.filePath(QStringLiteral("MINI_03.TXT"))), Cp1251(QStringLiteral("?2 ? 1,41; caf? ? ?")));
    // The field keeps every original character; only the file loses them.
    QCOMPARE(Text_Un(&n, 0)->Text(), answer);
    QCOMPARE(f.dialogs.asked.size(), 1);
    const MessageBox_Request &told = f.dialogs.asked.first();
    QCOMPARE(told.title, QStringLiteral("Електронен урок"));
    // No icon: the message informs the student, unlike the Stop box of a failed save.
    QCOMPARE(told.icon, MessageBox_Request::Icon::None);
    QVERIFY2(told.text.contains(QStringLiteral("MINI_03.TXT")), qPrintable(told.text));
    // Each lost character is named once, in order of first appearance, so the second √ is not
    // listed again.
    QVERIFY2(told.text.contains(QStringLiteral("„√“, „≈“, „é“, „😀“.")), qPrintable(told.text));
}

void TestVedoFiles::exit_answered_no_keeps_the_lesson()
{
    LessonFixture f;
    f.Write_Config();
    Vedo &v = f.Start();
    // The window is shown and exposed, so that "still visible after No" is a real check.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    Set_Task_Answer(f.store, 1, QStringLiteral("отговор на задача 1"));
    Plan_List(&v)->Select_Row(1);
    // The texts, the title and the running timer are taken before the exit item, to prove that
    // answering No changes none of them.
    const QStringList texts{Text_U(&v, 0)->Text(), Text_U(&v, 1)->Text(), Text_U(&v, 2)->Text(), v.windowTitle()};
    QVERIFY(Timer1(&v)->isActive());

    Action(&v, QStringLiteral("Izhod"))->trigger();

    QCOMPARE(f.dialogs.asked.size(), 1);
    const MessageBox_Request &asked = f.dialogs.asked.first();
    QCOMPARE(asked.title, QStringLiteral("Електронен урок"));
    QCOMPARE(asked.text, QStringLiteral("Желаете ли изход от урока?"));
    QCOMPARE(asked.buttons, MessageBox_Request::Buttons::Yes_No);
    QVERIFY(asked.no_is_default);
    // ended counts the requests to end the program; answering No must leave it at 0.
    QCOMPARE(f.platform.ended, 0);
    QVERIFY(v.isVisible());
    QVERIFY(Timer1(&v)->isActive());
    QCOMPARE((QStringList{Text_U(&v, 0)->Text(), Text_U(&v, 1)->Text(), Text_U(&v, 2)->Text(), v.windowTitle()}), texts);
    QCOMPARE(Plan_List(&v)->Selected_Row(), 1);
    QCOMPARE(Task_Answer(f.store, 1), QStringLiteral("отговор на задача 1"));
    // Flag 12 is on, but only leaving writes the report.
    QCOMPARE(Entries(f.dir.path()), QStringList{QStringLiteral("MINI.VFG")});
}

void TestVedoFiles::exit_report_data()
{
    QTest::addColumn<int>("flag_12");
    QTest::addColumn<int>("flag_31");
    QTest::addColumn<int>("drive");
    QTest::addColumn<QString>("report"); // empty: none is written

    // Flag 31 chooses the name: OTCHET1.TXT at 1 and OTCHET.TXT at 0. A report is written only
    // with flag 12 on and drive 1 or 2; drives 0, 3, 4 and 5 get none.
    QTest::newRow("flag 31 on, fixed disk: the first name") << 1 << 1 << 2 << "OTCHET1.TXT";
    QTest::newRow("flag 31 off: the second name") << 1 << 0 << 2 << "OTCHET.TXT";
    QTest::newRow("removable disk") << 1 << 1 << 1 << "OTCHET1.TXT";
    QTest::newRow("flag 12 off") << 0 << 1 << 2 << "";
    QTest::newRow("network drive") << 1 << 1 << 3 << "";
    QTest::newRow("CD-ROM") << 1 << 1 << 4 << "";
    QTest::newRow("RAM disk") << 1 << 1 << 5 << "";
    QTest::newRow("drive of undetermined type") << 1 << 1 << 0 << "";
}

void TestVedoFiles::exit_report()
{
    QFETCH(int, flag_12);
    QFETCH(int, flag_31);
    QFETCH(int, drive);
    QFETCH(QString, report);

    LessonFixture f;
    f.platform.drive = drive;
    f.Write_Config([&](Config_Contents &c) {
        c.Flag_Setting(12) = qint16(flag_12);
        c.Flag_Setting(31) = qint16(flag_31);
    });
    Vedo &v = f.Start();
    // An older, longer report of the same name is replaced as a whole.
    QStringList before{QStringLiteral("MINI.VFG")};
    if (!report.isEmpty()) {
        // 500 bytes is more than the new report, so reading back exactly the new report proves the
        // old file was cut to its length.
        QVERIFY(Write(f.dir.filePath(report), QByteArray(500, 'x')));
        before.append(report);
    }
    // Tasks 1 to 3: exactly 5 characters (left out), two lines, 6 characters;
    // a row beyond the last task is never read.
    Set_Task_Answer(f.store, 1, QStringLiteral("12345"));
    Set_Task_Answer(f.store, 2, QStringLiteral("I = U/R\r\nI = 2 A"));
    // "Ω" is not in Windows-1251, so it appears as "?" in the report.
    Set_Task_Answer(f.store, 3, QStringLiteral("R = 5Ω"));
    Set_Task_Answer(f.store, 4, QStringLiteral("not a task of this lesson"));
    // A single Yes is queued, for the exit question.
    f.dialogs.answers = {true};

    Action(&v, QStringLiteral("Izhod"))->trigger();

    QCOMPARE(f.dialogs.asked.size(), 1);
    QCOMPARE(f.platform.ended, 1);
    // Leaving stops Timer1 and ends the program once.
    QVERIFY(!Timer1(&v)->isActive());
    // The folder holds the report only for rows that expect one; no other file is made.
    QCOMPARE(Entries(f.dir.path()), before);
    if (!report.isEmpty())
        QCOMPARE(Read(f.dir.filePath(report)),
                 Cp1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                                       "Задача  2\r\nI = U/R\r\nI = 2 A\r\n"
                                       "Задача  3\r\nR = 5?\r\n")));
}

void TestVedoFiles::unwritable_report_still_ends_the_program_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder of that name") << "folder";
    QTest::newRow("full disk (file-size limit)") << "limit";
    QTest::newRow("a link to a file outside the lesson folder") << "link";
}

void TestVedoFiles::unwritable_report_still_ends_the_program()
{
    QFETCH(QString, obstacle);

    LessonFixture f;
    f.Write_Config();
    Vedo &v = f.Start();
    // The default configuration has flag 31 at 1, so the report's name is OTCHET1.TXT.
    QCOMPARE(Main_Window_Flag(f.store, 31), 1.0);
    const QString path = f.dir.filePath(QStringLiteral("OTCHET1.TXT"));
    Set_Task_Answer(f.store, 1, QStringLiteral("an answer long enough to be listed"));
    f.dialogs.answers = {true};

    const auto leave = [&] {
        Action(&v, QStringLiteral("Izhod"))->trigger();
        return QStringList{QString::number(f.dialogs.asked.size()), QString::number(f.platform.ended)};
    };
    QStringList seen;
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("OTCHET1.TXT")));
        seen = leave();
        QVERIFY(QFileInfo(path).isDir());
    } else if (obstacle == QLatin1String("limit")) {
        // The 10-byte old report is longer than the 4-byte limit, and it must read back unchanged
        // after the failed write.
        QVERIFY(Write(path, "old report"));
        seen = Run_In_Child([] { return Player_Under_File_Size_Limit(4); }, leave);
        QCOMPARE(Read(path), QByteArray("old report"));
    } else {
        QTemporaryDir elsewhere;
        const QString group = elsewhere.filePath(QStringLiteral("group"));
        // The report's place is a link to a file in another temporary directory. After exit the
        // link must still be there and its target unchanged.
        QVERIFY(Write(group, "root:x:0:"));
        QVERIFY(QFile::link(group, path));
        seen = leave();
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(Read(group), QByteArray("root:x:0:"));
    }
    // The question alone was asked, and the program ended.
    QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    // No file is added beside the configuration and whatever stood in the report's place.
    QCOMPARE(Entries(f.dir.path()), (QStringList{QStringLiteral("MINI.VFG"), QStringLiteral("OTCHET1.TXT")}));
}

// QTEST_MAIN makes the QApplication that the windows need.
QTEST_MAIN(TestVedoFiles)
#include "test_vedo_files.moc"
