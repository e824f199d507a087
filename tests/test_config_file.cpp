// The teacher's configuration file: the bytes of each record, the scrambled
// name, the settings the built lesson opens with, and the text form the
// setup tool shows and writes back.
#include "child_process.h"
#include "file_helpers.h"
#include "lesson/content_store.h"
#include "authoring/config_text.h"
#include "lesson/store_views.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

#include <sys/stat.h>

namespace {

// A file with every field of record 2 set to known bytes and the records
// around it filled with 0xEE, so a read or write at the wrong place shows.
QByteArray Known_File()
{
    // Each of the 6 records takes 100 bytes at (r - 1) × 100: forty 16-bit values a, a 32-bit L at
    // byte 80, the byte n at 84 and fifteen bytes t from 85 to 99. Record 2 is zeroed before its
    // fields are set, so every field left unset reads as 0.
    QByteArray file(Config_File_Size, char(0xEE));
    char *r2 = file.data() + 100;
    std::fill(r2, r2 + 100, '\0');
    r2[0] = 0x34; r2[1] = 0x12;                            // a(0) = 0x1234
    r2[2] = char(0xFE); r2[3] = char(0xFF);                // a(1) = -2
    r2[78] = 0x00; r2[79] = char(0x80);                    // a(39) = -32768
    // The top bit of 0x92 is set, so L reads as a negative qint32, and the check compares it with
    // qint32 of the unsigned literal.
    r2[80] = 0x78; r2[81] = 0x56; r2[82] = 0x34; r2[83] = char(0x92); // L = 0x92345678
    r2[84] = 5;                                            // n
    r2[85] = char(0xAB);                                   // t(1)
    r2[99] = char(0xCD);                                   // t(15)
    return file;
}

// A fixed seed gives the same 600 bytes on every run, so a failing row can be repeated;
// bounded(256) gives values from 0 to 255.
QByteArray Random_Bytes(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(Config_File_Size, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// A file that fails to parse stops the whole run, so no later comparison runs against default
// contents.
Config_Contents Contents_Of(const QByteArray &bytes)
{
    Config_Contents contents;
    QString error;
    if (!From_Bytes(bytes, &contents, &error))
        qFatal("%s", qPrintable(error));
    return contents;
}

// A configuration as the setup tool writes it for a lesson.
Config_Contents Usual_Contents()
{
    // Flags 1 to 28 and 33 to 38 are on, since i counts from 0 and flag numbers from 1. Task k
    // gets level (k - 1) mod 4, a hint at 29 + k seconds and a limit of 110 + 10k seconds; the 23
    // reading factors run 12, 13, 14 in turn.
    Config_Contents c;
    for (int i = 0; i < 40; ++i)
        c.Flag_Setting(i + 1) = (i < 28 || (i >= 32 && i < 38)) ? 1 : 0;
    c.Tasks_Kept() = 12;
    c.Tasks_Offered() = 10;
    c.Version_Hundredths() = 96;
    // The day is stored as a number of the form YYYYMMDD.
    c.Version_Day() = 20261213;
    for (int i = 0; i < 12; ++i) {
        c.Task_Level_Setting(i + 1) = qint16(i % 4);
        c.Task_Hint_Seconds(i + 1) = qint16(30 + i);
        c.Task_Limit_Seconds(i + 1) = qint16(120 + 10 * i);
    }
    for (int i = 0; i < 23; ++i)
        c.Reading_Factor(i + 1) = qint16(12 + i % 3);
    c.Set_Base_Name(QStringLiteral("OHM8"));
    return c;
}

const QString Minimal_Text = QStringLiteral(
    "урок = OHM8\n"                    // 1
    "версия = 100\n"                   // 2
    "дата = 20261213\n"                // 3
    "последна задача = 3\n"            // 4
    "задачи в списъка = 2\n"           // 5
    "[флагове]\n"                      // 6
    "1 1\n");                          // 7

using Field_Write = std::function<void(Config_Contents &)>;

} // namespace

// Declaring std::function as a metatype lets a lambda serve as a QTest column.
Q_DECLARE_METATYPE(Field_Write)

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void records_sit_at_their_offsets_little_endian();
    void fields_sit_at_their_bytes_data();
    void fields_sit_at_their_bytes();
    void short_file_reads_as_zero_padded();
    void record_text_unscrambles_with_the_key();
    void record_text_round_trip_data();
    void record_text_round_trip();
    void record_text_refuses_data();
    void record_text_refuses();
    void remainder_keeps_the_sign_data();
    void remainder_keeps_the_sign();
    void only_600_bytes_are_a_file_data();
    void only_600_bytes_are_a_file();
    void reading_names_the_real_cause_data();
    void reading_names_the_real_cause();
    void durations_as_typed_data();
    void durations_as_typed();
    void dates_as_typed_data();
    void dates_as_typed();
    void reading_speed_data();
    void reading_speed();
    void task_time_warnings_data();
    void task_time_warnings();
    void implausible_values_data();
    void implausible_values();
    void default_config_from_the_lesson_store();
    void default_config_flag_31_follows_scrambling_data();
    void default_config_flag_31_follows_scrambling();
    void text_form_round_trips_byte_for_byte_data();
    void text_form_round_trips_byte_for_byte();
    void text_form_fields_land_in_their_records();
    void text_form_faults_name_their_line_data();
    void text_form_faults_name_their_line();
};

void TestConfigFile::records_sit_at_their_offsets_little_endian()
{
    const QByteArray file = Known_File();
    // Bytes 100 to 199 are record 2; the 0xEE of the records around it never appear in its fields.
    const Config_Record r2 = Read_Config_Record(file, 2);
    QCOMPARE(r2.a[0], qint16(0x1234));
    QCOMPARE(r2.a[1], qint16(-2));
    QCOMPARE(r2.a[39], qint16(-32768));
    for (int i = 2; i < 39; ++i)
        QCOMPARE(r2.a[size_t(i)], qint16(0));
    QCOMPARE(r2.L, qint32(0x92345678u));
    QCOMPARE(r2.n, quint8(5));
    QCOMPARE(r2.t[0], quint8(0xAB));
    QCOMPARE(r2.t[14], quint8(0xCD));
    // 0xEEEE read as a signed 16-bit value is -4370.
    QCOMPARE(Read_Config_Record(file, 1).a[0], qint16(-4370)); // 0xEEEE
    QCOMPARE(Read_Config_Record(file, 3).n, quint8(0xEE));

    // Writing every record back gives the same bytes.
    QByteArray again(Config_File_Size, '\0');
    // The 6 records cover all 600 bytes, so writing each one back rebuilds the file exactly.
    for (int r = 1; r <= 6; ++r)
        Write_Config_Record(again, r, Read_Config_Record(file, r));
    QCOMPARE(again, file);

    // A record written into an empty file lands at (r - 1) * 100 of 600 bytes.
    QByteArray fresh;
    // Writing a record into an empty array first grows it to 600 zero bytes.
    Write_Config_Record(fresh, 2, r2);
    QCOMPARE(fresh.size(), Config_File_Size);
    QCOMPARE(fresh.mid(100, 100), file.mid(100, 100));
    QCOMPARE(fresh.left(100), QByteArray(100, '\0'));
    QCOMPARE(fresh.mid(200), QByteArray(400, '\0'));
}

// Record 1 holds the flags and the tasks kept, record 2 the task levels and tasks offered, record
// 3 the hints and the version, record 4 the limits, the version date and the base name, and record
// 5 the reading factors; value k of a record sits 2(k - 1) bytes from its start.
void TestConfigFile::fields_sit_at_their_bytes_data()
{
    // Each field written alone into an empty configuration: the bytes it
    // gives, little-endian, at their offset in the file; every other byte 0.
    QTest::addColumn<Field_Write>("write");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    const auto row = [](const char *name, Field_Write write, int offset, QByteArray bytes) {
        QTest::newRow(name) << write << offset << bytes;
    };
    const QByteArray x16("\x34\x12", 2);
    const QByteArray x32("\x78\x56\x34\x12", 4);
    row("flag 1", [](Config_Contents &c) { c.Flag_Setting(1) = 0x1234; }, 0, x16);
    row("flag 40", [](Config_Contents &c) { c.Flag_Setting(40) = 0x1234; }, 78, x16);
    // Offset 60 is value 31 of record 1, so Flag::Report_Name is flag 31.
    row("flag by name", [](Config_Contents &c) { c.Flag_Setting(Flag::Report_Name) = 0x1234; }, 60, x16);
    row("tasks kept", [](Config_Contents &c) { c.Tasks_Kept() = 0x12345678; }, 80, x32);
    row("level of task 1", [](Config_Contents &c) { c.Task_Level_Setting(1) = 0x1234; }, 100, x16);
    row("level of task 40", [](Config_Contents &c) { c.Task_Level_Setting(40) = 0x1234; }, 178, x16);
    row("tasks offered", [](Config_Contents &c) { c.Tasks_Offered() = 0x12345678; }, 180, x32);
    row("hint of task 2", [](Config_Contents &c) { c.Task_Hint_Seconds(2) = 0x1234; }, 202, x16);
    row("version", [](Config_Contents &c) { c.Version_Hundredths() = 0x12345678; }, 280, x32);
    row("limit of task 3", [](Config_Contents &c) { c.Task_Limit_Seconds(3) = 0x1234; }, 304, x16);
    row("version date", [](Config_Contents &c) { c.Version_Day() = 0x12345678; }, 380, x32);
    // The name length is the single byte n of record 4, at 300 + 84 = 384.
    row("base name length", [](Config_Contents &c) { c.Base_Name_Length() = 0x34; }, 384, QByteArray("\x34", 1));
    // "A" is 0x41, scrambled with key 8 for its first character.
    row("base name", [](Config_Contents &c) { QVERIFY(c.Set_Base_Name(QStringLiteral("A"))); }, 384,
        QByteArray("\x01\x49", 2));
    row("reading factor of point 1", [](Config_Contents &c) { c.Reading_Factor(1) = 0x1234; }, 400, x16);
    row("reading factor of point 40", [](Config_Contents &c) { c.Reading_Factor(40) = 0x1234; }, 478, x16);
}

void TestConfigFile::fields_sit_at_their_bytes()
{
    QFETCH(Field_Write, write);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    Config_Contents c;
    // write() may hold a QVERIFY; a failure there returns only from the lambda, but it is already
    // recorded for the row.
    write(c);
    QByteArray expected(Config_File_Size, '\0');
    // Every byte except the field's own stays 0.
    expected.replace(offset, bytes.size(), bytes);
    QCOMPARE(To_Bytes(c), expected);
    // What was written reads back through the same name.
    QCOMPARE(Contents_Of(expected), c);
}

void TestConfigFile::short_file_reads_as_zero_padded()
{
    const QByteArray file = Known_File();
    // Record 2 starts at 100 and L at 180, so 181 bytes keep only the low byte 0x78 of L; its
    // three missing bytes and everything after them read as 0.
    const Config_Record cut = Read_Config_Record(file.left(181), 2); // ends inside L
    QCOMPARE(cut.a[0], qint16(0x1234));
    QCOMPARE(cut.a[39], qint16(-32768));
    QCOMPARE(cut.L, qint32(0x78));
    QCOMPARE(cut.n, quint8(0));
    // An empty file, record 0 and record 7 all give an empty record instead of reading out of
    // range.
    QCOMPARE(Read_Config_Record(QByteArray(), 6), Config_Record{});
    QCOMPARE(Read_Config_Record(file, 0), Config_Record{});
    QCOMPARE(Read_Config_Record(file, 7), Config_Record{});
}

void TestConfigFile::record_text_unscrambles_with_the_key()
{
    // Character i is XORed with (i + 7) mod 255: 'A' ^ 8 = 0x49, 'B' ^ 9 = 0x4B,
    // and 'Ж' (Windows-1251 0xC6) ^ 10 = 0xCC.
    Config_Record record;
    record.n = 3;
    // Only n = 3 bytes are read; the two 0x55 bytes after them are not part of the text.
    record.t = {0x49, 0x4B, 0xCC, 0x55, 0x55};
    QCOMPARE(Record_Text(record), QStringLiteral("ABЖ"));

    Config_Record written;
    QVERIFY(Set_Record_Text(written, QStringLiteral("ABЖ")));
    QCOMPARE(written.n, quint8(3));
    // The 12 elements not given are 0, so writing a text zeroes the rest of the field.
    const std::array<quint8, 15> expected{0x49, 0x4B, 0xCC};
    QCOMPARE(written.t, expected);

    // A damaged length only reads the 15 characters the field has.
    Config_Record damaged;
    damaged.n = 200;
    for (int i = 1; i <= 15; ++i)
        damaged.t[size_t(i - 1)] = quint8('a' ^ (i + 7));
    QCOMPARE(Record_Text(damaged), QString(15, QLatin1Char('a')));
}

void TestConfigFile::record_text_round_trip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("latin") << QStringLiteral("OHM8");
    QTest::newRow("cyrillic") << QStringLiteral("ЗаконНаОм_8кл");
    QTest::newRow("fifteen, with signs of the code page") << QStringLiteral("№«»–—°абвгдежзи");
    QTest::newRow("controls") << QStringLiteral("a\tb\r\n\"\\");
}

