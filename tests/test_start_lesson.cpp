// The lesson's start-up without a window: the teacher's configuration file as
// read, checked and applied to the store, and what the start-up leaves the
// windows to show and allow.
#include "packed_fixture.h"
#include "store_edits.h"

#include "lesson/config_file.h"
#include "lesson/lesson_limits.h"
#include "lesson/numbers.h"
#include "lesson/start_lesson.h"
#include "lesson/store_views.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

// A change made to a configuration before it is read.
using Config_Change = std::function<void(Config_Contents &)>;
// One of the per-task or per-point values of a configuration.
using Config_Value = qint16 &(Config_Contents::*)(int);

// These declarations let the test data tables carry these types through QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(ListAddress)
Q_DECLARE_METATYPE(Config_Change)
Q_DECLARE_METATYPE(Config_Value)
Q_DECLARE_METATYPE(Config_Fault)
Q_DECLARE_METATYPE(Config_Outcome)

namespace {

// The lesson's default configuration (every activity open), changed by `edit`.
template <class Edit>
Config_Contents Default_Of(const ContentStore &store, Edit edit)
{
    Config_Contents contents;
    QString error;
    // Every test builds on the default configuration, so failing to make one stops the whole run
    // instead of failing a single row.
    if (!Default_Config(store, &contents, &error))
        qFatal("no default configuration: %s", qPrintable(error));
    // The edit runs after the default is filled, so it overrides only the values it touches.
    edit(contents);
    return contents;
}
Config_Contents Default_Of(const ContentStore &store)
{
    // An edit that changes nothing gives the default as it stands.
    return Default_Of(store, [](Config_Contents &) {});
}

// The file as the reader gives it.
Config_Read Read_Of(const QByteArray &bytes)
{
    Config_Read read;
    // Any decoding failure is reported as Wrong_Size, and From_Bytes leaves its own text in
    // read.error.
    if (!From_Bytes(bytes, &read.contents, &read.error))
        read.fault = Config_Fault::Wrong_Size;
    return read;
}
Config_Read Read_Of(const Config_Contents &contents)
{
    // Going through To_Bytes and back makes every test pass the reader's decoding as well as the
    // start-up.
    return Read_Of(To_Bytes(contents));
}
Config_Read Fault(Config_Fault fault)
{
    // A read that carries only a fault stands for a file that was never decoded, so its contents
    // stay default-constructed.
    Config_Read read;
    read.fault = fault;
    return read;
}

// Drive 2 is one of the drives that allow saving (see saving_by_drive), and by default a missing
// file is not replaced by everything open.
Lesson_Start Start(ContentStore &store, const Config_Read &read, int drive = 2, bool open_without_config = false)
{
    return Start_Lesson(store, read, drive, open_without_config);
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the table that the slot of the same
// name reads row by row with QFETCH.
class TestStartLesson : public QObject
{
    Q_OBJECT

private slots:
    // A file that is not used leaves every design value in the store and
    // offers no tasks; the outcome names its message.
    void unused_files_keep_the_design_values_data()
    {
        QTest::addColumn<int>("size"); // -1: the fault below instead of a file
        QTest::addColumn<Config_Fault>("fault");
        QTest::addColumn<QString>("name"); // the lesson name in the file
        QTest::addColumn<Config_Outcome>("outcome");
        // A value the setup tool never writes; none when empty.
        QTest::addColumn<Config_Change>("change");
        // Every byte random but the name's.
        QTest::addColumn<bool>("random");
        // These short aliases keep each table row on one line.
        const auto missing = Config_Outcome::Missing;
        const auto damaged = Config_Outcome::Damaged;
        const auto another = Config_Outcome::Of_Another_Lesson;
        const auto ok = Config_Fault::None;
        // An empty std::function tests false where the change is applied, so rows with `none`
        // leave the default untouched.
        const Config_Change none;
        // A size of -1 means the read is built from the fault alone: a missing or irregular file
        // is Missing, and an unreadable one is Damaged.
        QTest::newRow("missing") << -1 << Config_Fault::Missing << QString() << missing << none << false;
        QTest::newRow("no regular file") << -1 << Config_Fault::Not_Regular << QString() << missing << none << false;
        QTest::newRow("unreadable") << -1 << Config_Fault::Unreadable << QString() << damaged << none << false;
        // The sizes run one byte short, one byte over and empty; only exactly 600 bytes is
        // decoded.
        QTest::newRow("599 bytes") << 599 << ok << QString() << damaged << none << false;
        QTest::newRow("601 bytes") << 601 << ok << QString() << damaged << none << false;
        QTest::newRow("empty") << 0 << ok << QString() << damaged << none << false;
        QTest::newRow("another lesson") << 600 << ok << QStringLiteral("OTHER") << another << none << false;
        // The lower-case name counts as another lesson's, so the name match depends on letter
        // case.
        QTest::newRow("other letter case") << 600 << ok << QStringLiteral("mini") << another << none << false;
        QTest::newRow("random bytes under the lesson's name") << 600 << ok << QString() << damaged << none << true;
        // Each change row is a full 600-byte file under the lesson's own name with one value
        // edited, and every one must come out Damaged.
        const auto change = [&](const char *name, Config_Change edit) {
            QTest::newRow(name) << 600 << ok << QString() << damaged << edit << false;
        };
        change("last task beyond the lesson", [](Config_Contents &c) { c.Tasks_Kept() = 354140282; });
        change("negative task count", [](Config_Contents &c) { c.Tasks_Kept() = -7; });
        change("more tasks offered than kept", [](Config_Contents &c) { c.Tasks_Offered() = 4; });
        change("level 13", [](Config_Contents &c) { c.Task_Level_Setting(1) = 13; });
        change("negative time", [](Config_Contents &c) { c.Task_Limit_Seconds(3) = -120; });
        change("negative version", [](Config_Contents &c) { c.Version_Hundredths() = -150; });
        change("date that is no day", [](Config_Contents &c) { c.Version_Day() = 754247889; });
        change("negative reading factor", [](Config_Contents &c) { c.Reading_Factor(1) = -100; });
    }

    void unused_files_keep_the_design_values()
    {
        QFETCH(int, size);
        QFETCH(Config_Fault, fault);
        QFETCH(QString, name);
        QFETCH(Config_Outcome, outcome);
        QFETCH(Config_Change, change);
        QFETCH(bool, random);
        ContentStore store = Packed_Fixture();
        const ContentStore design = store;
        // Fault(None) is the starting read for the rows that build a file; it is replaced below
        // once the bytes are decoded.
        Config_Read read = Fault(fault);
        if (size >= 0) {
            Config_Contents c = Default_Of(store);
            if (!name.isEmpty())
                QVERIFY(c.Set_Base_Name(name));
            if (change)
                change(c);
            QByteArray bytes = To_Bytes(c);
            if (random) {
                // A fixed seed makes the random row give the same bytes on every run.
                QRandomGenerator generator(600);
                for (qsizetype i = 0; i < bytes.size(); ++i)
                    if (i < 384 || i >= 400)
                        bytes[i] = char(generator.bounded(256));
            }
            // This truncates the 600 bytes to 599 or 0, or pads them to 601 with one zero byte.
            bytes.resize(size, '\0');
            read = Read_Of(bytes);
        }
        const Lesson_Start start = Start(store, read);
        QCOMPARE(start.config, outcome);
        // Message 3 is expected for a damaged file; message 1 is expected for a missing file and
        // for another lesson's file.
        QCOMPARE(start.Message(), quint8(outcome == Config_Outcome::Damaged ? 3 : 1));
        QVERIFY(!start.tasks_offered);
        // The flags, the time and task lists and both version fields must equal the copy taken
        // before the start.
        QCOMPARE(Flags_Of(store), Flags_Of(design));
        for (const ListAddress &list : {Address::Wremena_2, Address::Wremena_4, Address::Uslowie_L_0, Address::List_Un_4})
            QCOMPARE(store.List(list).Rows(), design.List(list).Rows());
        QCOMPARE(Version_Number(store), Version_Number(design));
        QCOMPARE(Version_Date(store), Version_Date(design));
        // The decoded name stays where the reader put it, and says whose file it is.
        QCOMPARE(Configured_Name(store), name.isEmpty() && size < 600 ? Configured_Name(design)
                                         : name.isEmpty()             ? Lesson_Base_Name(store)
                                                                      : name);
        // The foreign name is handed on only when the outcome is Of_Another_Lesson; otherwise it
        // is empty.
        QCOMPARE(start.other_lesson, outcome == Config_Outcome::Of_Another_Lesson ? name : QString());
        // What the design flags close stays closed.
        QCOMPARE(start.permissions, Permissions_Of(Flag_Values_Of(design.List(Address::Otgowori_2))));
        // The task list is never allowed when the file is not applied.
        QVERIFY(!start.permissions.Task_List);
    }

    // Only a missing file is replaced by everything open, and only where the
    // program says so; what is there but no file still gives message 1.
    void missing_file_opens_everything_where_allowed_data()
    {
        QTest::addColumn<Config_Fault>("fault");
        QTest::addColumn<bool>("open_without_config");
        QTest::addColumn<Config_Outcome>("outcome");
        QTest::addColumn<QString>("base_name"); // the lesson's own when empty
        QTest::newRow("missing, allowed") << Config_Fault::Missing << true << Config_Outcome::Applied << QString();
        QTest::newRow("missing, not allowed") << Config_Fault::Missing << false << Config_Outcome::Missing << QString();
        QTest::newRow("no regular file, allowed") << Config_Fault::Not_Regular << true << Config_Outcome::Missing
                                                  << QString();
        // With opening allowed, only the Missing fault becomes Applied; Not_Regular still gives
        // Missing, and Unreadable still gives Damaged.
        QTest::newRow("unreadable, allowed") << Config_Fault::Unreadable << true << Config_Outcome::Damaged << QString();
        // Everything open is a file of the lesson's name: a name the file
        // cannot hold leaves the design values.
        QTest::newRow("missing, allowed, 16 letters") << Config_Fault::Missing << true << Config_Outcome::Missing
                                                      << QStringLiteral("ABCDEFGHIJKLMNOP");
    }

    void missing_file_opens_everything_where_allowed()
    {
        QFETCH(Config_Fault, fault);
        QFETCH(bool, open_without_config);
        QFETCH(Config_Outcome, outcome);
        QFETCH(QString, base_name);
        ContentStore store = Packed_Fixture();
        // Row 0 of Spi_GR_2 replaces the lesson's name for the 16-letter row.
        if (!base_name.isEmpty())
            store.List(Address::Spi_GR_2).Set_Row(0, base_name);
        // The copy is taken before the start, so both stores begin alike for the comparison below.
        ContentStore configured = store;
        const Lesson_Start start = Start(store, Fault(fault), 2, open_without_config);
        QCOMPARE(start.config, outcome);
        // Rows that are not Applied check only the outcome.
        if (outcome != Config_Outcome::Applied)
            return;
        // An applied configuration gives message 0.
        QCOMPARE(start.Message(), quint8(0));
        // The same as the lesson's default file beside it.
        const Lesson_Start with_file = Start(configured, Read_Of(Default_Of(configured)));
        QCOMPARE(store.List(Address::Otgowori_2).Rows(), configured.List(Address::Otgowori_2).Rows());
        QCOMPARE(start.permissions, with_file.permissions);
        QVERIFY(start.permissions.Task_List && start.permissions.Dictionary && start.permissions.Plan);
        QVERIFY(start.tasks_offered);
        // Everything open offers every task in the store.
        QCOMPARE(start.tasks_offered->rows.size(), Task_Count(store));
        QVERIFY(start.more_tasks);
    }

    void flags_from_record_1_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("flag_row");
        // Flag 4 set to 7 writes row "1", 8 writes "0", and -3 writes "-1", so the row is not the
        // raw value.
        QTest::newRow("7") << 7 << QStringLiteral("1");
        QTest::newRow("8") << 8 << QStringLiteral("0");
        QTest::newRow("-3") << -3 << QStringLiteral("-1");
    }

    void flags_from_record_1()
    {
        QFETCH(int, value);
        QFETCH(QString, flag_row);
        ContentStore store = Packed_Fixture();
        const Lesson_Start start = Start(store, Read_Of(Default_Of(store, [&](Config_Contents &c) { c.Flag_Setting(4) = qint16(value); })));
        QCOMPARE(start.config, Config_Outcome::Applied);
        QCOMPARE(store.List(Address::Otgowori_2).Row(4), flag_row);
        QCOMPARE(store.List(Address::List_Un_4).Row(4), flag_row);
        // Row 0 of List_Un_4 is a single space, and the list keeps 41 rows whatever the flag.
        QCOMPARE(store.List(Address::List_Un_4).Row(0), QStringLiteral(" "));
        QCOMPARE(store.List(Address::List_Un_4).Count(), 41);
        // Both windows see the flag as 1.0 only for the value 7, and only then is the dictionary
        // allowed.
        QCOMPARE(Main_Window_Flag(store, 4), value == 7 ? 1.0 : 0.0);
        QCOMPARE(Tasks_Window_Flag(store, 4), value == 7 ? 1.0 : 0.0);
        QCOMPARE(start.permissions.Dictionary, value == 7);
    }

    void task_list_truncated_by_record_1()
    {
        ContentStore store = Packed_Fixture();
        // The store holds 15 tasks, but the file keeps 5 of them.
        Set_Task_Count(store, 15);
        const Lesson_Start start = Start(store, Read_Of(Default_Of(store, [](Config_Contents &c) {
                                              c.Tasks_Kept() = 5;
                                              c.Tasks_Offered() = 5;
                                          })));
        // Row 0 plus the 5 kept tasks gives 6 rows; the last is "05 ", and the rows for tasks 6 to
        // 15 are dropped.
        QCOMPARE(store.List(Address::Uslowie_L_0).Count(), 6);
        QCOMPARE(store.List(Address::Uslowie_L_0).Row(5), QStringLiteral("05 "));
        QVERIFY(start.tasks_offered);
        QCOMPARE(start.tasks_offered->rows.size(), 5);
    }

    void tasks_offered_by_record_2_data()
    {
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("caption");
        // The caption counts kept minus offered tasks: 5 - 3 = 2, 5 - 5 = 0, and 5 - 0 = 5.
        QTest::newRow("3 of 5") << 3 << 3 << QStringLiteral("+ 2 задачи");
        QTest::newRow("all 5") << 5 << 5 << QStringLiteral("+ 0 задачи");
        QTest::newRow("none") << 0 << 0 << QStringLiteral("+ 5 задачи");
    }

    void tasks_offered_by_record_2()
    {
        QFETCH(int, offered);
        QFETCH(int, rows);
        QFETCH(QString, caption);
        ContentStore store = Packed_Fixture();
        Set_Task_Count(store, 5);
        const Lesson_Start start = Start(store, Read_Of(Default_Of(store, [&](Config_Contents &c) {
                                              c.Tasks_Kept() = 5;
                                              c.Tasks_Offered() = offered;
                                          })));
        QVERIFY(start.tasks_offered);
        QCOMPARE(start.tasks_offered->rows.size(), rows);
        QCOMPARE(start.tasks_offered->more_tasks_caption, caption);
        // Row 0 of Uslowie_L_0 holds the number of tasks offered.
        QCOMPARE(store.List(Address::Uslowie_L_0).Row(0), QString::number(offered));
        if (rows > 0)
            QCOMPARE(start.tasks_offered->rows.first(), QStringLiteral("01 "));
    }

    void reading_times_from_record_5()
    {
        ContentStore store = Packed_Fixture();
        // Point 1 is given 300 characters, so its time can be traced.
        store.Set_Text(Address::Podtochki(1), QString(300, QLatin1Char('x')));
        Start(store, Read_Of(Default_Of(store, [](Config_Contents &c) {
                  c.Reading_Factor(1) = 50;
                  c.Reading_Factor(2) = 0;
                  c.Reading_Factor(3) = 32767;
              })));
        const RowList &reading = store.List(Address::Wremena_2);
        // 300 * 50 / 100 + 2 = 152 seconds, and a factor of 0 leaves only the 2 seconds for point
        // 2.
        QCOMPARE(reading.Row(1), QStringLiteral("152"));
        QCOMPARE(reading.Row(2), QStringLiteral("2"));
        // 23 characters * 32767 / 100 + 2 seconds does not fit the point table.
        QVERIFY(Row_Value(reading.Row(3)) > 7000);
        // The seconds read back from the row match the row written.
        QCOMPARE(Reading_Seconds(store, 1), qint16(152));
    }

    // A point's reading time is written so that it reads back exactly: under
    // a Bulgarian locale a decimal comma used to cut 24.75 s down to 24.
    void reading_times_survive_the_locale_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("seconds");
        // 91 * 25 / 100 + 2 = 24.75, which reads back as 25 s; 137 * 13 / 100 + 2 = 19.81, which
        // gives 20; 3 * 50 / 100 + 2 = 3.5, which gives 4, so halves round up.
        QTest::newRow("91 at 25") << 91 << 25 << "24.75" << 25;
        QTest::newRow("137 at 13") << 137 << 13 << "19.81" << 20;
        QTest::newRow("3 at 50") << 3 << 50 << "3.5" << 4;
    }

