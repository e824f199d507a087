#pragma once
// The teacher's configuration file "<base name>.VFG": 600 bytes, six records of
// 100 bytes, record r at byte (r - 1) * 100, every number little-endian.
//
//   offset  0, 80 bytes  a(0) .. a(39)  signed 16-bit values
//   offset 80,  4 bytes  L              signed 32-bit value
//   offset 84,  1 byte   n              length of the text field
//   offset 85, 15 bytes  t(1) .. t(15)  the text field, scrambled
//
// What the records hold (T tasks, N plan points; only a(0) .. a(39) exist, so
// at most 40 tasks and 40 points take their values from the file):
//   record 1  a(i) settings flag i + 1 (read modulo 2); L highest task kept
//   record 2  a(i) level of task i + 1 (read modulo 10); L tasks offered at first
//   record 3  a(i) hint time of task i + 1, seconds; L version number * 100
//   record 4  a(i) time limit of task i + 1, seconds; L version date;
//             text = the lesson's base name
//   record 5  a(i) reading factor f of plan point i + 1: reading time of a
//             point = its character count * f / 100 + 2 seconds
//   record 6  unused
//
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "lesson/settings_flags.h"

class ContentStore;

inline constexpr int Config_File_Size = 600;
inline constexpr int Config_Record_Size = 100;
inline constexpr int Config_Record_Count = 6;
inline constexpr int Config_Value_Count = 40;
// Character i of a text field is scrambled with (i + Record_Text_Key_Offset) mod 255.
inline constexpr int Record_Text_Key_Offset = 7;
inline constexpr int Record_Text_Max = 15;

struct Config_Record
{
    std::array<qint16, Config_Value_Count> a{};
    qint32 L = 0;
    quint8 n = 0;
    std::array<quint8, Record_Text_Max> t{};

    friend bool operator==(const Config_Record &, const Config_Record &) = default;
};

// Record r (1 to 6) of the file. Bytes beyond the end of the data read as 0, and
// an r outside 1 to 6 gives an empty record.
Config_Record Read_Config_Record(const QByteArray &file, int r);
// Stores record r (1 to 6); a file shorter than 600 bytes is first padded with zeros.
void Write_Config_Record(QByteArray &file, int r, const Config_Record &record);

// The text field. A length above 15 cannot be written by the tools, but a
// damaged file may hold one: only the 15 characters the field has are read.
QString Record_Text(const Config_Record &record);
// Scrambles the text into the field; the unused bytes become 0. Refuses (false,
// the record unchanged) more than 15 characters or a character Windows-1251
// cannot hold.
bool Set_Record_Text(Config_Record &record, const QString &text);

// x mod m as C++ computes it: the sign of x is kept (-7 mod 2 = -1). A settings
// flag is on only when this gives 1. m = 0 gives 0.
int Remainder_Keeping_Sign(qint64 x, int m);

// What the player makes of a value a(i): record 1 gives flag i + 1 the value
// a(i) mod 2 (1, 0, or -1 for a negative odd value, which the flag readers
// take as 0); record 2 gives task i + 1 the level a(i) mod 10 (-9 to 9).
int Flag_From_Config(qint16 value);
bool Config_Flag_On(qint16 value); // only a flag of 1 is on
int Level_From_Config(qint16 value);

// The file's contents, addressed by what each value means. The accessors
// below are the only code that knows which record holds which field; the
// numbers are task and point numbers from 1, and only the first 40 of each
// exist in the file (Config_Value_Count).
struct Config_Contents
{
    std::array<Config_Record, Config_Record_Count> records{};

    // Record r, 1 to 6, as the bytes lie: for reading and writing the file
    // whole and for the bytes no field names (record 6, the unused parts).
    Config_Record &Record(int r) { return records[size_t(r - 1)]; }
    const Config_Record &Record(int r) const { return records[size_t(r - 1)]; }

    // Settings flag k (1 to 40) as stored; Flag_From_Config reads it.
    qint16 &Flag_Setting(int k) { return Value(1, k); }
    qint16 Flag_Setting(int k) const { return Value(1, k); }
    qint16 &Flag_Setting(Flag flag) { return Value(1, int(flag)); }
    qint16 Flag_Setting(Flag flag) const { return Value(1, int(flag)); }
    // The highest task kept in the lesson, and how many of them the task
    // list offers at first.
    qint32 &Tasks_Kept() { return Record(1).L; }
    qint32 Tasks_Kept() const { return Record(1).L; }
    qint32 &Tasks_Offered() { return Record(2).L; }
    qint32 Tasks_Offered() const { return Record(2).L; }
    // Task `task`'s level as stored (Level_From_Config reads it), its hint
    // time and its time limit in seconds.
    qint16 &Task_Level_Setting(int task) { return Value(2, task); }
    qint16 Task_Level_Setting(int task) const { return Value(2, task); }
    qint16 &Task_Hint_Seconds(int task) { return Value(3, task); }
    qint16 Task_Hint_Seconds(int task) const { return Value(3, task); }
    qint16 &Task_Limit_Seconds(int task) { return Value(4, task); }
    qint16 Task_Limit_Seconds(int task) const { return Value(4, task); }
    // Plan point `point`'s reading factor: its reading time is its
    // character count * factor / 100 + 2 seconds.
    qint16 &Reading_Factor(int point) { return Value(5, point); }
    qint16 Reading_Factor(int point) const { return Value(5, point); }
    // The version number * 100, and the version's date written yyyymmdd
    // (0: none).
    qint32 &Version_Hundredths() { return Record(3).L; }
    qint32 Version_Hundredths() const { return Record(3).L; }
    qint32 &Version_Day() { return Record(4).L; }
    qint32 Version_Day() const { return Record(4).L; }
    // The base name of the lesson the file was written for, in the scrambled
    // text field. Set_Base_Name refuses (false, nothing changed) what
    // Set_Record_Text refuses.
    QString Base_Name() const;
    bool Set_Base_Name(const QString &name);
    // The text field's stored length byte, which a damaged file may set
    // beyond the 15 characters the field holds.
    quint8 &Base_Name_Length() { return Record(4).n; }
    quint8 Base_Name_Length() const { return Record(4).n; }