void TestConfigFile::record_text_round_trip()
{
    QFETCH(QString, text);
    Config_Record record;
    record.t.fill(0x77); // left-overs of a longer name must go
    QVERIFY(Set_Record_Text(record, text));
    QCOMPARE(Record_Text(record), text);
    // Every byte past the text must be 0, so the 0x77 left-overs are gone.
    for (qsizetype i = text.size(); i < 15; ++i)
        QCOMPARE(record.t[size_t(i)], quint8(0));
}

// Sixteen characters exceed the 15 bytes of t, and each of the other rows holds a character that
// Windows-1251 has no byte for.
void TestConfigFile::record_text_refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("sixteen characters") << QStringLiteral("ABCDEFGHIJKLMNOP");
    QTest::newRow("ohm sign") << QStringLiteral("R=20Ω");
    QTest::newRow("superscript") << QStringLiteral("мм²");
    QTest::newRow("greek") << QStringLiteral("ρ");
}

void TestConfigFile::record_text_refuses()
{
    QFETCH(QString, text);
    Config_Record record;
    QVERIFY(Set_Record_Text(record, QStringLiteral("OHM8")));
    const Config_Record before = record;
    QVERIFY(!Set_Record_Text(record, text));
    // A refused text leaves n and t as they were.
    QCOMPARE(record, before);
}