    void reading_times_survive_the_locale()
    {
        QFETCH(int, characters);
        QFETCH(int, factor);
        QFETCH(QString, row);
        QFETCH(int, seconds);
        // When run under a Bulgarian locale, this checks that the locale really uses a comma, so
        // the row comparison tests the decimal point.
        if (qgetenv("LC_ALL").startsWith("bg_BG"))
            QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        ContentStore store = Packed_Fixture();
        // Only point 2 is given a text of the row's length, and only its factor is changed.
        store.Set_Text(Address::Podtochki(2), QString(characters, QLatin1Char('x')));
        Start(store, Read_Of(Default_Of(store, [&](Config_Contents &c) { c.Reading_Factor(2) = qint16(factor); })));
        QCOMPARE(store.List(Address::Wremena_2).Row(2), row);
        QCOMPARE(Reading_Seconds(store, 2), qint16(seconds));
    }

    // Only a(0) .. a(T - 1) (records 2 to 4) and a(0) .. a(N - 1) (record 5)
    // are lesson values; the rows after the last task or point stay as they are.
    void values_past_the_last_task_or_point_are_ignored_data()
    {
        QTest::addColumn<Config_Value>("value");
        QTest::addColumn<ListAddress>("list");
        // The count is the fixture's number of tasks or points, so the list holds row 0 plus that
        // many rows.
        QTest::addColumn<int>("count"); // T = 3 tasks, N = 4 points
        QTest::newRow("levels") << Config_Value(&Config_Contents::Task_Level_Setting) << Address::Wremena_4 << 3;
        QTest::newRow("hint times") << Config_Value(&Config_Contents::Task_Hint_Seconds) << Address::Wremena_0 << 3;
        QTest::newRow("time limits") << Config_Value(&Config_Contents::Task_Limit_Seconds) << Address::Wremena_1 << 3;
        QTest::newRow("reading times") << Config_Value(&Config_Contents::Reading_Factor) << Address::Wremena_2 << 4;
    }