    friend bool operator==(const Config_Contents &, const Config_Contents &) = default;

private:
    // Value a(number - 1) of record r.
    qint16 &Value(int r, int number)
    {
        Q_ASSERT(number >= 1 && number <= Config_Value_Count);
        return Record(r).a[size_t(number - 1)];
    }
    qint16 Value(int r, int number) const
    {
        Q_ASSERT(number >= 1 && number <= Config_Value_Count);
        return Record(r).a[size_t(number - 1)];
    }
};

// The configuration file of the lesson of base name `base`.
QString Config_File_Name(const QString &base);

QByteArray To_Bytes(const Config_Contents &contents);
// Fails, saying the size found, unless the data is exactly 600 bytes.
bool From_Bytes(const QByteArray &bytes, Config_Contents *contents, QString *error);

enum class Config_Fault
{
    None,
    Missing,     // nothing of that name
    Not_Regular, // a folder, a device, a FIFO, a socket, a link to nothing
    Wrong_Size,  // a regular file, but not of 600 bytes
    Unreadable,  // no permission, an I/O error
};

struct Config_Read
{
    Config_Contents contents;
    Config_Fault fault = Config_Fault::None;
    // Why, in the teacher's words and without the file's name: "няма такъв
    // файл", "не е обикновен файл (...)", "файлът е 601 байта, а ..." (the
    // real size, or "по-голям от 600 байта" when the file changed meanwhile),
    // "не може да се прочете: " and the system's reason.
    QString error;

    explicit operator bool() const { return fault == Config_Fault::None; }
};

// The one way the player, lesson-setup and the setup window read a
// configuration file: a regular file only, never more than 601 bytes of it.
Config_Read Read_Config_File(const QString &path);

// What the teacher's setup tool can write for a lesson of `tasks` tasks and
// `points` plan points. A file holding anything else was not written by it
// (random bytes, another program, a damaged disk) and is treated as damaged:
// its values would be shown or used as nonsense (a last task of 354140282, a
// negative time). The flags are not checked: any value reads as on or off.
struct Config_Limits
{
    int tasks = 0;
    int points = 0;
};

// Each value outside those limits, in the teacher's words ("ниво на задача 2:
// 13 (от 0 до 9)"), in the order of the file; empty for a plausible file.
QStringList Implausible_Config_Values(const Config_Contents &contents, const Config_Limits &limits);

// The version date of record 4 as the setup window writes it: 0 (none) or a
// real day written yyyymmdd.
bool Plausible_Config_Date(qint32 value);

// A length of time as a teacher says it: "45 с", "4 мин", "1 мин 15 с",
// "33 ч 20 мин".
QString Duration_Words(qint64 seconds);

// A time as the teacher types it: seconds ("240", "240 с"), minutes and
// seconds ("4:00", "4:30"), hours too ("1:05:00"), or in words ("4 мин",
// "4 мин 30 с", "1 ч 5 мин"). -1 for anything else.
qint64 Parse_Duration(const QString &text);
// The time in the form a teacher types it back: "0:45", "4:00", "1:05:00".
QString Duration_Field(qint64 seconds);

// A date typed as дд.мм.гггг (also д.м.гггг) as the file keeps it, yyyymmdd;
// -1 when it is no day. An empty text is 0, no date.
qint32 Parse_Date(const QString &text);
// The file's yyyymmdd as дд.мм.гггг; the number itself when it is no day.
QString Date_Field(qint32 value);

// The reading factor of a point for a class that reads `percent` faster
// (negative: slower) than the author planned: the author's factor scaled by
// 100 / (100 + percent), rounded half to even, within 0 .. 32767.
qint16 Reading_Factor_For_Speed(qint16 author_factor, int percent);

// What is wrong with a task's times though each value is allowed: a limit of
// 0 (the answer is locked at once), a hint not before the end (it comes with
// the solution), a time on the clock (limit × the level's factor) longer than
// the lesson of `lesson_seconds`. Empty when the times make sense.
QStringList Task_Time_Warnings(qint16 limit, qint16 hint, qint16 level, qint64 lesson_seconds);

// The configuration of the built lesson with every activity open: all tasks
// kept and offered, the design times, levels and reading factors. Fails when
// the lesson's base name cannot be stored in the text field.
bool Default_Config(const ContentStore &store, Config_Contents *contents, QString *error);

// How far, in seconds, the factors of record 5 miss the design reading times of
// the lesson's points at most (a whole-number factor cannot hit each exactly).
int Largest_Reading_Difference(const ContentStore &store, const Config_Contents &contents);