// The remainder takes the sign of x, as C++ % does: -13 mod 10 is -3, not 7. The lowest qint64 mod
// -1 and any x mod 0 both give 0, cases where plain % is undefined.
void TestConfigFile::remainder_keeps_the_sign_data()
{
    QTest::addColumn<qint64>("x");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("remainder");
    QTest::newRow("7 mod 2") << qint64(7) << 2 << 1;
    QTest::newRow("8 mod 2") << qint64(8) << 2 << 0;
    QTest::newRow("-3 mod 2") << qint64(-3) << 2 << -1;
    QTest::newRow("-7 mod 2") << qint64(-7) << 2 << -1;
    QTest::newRow("13 mod 10") << qint64(13) << 10 << 3;
    QTest::newRow("-13 mod 10") << qint64(-13) << 10 << -3;
    QTest::newRow("lowest mod -1") << std::numeric_limits<qint64>::min() << -1 << 0;
    QTest::newRow("mod 0") << qint64(5) << 0 << 0;
}

void TestConfigFile::remainder_keeps_the_sign()
{
    QFETCH(qint64, x);
    QFETCH(int, m);
    QFETCH(int, remainder);
    QCOMPARE(Remainder_Keeping_Sign(x, m), remainder);
}

void TestConfigFile::only_600_bytes_are_a_file_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("599") << 599;
    QTest::newRow("601") << 601;
    QTest::newRow("empty") << 0;
}

// A file of any size other than 600 is refused, its size is named in the error, and the contents
// passed in keep their values.
void TestConfigFile::only_600_bytes_are_a_file()
{
    QFETCH(int, size);
    Config_Contents contents = Usual_Contents();
    const Config_Contents before = contents;
    QString error;
    QVERIFY(!From_Bytes(QByteArray(size, '\1'), &contents, &error));
    QVERIFY2(error.contains(QString::number(size)), qPrintable(error));
    QCOMPARE(contents, before);

    // Any 600 bytes are accepted, and writing them back gives the same bytes, including those of
    // fields no rule reads.
    const QByteArray bytes = Random_Bytes(7);
    QVERIFY(From_Bytes(bytes, &contents, &error));
    QCOMPARE(To_Bytes(contents), bytes);
}

// Every caller shows this reason: a size that is the real one, a file that is
// no regular file, a read refused with its cause; never "Неизвестна грешка".
void TestConfigFile::reading_names_the_real_cause_data()
{
    // kind tells the slot what to put at the path before it is read.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Config_Fault>("fault");
    QTest::addColumn<QString>("error");
    const QString not_regular = QStringLiteral("не е обикновен файл (папка, устройство или канал)");
    const auto size = [](const QString &bytes) {
        return QStringLiteral("файлът е %1, а файлът с настройки е точно 600 байта").arg(bytes);
    };
    // A good file gives no fault and an empty error.
    QTest::newRow("600 bytes") << "600" << Config_Fault::None << QString();
    QTest::newRow("missing") << "missing" << Config_Fault::Missing << QStringLiteral("няма такъв файл");
    QTest::newRow("a folder") << "folder" << Config_Fault::Not_Regular << not_regular;
    QTest::newRow("a FIFO") << "fifo" << Config_Fault::Not_Regular << not_regular;
    QTest::newRow("a link to /dev/zero") << "zero link" << Config_Fault::Not_Regular << not_regular;
    QTest::newRow("a link to nothing") << "dangling link" << Config_Fault::Not_Regular << not_regular;
    QTest::newRow("599 bytes") << "599" << Config_Fault::Wrong_Size << size(QStringLiteral("599 байта"));
    QTest::newRow("601 bytes") << "601" << Config_Fault::Wrong_Size << size(QStringLiteral("601 байта"));
    // The size named is the file's length on disk, 2 × 2^30 = 2147483648 bytes.
    QTest::newRow("2 GiB") << "2 GiB" << Config_Fault::Wrong_Size << size(QStringLiteral("2147483648 байта"));
    QTest::newRow("no permission to read") << "unreadable" << Config_Fault::Unreadable
                                           << QStringLiteral("не може да се прочете: няма права за четене");
}