    void values_past_the_last_task_or_point_are_ignored()
    {
        QFETCH(Config_Value, value);
        QFETCH(ListAddress, list);
        QFETCH(int, count);
        ContentStore store = Packed_Fixture();
        const QStringList design = store.List(list).Rows();
        Start(store, Read_Of(Default_Of(store, [&](Config_Contents &c) {
                  // Every value from 1 to Config_Value_Count is set, including those past the last
                  // task or point.
                  for (int i = 1; i <= Config_Value_Count; ++i)
                      (c.*value)(i) = qint16(7);
              })));
        const RowList &rows = store.List(list);
        // The list does not grow to take the extra values.
        QCOMPARE(rows.Count(), count + 1);
        // The row for the last task or point differs from the design, which shows the value 7
        // reached it.
        QVERIFY(rows.Row(count) != design.at(count)); // the last value is applied
    }

    void version_rows_from_records_3_and_4()
    {
        ContentStore store = Packed_Fixture();
        const QString design_hint = store.List(Address::Wremena_0).Row(1);
        const QString design_limit = store.List(Address::Wremena_1).Row(1);
        Start(store, Read_Of(Default_Of(store, [](Config_Contents &c) {
                  c.Version_Hundredths() = 150;
                  c.Version_Day() = 20261213;
                  c.Task_Hint_Seconds(1) = 44;
                  c.Task_Limit_Seconds(1) = 77;
                  c.Task_Level_Setting(1) = 3;
              })));
        const RowList &version = store.List(Address::List_Ur_3);
        // Both version rows are written with a leading space; row 1 holds the lesson name.
        QCOMPARE(version.Row(3), QStringLiteral(" 150"));
        QCOMPARE(version.Row(10), QStringLiteral(" 20261213"));
        QCOMPARE(version.Row(1), QStringLiteral("MINI"));
        // The first task's hint time, time limit and level go to row 1 of their lists.
        QCOMPARE(store.List(Address::Wremena_0).Row(1), QStringLiteral("44"));
        QCOMPARE(store.List(Address::Wremena_1).Row(1), QStringLiteral("77"));
        QCOMPARE(store.List(Address::Wremena_4).Row(1), QStringLiteral("3"));
        // Row 0 took the first task's times before the file was applied.
        QCOMPARE(store.List(Address::Wremena_0).Row(0), design_hint);
        QCOMPARE(store.List(Address::Wremena_1).Row(0), design_limit);
    }