void TestConfigFile::reading_names_the_real_cause()
{
    QFETCH(QString, kind);
    QFETCH(Config_Fault, fault);
    QFETCH(QString, error);
    // As root, the unreadable file is read by the user "nobody", whose way to
    // it must be open so that the file's own permissions are the reason.
    const QString folder = Folder_Template_For_Unprivileged();
    // Without a folder the unprivileged user can reach, only the unreadable row is skipped; the
    // other rows need no such folder.
    if (folder.isEmpty() && kind == QLatin1String("unreadable"))
        QSKIP(No_Folder_For_Unprivileged);
    // QTemporaryDir fills the XXXXXX with a unique name and removes the folder when the slot ends.
    QTemporaryDir dir(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/lesson-test-XXXXXX") : folder);
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("OHM8.VFG"));
    const QByteArray usual = To_Bytes(Usual_Contents());
    // ok catches any setup step that failed, so the read below is not blamed for it.
    bool ok = true;
    if (kind == QLatin1String("600") || kind == QLatin1String("unreadable"))
        ok = Write(path, usual);
    else if (kind == QLatin1String("599") || kind == QLatin1String("601"))
        ok = Write(path, QByteArray(kind.toInt(), '\1'));
    else if (kind == QLatin1String("2 GiB")) // sparse: nothing of it is written or read
        ok = Write(path, usual) && QFile(path).resize(qint64(2) << 30);
    else if (kind == QLatin1String("folder"))
        ok = QDir().mkdir(path);
    else if (kind == QLatin1String("fifo"))
        ok = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    else if (kind == QLatin1String("zero link"))
        ok = QFile::link(QStringLiteral("/dev/zero"), path);
    else if (kind == QLatin1String("dangling link"))
        ok = QFile::link(dir.filePath(QStringLiteral("gone")), path);
    QVERIFY(ok);

    Config_Read read;
    if (kind == QLatin1String("unreadable")) {
        // Root reads anything: the reader runs as an unprivileged user.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Group and others may pass through the folder but not list it.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        // The read runs in the child; its fault comes back as a number in a string list, with the
        // error text after it.
        const QStringList child = Run_In_Child(As_Unprivileged, [&] {
            const Config_Read r = Read_Config_File(path);
            return QStringList{QString::number(int(r.fault)), r.error};
        });
        // An empty list means the child could not run as the other user, and the row is skipped.
        if (child.isEmpty())
            QSKIP("the test runs as root and cannot give up root in a child process");
        read.fault = Config_Fault(child.at(0).toInt());
        read.error = child.value(1);
    } else {
        read = Read_Config_File(path);
    }
    QCOMPARE(read.fault, fault);
    QCOMPARE(read.error, error);
    // A Config_Read is true exactly when its fault is None.
    QCOMPARE(bool(read), fault == Config_Fault::None);
    // Only the 600-byte row gets this far, and its contents must equal those written.
    if (read)
        QCOMPARE(read.contents, Usual_Contents());
}

// Refused input gives -1. A duration under an hour shows as m:ss and one of 3600 seconds or more
// as h:mm:ss. Units in words may follow numbers, in any case and with blanks around them: "1 ч 5
// мин" is 3600 + 300 = 3900.
void TestConfigFile::durations_as_typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("seconds"); // -1: refused
    QTest::addColumn<QString>("shown");  // how the field shows it back
    QTest::newRow("seconds") << "240" << qint64(240) << "4:00";
    QTest::newRow("seconds with a unit") << "45 с" << qint64(45) << "0:45";
    QTest::newRow("minutes and seconds") << "4:30" << qint64(270) << "4:30";
    QTest::newRow("minutes beyond an hour") << "90:00" << qint64(5400) << "1:30:00";
    QTest::newRow("one hour") << "60:00" << qint64(3600) << "1:00:00";
    QTest::newRow("a second short of an hour") << "3599" << qint64(3599) << "59:59";
    QTest::newRow("hours") << "1:05:07" << qint64(3907) << "1:05:07";
    QTest::newRow("minutes in words") << "4 мин" << qint64(240) << "4:00";
    QTest::newRow("minutes and seconds in words") << " 4 мин 30 с " << qint64(270) << "4:30";
    QTest::newRow("hours in words") << "1 ч 5 мин" << qint64(3900) << "1:05:00";
    QTest::newRow("capital letters") << "4 МИН" << qint64(240) << "4:00";
    QTest::newRow("zero") << "0" << qint64(0) << "0:00";
    // Clock seconds must be two digits and below 60.
    QTest::newRow("60 seconds in a clock") << "4:60" << qint64(-1) << QString();
    QTest::newRow("one digit of seconds") << "4:5" << qint64(-1) << QString();
    QTest::newRow("negative") << "-5" << qint64(-1) << QString();
    QTest::newRow("a fraction") << "2.5" << qint64(-1) << QString();
    QTest::newRow("words alone") << "много" << qint64(-1) << QString();
    QTest::newRow("empty") << "" << qint64(-1) << QString();
}

void TestConfigFile::durations_as_typed()
{
    QFETCH(QString, typed);
    QFETCH(qint64, seconds);
    QFETCH(QString, shown);
    QCOMPARE(Parse_Duration(typed), seconds);
    // The shown form must parse back to the same seconds.
    if (seconds >= 0) {
        QCOMPARE(Duration_Field(seconds), shown);
        QCOMPARE(Parse_Duration(shown), seconds);
    }
}

// A date is typed as day.month.year with a four-digit year and stored as YYYYMMDD; days that don't
// exist are refused, and empty input gives 0, meaning no date, rather than -1.
void TestConfigFile::dates_as_typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("day.month.year") << "13.12.2026" << 20261213;
    QTest::newRow("without leading zeros") << "1.9.2026" << 20260901;
    QTest::newRow("29 February of a leap year") << "29.02.2024" << 20240229;
    QTest::newRow("29 February of another year") << "29.02.2025" << -1;
    QTest::newRow("the file's own form") << "20261213" << -1;
    QTest::newRow("a two-digit year") << "13.12.26" << -1;
    QTest::newRow("none") << "" << 0;
}

void TestConfigFile::dates_as_typed()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QCOMPARE(Parse_Date(typed), value);
    // Only real dates are round-tripped; 0 and -1 are skipped.
    if (value > 0)
        QCOMPARE(Parse_Date(Date_Field(value)), value);
}

// The rows fit factor × 100 / (100 + percent), rounded half to even and capped at 32767: 12 × 100
// / 125 = 9.6 gives 10, 9 × 100 / 120 = 7.5 gives 8, and 30000 × 100 / 80 = 37500 is capped.
void TestConfigFile::reading_speed_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expected");
    QTest::newRow("as the author planned") << 12 << 0 << 12;
    QTest::newRow("25 % faster") << 12 << 25 << 10;     // 9.6
    QTest::newRow("50 % faster") << 15 << 50 << 10;
    QTest::newRow("20 % faster, 7.5 to even") << 9 << 20 << 8;
    QTest::newRow("20 % faster, 12.5 to even") << 15 << 20 << 12;
    QTest::newRow("20 % slower") << 12 << -20 << 15;
    QTest::newRow("20 % slower, to the top") << 30000 << -20 << 32767;
    QTest::newRow("factor 0 stays 0") << 0 << -20 << 0;
}

void TestConfigFile::reading_speed()
{
    QFETCH(int, factor);
    QFETCH(int, percent);
    QFETCH(int, expected);
    QCOMPARE(Reading_Factor_For_Speed(qint16(factor), percent), qint16(expected));
}

// Times the setup tool allows but that break a task in a lesson of 40 minutes.
void TestConfigFile::task_time_warnings_data()
{
    // A limit of 0 locks the answer at once, a hint at or after the limit comes too late, and a
    // task longer than the lesson is named with its length; level 2 multiplies the time by 10 and
    // level 3 by 1000.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("4 min, hint at 2 min") << 240 << 120 << 1 << QStringList();
    QTest::newRow("hint just before the end") << 240 << 239 << 1 << QStringList();
    QTest::newRow("limit 0") << 0 << 0 << 1 << QStringList{QStringLiteral("времето е 0: отговорът се заключва веднага")};
    const QString late = QStringLiteral("упътването идва едва с решението: времето за него не е по-малко от времето на задачата");
    QTest::newRow("hint at the end") << 240 << 240 << 1 << QStringList{late};
    QTest::newRow("hint after the end") << 240 << 300 << 0 << QStringList{late};
    // 2400 seconds equals the 40-minute lesson exactly and is not too long; only a longer task is
    // named.
    QTest::newRow("the whole lesson") << 2400 << 60 << 1 << QStringList();
    QTest::newRow("longer than the lesson")
        << 2401 << 60 << 1 << QStringList{QStringLiteral("задачата трае 40 мин 1 с, по-дълго от урока (40 мин)")};
    // 240 × 10 = 2400 is again exactly the length of the lesson.
    QTest::newRow("level 2: 240 s ten times, the whole lesson") << 240 << 60 << 2 << QStringList();
    QTest::newRow("level 2: 300 s ten times")
        << 300 << 60 << 2
        << QStringList{QStringLiteral("задачата трае 50 мин, по-дълго от урока (40 мин): ниво 2 умножава времето по 10")};
    // 120 × 1000 = 120000 seconds, that is 33 h 20 min.
    QTest::newRow("level 3: 120 s a thousand times")
        << 120 << 60 << 3
        << QStringList{QStringLiteral("задачата трае 33 ч 20 мин, по-дълго от урока (40 мин): ниво 3 умножава времето по 1000")};
    // A level of 13 gives the same warning as level 3.
    QTest::newRow("level 13 read as 3") << 120 << 60 << 13
        << QStringList{QStringLiteral("задачата трае 33 ч 20 мин, по-дълго от урока (40 мин): ниво 3 умножава времето по 1000")};
}

void TestConfigFile::task_time_warnings()
{
    QFETCH(int, limit);
    QFETCH(int, hint);
    QFETCH(int, level);
    QFETCH(QStringList, warnings);
    // The lesson's length is passed in seconds, 40 × 60 = 2400.
    QCOMPARE(Task_Time_Warnings(qint16(limit), qint16(hint), qint16(level), 40 * 60), warnings);
}

// What the setup tool can write for a lesson of 12 tasks and 23 points:
// each value just outside is named, the edges themselves pass, and values of
// tasks and points the lesson does not have are not looked at.
void TestConfigFile::implausible_values_data()
{
    // named is the first message expected, and it is empty when the contents must pass.
    QTest::addColumn<Field_Write>("write");
    QTest::addColumn<QString>("named"); // empty: plausible
    const auto row = [](const char *name, Field_Write write, const QString &named) {
        QTest::newRow(name) << write << named;
    };
    using C = Config_Contents;

    row("the usual file", [](C &c) { c.Flag_Setting(1) = 1; }, QString());
    row("a flag of 7 reads as on", [](C &c) { c.Flag_Setting(4) = 7; }, QString());
    // The last task runs from 1 to the lesson's 12, and the tasks offered from 0 to the tasks
    // kept.
    row("last task 0", [](C &c) { c.Tasks_Kept() = 0; }, QStringLiteral("последна използвана задача: 0 (от 1 до 12)"));
    row("last task 12, all", [](C &c) { c.Tasks_Kept() = 12; }, QString());
    row("last task beyond the lesson", [](C &c) { c.Tasks_Kept() = 13; },
        QStringLiteral("последна използвана задача: 13 (от 1 до 12)"));
    row("offered negative", [](C &c) { c.Tasks_Offered() = -1; }, QStringLiteral("задачи в списъка: -1 (от 0 до 12)"));
    row("offered more than kept", [](C &c) { c.Tasks_Offered() = 13; }, QStringLiteral("задачи в списъка: 13 (от 0 до 12)"));
    row("offered none", [](C &c) { c.Tasks_Offered() = 0; }, QString());
    // Levels run from 0 to 9; hint, limit and reading factor from 0 to 32767; the version from 0
    // to the largest qint32. The date must be 0 or a real day in YYYYMMDD, and the name may have
    // at most 15 characters.
    row("level 10", [](C &c) { c.Task_Level_Setting(2) = 10; }, QStringLiteral("ниво на задача 2: 10 (от 0 до 9)"));
    row("level -1", [](C &c) { c.Task_Level_Setting(12) = -1; }, QStringLiteral("ниво на задача 12: -1 (от 0 до 9)"));
    row("level 9", [](C &c) { c.Task_Level_Setting(1) = 9; }, QString());
    // Task 13 and point 24 are beyond the 12 tasks and 23 points passed below, so their values are
    // not checked.
    row("level of a task the lesson lacks", [](C &c) { c.Task_Level_Setting(13) = 77; }, QString());
    row("negative hint", [](C &c) { c.Task_Hint_Seconds(1) = -1; }, QStringLiteral("упътване на задача 1: -1 (от 0 до 32767)"));
    row("negative limit", [](C &c) { c.Task_Limit_Seconds(5) = -30; }, QStringLiteral("време на задача 5: -30 (от 0 до 32767)"));
    row("limit 0", [](C &c) { c.Task_Limit_Seconds(5) = 0; }, QString());
    row("negative factor", [](C &c) { c.Reading_Factor(23) = -100; },
        QStringLiteral("множител за четене на точка 23: -100 (от 0 до 32767)"));
    row("factor of a point the lesson lacks", [](C &c) { c.Reading_Factor(24) = -100; }, QString());
    row("negative version", [](C &c) { c.Version_Hundredths() = -150; }, QStringLiteral("версия × 100: -150 (от 0 до 2147483647)"));
    row("no date", [](C &c) { c.Version_Day() = 0; }, QString());
    row("29 February of a leap year", [](C &c) { c.Version_Day() = 20240229; }, QString());
    row("29 February of another year", [](C &c) { c.Version_Day() = 20250229; },
        QStringLiteral("дата на версията: 20250229 (не е ден, записан ГГГГММДД)"));
    row("negative date", [](C &c) { c.Version_Day() = -5; }, QStringLiteral("дата на версията: -5 (не е ден, записан ГГГГММДД)"));
    row("name longer than its field", [](C &c) { c.Base_Name_Length() = 16; },
        QStringLiteral("дължина на името на урока: 16 (до 15 знака)"));
    // Record 6 holds nothing the program reads.
    row("record 6 is not read", [](C &c) { c.Record(6).a[0] = -32768; }, QString());
}