    // Answers can be saved only from a removable or a fixed disk.
    void saving_by_drive_data()
    {
        QTest::addColumn<int>("drive");
        QTest::addColumn<bool>("allowed");
        // Only drive kinds 1 and 2 allow saving.
        QTest::newRow("undetermined") << 0 << false;
        QTest::newRow("removable") << 1 << true;
        QTest::newRow("fixed") << 2 << true;
        QTest::newRow("network") << 3 << false;
        QTest::newRow("CD-ROM") << 4 << false;
        QTest::newRow("RAM disk") << 5 << false;
    }

    void saving_by_drive()
    {
        QFETCH(int, drive);
        QFETCH(bool, allowed);
        ContentStore store = Packed_Fixture();
        QCOMPARE(Start(store, Read_Of(Default_Of(store)), drive).saving_allowed, allowed);
        ContentStore unconfigured = Packed_Fixture();
        // Saving depends on the drive alone: a missing file gives the same answer as an applied
        // one.
        QCOMPARE(Start(unconfigured, Fault(Config_Fault::Missing), drive).saving_allowed, allowed);
    }

    // "Допълнително" opens only at flag 14 exactly 1; the design rows can
    // hold any digit.
    void more_tasks_by_flag_14_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("offered");
        QTest::newRow("0") << "0 - " << false;
        // Row_Value reads the leading digit of the row, so only "1 - " gives the flag value 1.
        QTest::newRow("1") << "1 - " << true;
        QTest::newRow("2") << "2 - " << false;
    }

    void more_tasks_by_flag_14()
    {
        QFETCH(QString, row);
        QFETCH(bool, offered);
        ContentStore store = Packed_Fixture();
        store.List(Address::Otgowori_2).Set_Row(14, row);
        // The design row decides when no file is applied.
        QCOMPARE(Start(store, Fault(Config_Fault::Missing)).more_tasks, offered);
        ContentStore configured = Packed_Fixture();
        const Config_Contents c =
            Default_Of(configured, [&](Config_Contents &c) { c.Flag_Setting(Flag::More_Tasks) = qint16(Row_Value(row)); });
        QCOMPARE(Start(configured, Read_Of(c)).more_tasks, offered);
    }

    // Only a regular file of 600 bytes is read: a FIFO is never waited on and
    // a huge file never read. What is no file counts as missing.
    void special_files_give_their_message_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("message");
        QTest::newRow("a FIFO") << "fifo" << 1;
        QTest::newRow("a folder") << "folder" << 1;
        QTest::newRow("a link to /dev/zero") << "zero link" << 1;
        QTest::newRow("a link to nothing") << "dangling link" << 1;
        QTest::newRow("2 GiB") << "2 GiB" << 3;
    }

    void special_files_give_their_message()
    {
        QFETCH(QString, kind);
        QFETCH(int, message);
        QTemporaryDir dir;
        ContentStore store = Packed_Fixture();
        const QString design_flags = Flags_Of(store);
        // The path is the configuration's own name inside a fresh temporary folder, so the reader
        // meets the special file where it looks.
        const QString path = dir.filePath(Config_File_Name(Lesson_Base_Name(store)));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (kind == QLatin1String("zero link"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == QLatin1String("dangling link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nothing")), path));
        else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(To_Bytes(Default_Of(store))), qint64(Config_File_Size));
            // Resizing after writing the 600 valid bytes leaves a file of 2 GiB, which must be
            // rejected by its size, not read.
            QVERIFY(file.resize(qint64(2) << 30)); // sparse
        }
        // Everything open where a missing file opens it: still the message.
        const Lesson_Start start = Start(store, Read_Config_File(path), 2, true);
        QCOMPARE(start.Message(), quint8(message));
        // No special file changes the design flags.
        QCOMPARE(Flags_Of(store), design_flags);
    }

    // Damaged and random files: a message at most, never a crash, a hang or
    // an allocation without bound (run under the sanitizers by test.sh).
    void damaged_files_never_crash()
    {
        const ContentStore design = Packed_Fixture();
        const QByteArray valid = To_Bytes(Default_Of(design));
        // Every prefix of a valid file, from 0 to 599 bytes, must give message 3.
        for (int size = 0; size < valid.size(); ++size) {
            ContentStore store = design;
            QCOMPARE(Start(store, Read_Of(valid.left(size))).Message(), quint8(3));
        }
        // A fixed seed keeps the 3000 rounds the same on every run, so a failure can be repeated.
        QRandomGenerator random(20261213);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = valid;
            // Even rounds replace every byte; every fourth round restores the 16 name bytes, so
            // the values are decoded and checked, not rejected by name.
            if (round % 2 == 0) {
                for (char &b : bytes)
                    b = char(random.bounded(256));
                if (round % 4 == 0) // keep the right name so that the values are looked at
                    bytes.replace(384, 16, valid.mid(384, 16));
            } else {
                // Odd rounds flip 8 single bits at random places in a valid file, which gives
                // files close to valid.
                for (int flips = 0; flips < 8; ++flips)
                    bytes[random.bounded(600)] ^= char(1 << random.bounded(8));
            }
            ContentStore store = design;
            const Lesson_Start start = Start(store, Read_Of(bytes));
            // Whatever the bytes, no more than Max_Tasks tasks are offered, and the task list
            // never grows past the design's.
            QVERIFY(!start.tasks_offered || start.tasks_offered->rows.size() <= Max_Tasks);
            QVERIFY(store.List(Address::Uslowie_L_0).Count() <= design.List(Address::Uslowie_L_0).Count());
        }
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, so no window system is needed; the
// .moc include supplies the Q_OBJECT code for a class declared in this source file.
QTEST_GUILESS_MAIN(TestStartLesson)
#include "test_start_lesson.moc"