void TestConfigFile::implausible_values()
{
    QFETCH(Field_Write, write);
    QFETCH(QString, named);
    Config_Contents c = Usual_Contents();
    write(c);
    // {12, 23} are the lesson's task count and point count.
    const QStringList found = Implausible_Config_Values(c, {12, 23});
    // The first value named is the one set (a last task of 0 also makes the offered ones too many).
    QCOMPARE(found.value(0), named);
    QCOMPARE(found.isEmpty(), named.isEmpty());
}

void TestConfigFile::default_config_from_the_lesson_store()
{
    ContentStore store;
    // 41 tasks: one more than the file holds.
    RowList labels, levels, hints, limits;
    // Row 0 of the label list holds the task count, and task k's label is its two-digit number.
    labels.Append(QStringLiteral("41"));
    // Row 0 of each task list is a heading, so task k's values sit at row k.
    for (RowList *list : {&levels, &hints, &limits})
        list->Append(QStringLiteral("heading"));
    for (int k = 1; k <= 41; ++k) {
        labels.Append(QStringLiteral("%1 ").arg(k, 2, 10, QLatin1Char('0')));
        levels.Append(QString::number(k % 4));
        hints.Append(QString::number(10 * k));
        limits.Append(QString::number(100 * k));
    }
    store.Set_List(Address::Uslowie_L_0, labels);
    store.Set_List(Address::Wremena_4, levels);
    store.Set_List(Address::Wremena_0, hints);
    store.Set_List(Address::Wremena_1, limits);

    RowList version;
    // Rows 3 and 10 hold the version and the date with a leading blank, which the defaults read as
    // 96 and 20261213.
    version.Set_Row(3, QStringLiteral(" 96"));
    version.Set_Row(10, QStringLiteral(" 20261213"));
    store.Set_List(Address::List_Ur_3, version);
    store.Set_List(Address::Spi_GR_2, RowList(QStringList{QStringLiteral("ОМ8")}, false));
    store.Set_List(Address::Otgowori_2, RowList()); // every flag 0: the rows are stored plain

    // Reading time t and text length Len give f = (t - 2) * 100 / Len, ties to even.
    const QList<std::pair<QString, int>> points{
        {QStringLiteral("95"), 760},       // 12.24 -> 12
        {QStringLiteral("2.5"), 4},        // 12.5 -> 12
        {QStringLiteral("2.7"), 4},        // 17.5 -> 18
        {QStringLiteral("60"), 0},         // no text -> 0
        {QStringLiteral("1"), 10},         // -10 -> 0
        {QStringLiteral("900000"), 1},     // -> 32767
    };
    RowList reading;
    reading.Append(QStringLiteral("heading"));
    for (qsizetype i = 0; i < points.size(); ++i) {
        reading.Append(points[i].first);
        store.Set_Text(Address::Podtochki(int(i + 1)), QString(points[i].second, QLatin1Char('x')));
    }
    store.Set_List(Address::Wremena_2, reading);

    Config_Contents c;
    QString error;
    QVERIFY2(Default_Config(store, &c, &error), qPrintable(error));
    // Both counts follow the label list's count of 41.
    QCOMPARE(c.Tasks_Kept(), 41);
    QCOMPARE(c.Tasks_Offered(), 41);
    QCOMPARE(c.Version_Hundredths(), 96);
    QCOMPARE(c.Version_Day(), 20261213);
    QCOMPARE(c.Base_Name(), QStringLiteral("ОМ8"));
    // The lesson's own defaults are something the setup tool writes.
    QCOMPARE(Implausible_Config_Values(c, {41, int(points.size())}), QStringList());
    // Task 1 has level 1 mod 4 = 1, hint 10 and limit 100; task 40 has level 0, hint 400 and limit
    // 4000.
    QCOMPARE(c.Task_Level_Setting(1), qint16(1));
    QCOMPARE(c.Task_Hint_Seconds(1), qint16(10));
    QCOMPARE(c.Task_Limit_Seconds(1), qint16(100));
    QCOMPARE(c.Task_Level_Setting(40), qint16(0));
    QCOMPARE(c.Task_Hint_Seconds(40), qint16(400));
    QCOMPARE(c.Task_Limit_Seconds(40), qint16(4000));
    // Points 7 and 8 are beyond the six points given and stay 0.
    const std::array<qint16, 8> factors{12, 12, 18, 0, 0, 32767, 0, 0};
    for (size_t i = 0; i < factors.size(); ++i)
        QCOMPARE(c.Reading_Factor(i + 1), factors[i]);
    // Record 6 stays all zeros.
    QCOMPARE(c.Record(6), Config_Record{});
    // Whole-number factors miss: 95 s becomes 760 * 12 / 100 + 2 = 93.2, read as 93.
    QCOMPARE(Reading_Seconds(760, 12), qint16(93));
    QCOMPARE(Reading_Seconds(4, 12), qint16(2));   // 2.48
    QCOMPARE(Reading_Seconds(4, 13), qint16(3));   // 2.52
    QCOMPARE(Reading_Seconds(1, 50), qint16(2));   // 2.5, half to even
    QCOMPARE(Reading_Seconds(1, 150), qint16(4));  // 3.5
    // This is the largest gap between a typed reading time and the time its factor gives: point 6
    // was typed as 900000, but 1 × 32767 / 100 + 2 = 329.67, which reads as 330.
    QCOMPARE(Largest_Reading_Difference(store, c), 900000 - 330);
    // With point 6 typed as 330 and point 4 as the 2 seconds its empty text gives, point 1's 95
    // against 93 is the largest gap left, 2.
    store.List(Address::Wremena_2).Set_Row(6, QStringLiteral("330"));
    store.List(Address::Wremena_2).Set_Row(4, QStringLiteral("2"));
    QCOMPARE(Largest_Reading_Difference(store, c), 2);

    // A name with a character outside the code page makes the defaults fail, and the error names
    // that character.
    store.Set_List(Address::Spi_GR_2, RowList(QStringList{QStringLiteral("Ω")}, false));
    QVERIFY(!Default_Config(store, &c, &error));
    QVERIFY(error.contains(QStringLiteral("Ω")));
}

// Flag 31 takes the digit at the start of row 31 of the answer list.
void TestConfigFile::default_config_flag_31_follows_scrambling_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("flag_31");
    QTest::newRow("scrambled") << QStringLiteral("1 - текстовете на задачите са кодирани") << 1;
    QTest::newRow("plain") << QStringLiteral("0 - текстовете на задачите са кодирани") << 0;
}

void TestConfigFile::default_config_flag_31_follows_scrambling()
{
    QFETCH(QString, row);
    QFETCH(int, flag_31);
    // A lesson with no tasks and no points, named X.
    ContentStore store;
    for (ListAddress empty : {Address::Uslowie_L_0, Address::Wremena_0, Address::Wremena_1, Address::Wremena_2,
                              Address::Wremena_4, Address::List_Ur_3})
        store.Set_List(empty, RowList());
    store.Set_List(Address::Otgowori_2, RowList());
    store.List(Address::Otgowori_2).Set_Row(31, row);
    store.Set_List(Address::Spi_GR_2, RowList(QStringList{QStringLiteral("X")}, false));
    Config_Contents c;
    QString error;
    QVERIFY(Default_Config(store, &c, &error));
    // The other flags keep their defaults, with 1 to 28 and 33 to 38 on; index 30 is flag 31.
    std::array<qint16, 40> expected{};
    for (int k = 1; k <= 40; ++k)
        expected[size_t(k - 1)] = (k <= 28 || (k >= 33 && k <= 38)) ? 1 : 0;
    expected[30] = qint16(flag_31);
    for (int k = 1; k <= Settings_Flag_Count; ++k)
        QCOMPARE(c.Flag_Setting(k), expected[size_t(k - 1)]);
    QCOMPARE(c.Tasks_Kept(), 0);
}

// Any 600 bytes must survive the text form and come back unchanged, so the text must keep every
// field, whether it is read or not.
void TestConfigFile::text_form_round_trips_byte_for_byte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("usual") << To_Bytes(Usual_Contents());
    QTest::newRow("zeros") << QByteArray(Config_File_Size, '\0');
    QTest::newRow("all ones") << QByteArray(Config_File_Size, char(0xFF));
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u})
        QTest::addRow("random %u", seed) << Random_Bytes(seed);

    // Names that must be quoted or escaped, and a name field that does not
    // read back cleanly (a length beyond the field, leftovers after the name).
    const QStringList names{QStringLiteral("a\"b\\c#d"), QStringLiteral(" Ом \r\n"), QStringLiteral("\x01\xA0x\xAD")};
    for (const QString &name : names) {
        Config_Contents c = Usual_Contents();
        QVERIFY(c.Set_Base_Name(name));
        // The row name is the UTF-8 hex of the base name, so control characters never reach the
        // test log.
        QTest::addRow("name %s", qPrintable(name.toUtf8().toHex())) << To_Bytes(c);
    }
    Config_Contents long_name = Usual_Contents();
    // A length of 16 is beyond the 15 bytes of t, and the text form must still bring it back as
    // 16.
    long_name.Base_Name_Length() = 16;
    QTest::newRow("name length 16") << To_Bytes(long_name);
    Config_Contents leftovers = Usual_Contents();
    // This byte of t lies after the name's end, where the name itself doesn't read.
    leftovers.Record(4).t[14] = 0x41;
    QTest::newRow("name leftovers") << To_Bytes(leftovers);
}

void TestConfigFile::text_form_round_trips_byte_for_byte()
{
    QFETCH(QByteArray, bytes);
    const QString text = Config_To_Text(Contents_Of(bytes));
    Config_Contents again;
    QString error;
    // On failure the message shows the error and then the whole text.
    QVERIFY2(Config_From_Text(text, &again, &error), qPrintable(error + QLatin1Char('\n') + text));
    QCOMPARE(To_Bytes(again), bytes);

    // A Windows editor's line ends change nothing.
    QString crlf = text;
    // Every line feed becomes CR LF, as a Windows editor saves it.
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QVERIFY2(Config_From_Text(crlf, &again, &error), qPrintable(error));
    QCOMPARE(To_Bytes(again), bytes);
}

void TestConfigFile::text_form_fields_land_in_their_records()
{
    // Keys match in any case and with any run of blanks, values may be quoted, # starts a note,
    // and table headings may have blanks inside the brackets. Values the plausibility check would
    // name, such as 16 and -1, are still read as written.
    const QString text = QStringLiteral(
        "  Урок   =  \"Ом 8\"   # a note\n"
        "ВЕРСИЯ = 96\n"
        "дата = 20261213\n"
        "последна   задача = 16\n"
        "задачи в списъка = -1\n"
        "[флагове]\n"
        "31  7   # read as on\n"
        "40 -3\n"
        "[ задачи ]\n"
        "2  3  400  50\n"
        "[четене]\n"
        "23 15\n"
        "запис 5 L = 7\n"
        "запис 6 a(39) = -12\n"
        "запис 2 n = 3\n"
        "запис 2 t = 1f 00 A5\n");
    Config_Contents c;
    QString error;
    QVERIFY2(Config_From_Text(text, &c, &error), qPrintable(error));

    Config_Contents expected;
    QVERIFY(expected.Set_Base_Name(QStringLiteral("Ом 8")));
    expected.Version_Hundredths() = 96;
    expected.Version_Day() = 20261213;
    expected.Tasks_Kept() = 16;
    expected.Tasks_Offered() = -1;
    expected.Flag_Setting(31) = 7;
    expected.Flag_Setting(40) = -3;
    // The task row is read as task, level, limit and hint: "2 3 400 50".
    expected.Task_Level_Setting(2) = 3;
    expected.Task_Limit_Seconds(2) = 400;
    expected.Task_Hint_Seconds(2) = 50;
    expected.Reading_Factor(23) = 15;
    // A "запис" line sets a raw field of any record, with t given as hex bytes.
    expected.Record(5).L = 7;
    expected.Record(6).a[39] = -12;
    expected.Record(2).n = 3;
    // Only three bytes are given; the other twelve are 0.
    expected.Record(2).t = {0x1F, 0x00, 0xA5};
    QCOMPARE(c, expected);
}

void TestConfigFile::text_form_faults_name_their_line_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("names");

    // line counts from 1, as the numbers in Minimal_Text do.
    const auto with = [](int line, const QString &replacement) {
        QStringList lines = Minimal_Text.split(QLatin1Char('\n'));
        lines[line - 1] = replacement;
        return lines.join(QLatin1Char('\n'));
    };
    const auto plus = [](const QString &extra) { return Minimal_Text + extra; };

    QTest::newRow("unknown key") << with(3, QStringLiteral("цвят = 5")) << 3 << QStringLiteral("цвят");
    QTest::newRow("not a number") << with(2, QStringLiteral("версия = 1.5")) << 2 << QStringLiteral("1.5");
    QTest::newRow("beyond 32 bits") << with(3, QStringLiteral("дата = 2147483648")) << 3 << QStringLiteral("2147483648");
    QTest::newRow("flag 41") << plus(QStringLiteral("41 1\n")) << 8 << QStringLiteral("41");
    QTest::newRow("flag value beyond 16 bits") << plus(QStringLiteral("2 32768\n")) << 8 << QStringLiteral("32768");
    QTest::newRow("flag twice") << plus(QStringLiteral("\n1 0\n")) << 9 << QStringLiteral("7");
    QTest::newRow("key twice") << plus(QStringLiteral("версия = 1\n")) << 8 << QStringLiteral("2");
    QTest::newRow("task row short") << plus(QStringLiteral("[задачи]\n1 2 3\n")) << 9 << QStringLiteral("3");
    QTest::newRow("row before a table") << with(1, QStringLiteral("OHM8")) << 1 << QString();
    QTest::newRow("unknown table") << with(6, QStringLiteral("[цветове]")) << 6 << QStringLiteral("цветове");
    QTest::newRow("name too long") << with(1, QStringLiteral("урок = ABCDEFGHIJKLMNOP")) << 1 << QStringLiteral("15");
    QTest::newRow("name not in the code page") << with(1, QStringLiteral("урок = R20Ω")) << 1 << QStringLiteral("Ω");
    QTest::newRow("quote not closed") << with(1, QStringLiteral("урок = \"OHM8 # note")) << 1 << QString();
    QTest::newRow("bad escape") << with(1, QStringLiteral("урок = \"O\\q\"")) << 1 << QString();
    // Value 0 of record 3 is the hint of task 1, which belongs to the tables, so a raw line may
    // not set it.
    QTest::newRow("table value as raw field") << plus(QStringLiteral("запис 3 a(0) = 5\n")) << 8 << QString();
    QTest::newRow("raw index beyond 39") << plus(QStringLiteral("запис 6 a(40) = 5\n")) << 8 << QStringLiteral("39");
    QTest::newRow("name given twice") << plus(QStringLiteral("запис 4 n = 3\n")) << 8 << QStringLiteral("1");
    QTest::newRow("text byte not hex") << plus(QStringLiteral("запис 1 t = 1G\n")) << 8 << QStringLiteral("1G");
    QTest::newRow("record 7") << plus(QStringLiteral("запис 7 L = 1\n")) << 8 << QString();
    // A NUL or other control character is named by its code.
    QTest::newRow("NUL inside a number") << with(2, QStringLiteral("версия = 10") + QChar(0) + QStringLiteral("9999")) << 2
                                         << QStringLiteral("U+0000");
    QTest::newRow("NUL inside a flag row") << plus(QStringLiteral("2 1") + QChar(0) + QStringLiteral("77\n")) << 8
                                           << QStringLiteral("колона 4");
    QTest::newRow("escape character in a note") << with(3, QStringLiteral("дата = 1 # \x1B[31m")) << 3
                                                << QStringLiteral("U+001b");
    QTest::newRow("carriage return inside a line") << with(2, QStringLiteral("версия = 1\r00")) << 2
                                                   << QStringLiteral("U+000d");
    QTest::newRow("emoji in the name") << with(1, QStringLiteral("урок = \"A\U0001F600\"")) << 1 << QStringLiteral("„\U0001F600“");
    QTest::newRow("missing version") << with(2, QString()) << 0 << QStringLiteral("версия");
    QTest::newRow("missing name") << with(1, QStringLiteral("# урок = OHM8")) << 0 << QStringLiteral("урок");
}

void TestConfigFile::text_form_faults_name_their_line()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, names);

    Config_Contents contents = Usual_Contents();
    Config_Text_Error fault;
    // The overload taking a Config_Text_Error gives the line and the message separately.
    QVERIFY(!Config_From_Text(text, &contents, &fault));
    QCOMPARE(fault.line, line);
    QVERIFY2(fault.message.contains(names), qPrintable(fault.message));
    // Text that fails leaves the contents as they were, even when lines before the fault were
    // read.
    QCOMPARE(contents, Usual_Contents());

    QString error;
    QVERIFY(!Config_From_Text(text, &contents, &error));
    QCOMPARE(error, line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(fault.message) : fault.message);
}

QTEST_GUILESS_MAIN(TestConfigFile)
#include "test_config_file.moc"
