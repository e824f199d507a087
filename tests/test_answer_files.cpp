// The bytes of the student's answer files and of the exit report, their names,
// and the characters Windows-1251 cannot hold.
#include "lesson/answer_files.h"
#include "lesson/save_file.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected bytes, written readably: the library converter, not the program's.
QByteArray Cp1251(const QString &text)
{
    // QStringEncoder is looked up by codec name; if the Qt build lacks Windows-1251 the encoder is
    // invalid and the run stops here, so no row is ever compared against bytes from an invalid
    // encoder.
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid())
        qFatal("no windows-1251 converter");
    return encoder.encode(text);
}

} // namespace

// Each slot ending in _data adds columns and named rows; QTest then runs the slot of the same name
// once per row, and QFETCH reads that row's columns into locals of the same name and type.
class TestAnswerFiles : public QObject
{
    Q_OBJECT

private slots:
    void answer_file_content_data();
    void answer_file_content();
    void item_2_replaces_an_item_1_file();
    void answer_file_name_data();
    void answer_file_name();
    void unrepresentable_characters_become_question_marks_data();
    void unrepresentable_characters_become_question_marks();
    void replaced_characters_note();
    void exit_report_content_data();
    void exit_report_content();
    void exit_report_wanted_data();
    void exit_report_wanted();
    void exit_report_file_name();
};

// Mode 1 expects a heading, a CR LF, the condition, a second heading, a CR LF and the answer; mode
// 2 expects the answer alone; mode 3 expects the solution alone. In every mode each lone line feed
// of the stored text is written as CR LF.
void TestAnswerFiles::answer_file_content_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("expected");
    // The condition as the field shows it: it begins with a line break.
    const QString condition = QStringLiteral("\nНамерете тока при U = 4,5 V\nи R = 9 Ом.");
    const QString solution = QStringLiteral("\nI = U / R = 0,5 A");
    // The heading's own CR LF is followed by the condition's leading break, so two breaks come
    // before the condition's text, and its last line runs straight into the second heading with no
    // break between them.
    QTest::newRow("item 1, two-row condition")
        << 1 << condition << QStringLiteral("I = 0,5 A") << solution
        << QStringLiteral("Условие на задачата:\r\n\r\nНамерете тока при U = 4,5 V\r\nи R = 9 Ом.Представено решение:\r\nI = 0,5 A");
    // A trailing line feed of the answer is kept, as a trailing CR LF.
    QTest::newRow("item 1, answer ending in a line break")
        << 1 << QStringLiteral("\nусловие") << QStringLiteral("ред 1\nред 2\n") << solution
        << QStringLiteral("Условие на задачата:\r\n\r\nусловиеПредставено решение:\r\nред 1\r\nред 2\r\n");
    // With no answer the file ends right after the second heading's CR LF.
    QTest::newRow("item 1, empty answer")
        << 1 << QStringLiteral("\nусловие") << QString() << solution
        << QStringLiteral("Условие на задачата:\r\n\r\nусловиеПредставено решение:\r\n");
    // The condition and the solution are passed but take no part in a mode 2 file.
    QTest::newRow("item 2, the answer alone") << 2 << condition << QStringLiteral("I = 0,5 A") << solution << QStringLiteral("I = 0,5 A");
    // A CR LF already in the answer stays one CR LF and does not become CR CR LF.
    QTest::newRow("item 2, stored CR LF stays one break") << 2 << condition << QStringLiteral("a\r\nb") << solution << QStringLiteral("a\r\nb");
    QTest::newRow("item 2, empty answer") << 2 << condition << QString() << solution << QString();
    // The solution's leading line feed becomes the file's leading CR LF; the answer is ignored in
    // mode 3.
    QTest::newRow("item 3, the solution as shown") << 3 << condition << QStringLiteral("I = 0,5 A") << solution
                                                   << QStringLiteral("\r\nI = U / R = 0,5 A");
    // An empty solution gives an empty file, whatever the answer holds.
    QTest::newRow("item 3 before any solution") << 3 << condition << QStringLiteral("I = 0,5 A") << QString() << QString();
}

void TestAnswerFiles::answer_file_content()
{
    QFETCH(int, mode);
    QFETCH(QString, condition);
    QFETCH(QString, answer);
    QFETCH(QString, solution);
    QFETCH(QString, expected);
    // Ansi_File_Text carries the encoded bytes and the list of characters the code page could not
    // hold.
    const Ansi_File_Text file = Answer_File_Content(mode, condition, answer, solution);
    QCOMPARE(file.bytes, Cp1251(expected));
    // Every row's text is in the code page, so nothing may be listed as replaced.
    QVERIFY(file.replaced.isEmpty());
}

// The mode 1 file saved first is longer than the mode 2 file saved over it; comparing the whole
// file exactly shows that Save_File leaves none of the first file's tail behind.
void TestAnswerFiles::item_2_replaces_an_item_1_file()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file sits in a temporary folder that is removed along with dir when the slot returns.
    const QString path = dir.filePath(Answer_File_Name(QStringLiteral("ABC"), 3));
    const QString answer = QStringLiteral("R = 9 Ом");
    QVERIFY(Save_File(path, Answer_File_Content(1, QStringLiteral("\nусловие\nвтори ред"), answer, QString()).bytes));
    QVERIFY(Save_File(path, Answer_File_Content(2, QStringLiteral("\nусловие\nвтори ред"), answer, QString()).bytes));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the answer, in Windows-1251 bytes: no heading and no condition from the first save
    // remain.
    QCOMPARE(file.readAll(), QByteArray("R = 9 \xCE\xEC"));
}

// A name is the base, an underscore, the task as two digits (with a leading zero below 10) and
// ".TXT"; task 123 keeps only its last two digits, and task 0 still gives "00".
void TestAnswerFiles::answer_file_name_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("name");
    QTest::newRow("task 0, none selected") << 0 << QStringLiteral("ABC_00.TXT");
    QTest::newRow("task 7") << 7 << QStringLiteral("ABC_07.TXT");
    QTest::newRow("task 10") << 10 << QStringLiteral("ABC_10.TXT");
    QTest::newRow("task 12") << 12 << QStringLiteral("ABC_12.TXT");
    QTest::newRow("task 99") << 99 << QStringLiteral("ABC_99.TXT");
    QTest::newRow("task 123, last two digits") << 123 << QStringLiteral("ABC_23.TXT");
}

void TestAnswerFiles::answer_file_name()
{
    QFETCH(int, task);
    QFETCH(QString, name);
    QCOMPARE(Answer_File_Name(QStringLiteral("ABC"), task), name);
}

// Each character outside the code page becomes one '?' and is listed once, in the order of its
// first appearance; a character inside the code page, NUL included, passes as its own byte and is
// not listed.
void TestAnswerFiles::unrepresentable_characters_become_question_marks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("replaced");
    QTest::newRow("square root") << QStringLiteral("√2 = 1,41") << QByteArray("?2 = 1,41") << QStringList{QStringLiteral("√")};
    QTest::newRow("é twice, named once") << QStringLiteral("café é") << QByteArray("caf? ?") << QStringList{QStringLiteral("é")};
    // The emoji is two UTF-16 code units, yet it yields one '?' and one list entry, and the '!'
    // after it is still written.
    QTest::newRow("emoji, one question mark") << QStringLiteral("да 😀!") << QByteArray("\xE4\xE0 ?!")
                                              << QStringList{QStringLiteral("😀")};
    // Here the emoji's low half is the last unit of the text, so the pair must be taken together
    // without reading past the end.
    QTest::newRow("emoji at the end") << QStringLiteral("да 😀") << QByteArray("\xE4\xE0 ?") << QStringList{QStringLiteral("😀")};
    QTest::newRow("two kinds, in order") << QStringLiteral("α√α") << QByteArray("???")
                                         << QStringList{QStringLiteral("α"), QStringLiteral("√")};
    // A text cut inside an emoji keeps its first half alone.
    const QString lone_high = QString(QChar(0xD83D));
    // The high half has no low half after it: one '?' is written for the single unit, and that
    // unit alone is listed.
    QTest::newRow("lone high surrogate at the end") << QStringLiteral("да ") + lone_high << QByteArray("\xE4\xE0 ?")
                                                    << QStringList{lone_high};
    // A lone half followed by a blank is not joined with the blank; both halves are written as '?'
    // but listed only once.
    QTest::newRow("lone high surrogate twice, named once")
        << lone_high + QStringLiteral(" и ") + lone_high << QByteArray("? \xE8 ?") << QStringList{lone_high};
    // The byte the student's text holds, with nothing replaced.
    QTest::newRow("NUL written as byte 0") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                           << QByteArray("a\0b", 3) << QStringList{};
    // These signs are outside Latin and Cyrillic but still have places in Windows-1251, so nothing
    // is replaced.
    QTest::newRow("euro, numero and quotes are in the code page")
        << QStringLiteral("€ № „а“") << QByteArray("\x88 \xB9 \x84\xE0\x93") << QStringList{};
}

void TestAnswerFiles::unrepresentable_characters_become_question_marks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, replaced);
    // Mode 2 writes the answer alone, so the file's bytes are exactly the encoded text.
    const Ansi_File_Text file = Answer_File_Content(2, QString(), text, QString());
    QCOMPARE(file.bytes, bytes);
    QCOMPARE(file.replaced, replaced);
    // The report too: an answer long enough to be listed.
    QCOMPARE(Exit_Report_Content({QString(), QStringLiteral("отговор: ") + text}, 1).replaced, replaced);
}

// The square root is shown between „ and “, while the zero-width space U+200B and a lone surrogate
// are named by their code; several characters are joined with ", ".
void TestAnswerFiles::replaced_characters_note()
{
    QCOMPARE(Replaced_Characters_Note(QStringLiteral("ABC_07.TXT"), {QStringLiteral("√"), QString(QChar(0x200B))}),
             QStringLiteral("Във файла ABC_07.TXT тези знаци са записани като „?“, защото кодовата таблица Windows-1251 "
                            "не ги съдържа: „√“, U+200B. В програмата текстът ги пази."));
    QCOMPARE(Replaced_Characters_Note(QStringLiteral("ABC_07.TXT"), {QString(QChar(0xD83D))}),
             QStringLiteral("Във файла ABC_07.TXT тези знаци са записани като „?“, защото кодовата таблица Windows-1251 "
                            "не ги съдържа: U+D83D. В програмата текстът ги пази."));
    // An empty list gives an empty note, so there is nothing to show when no character was
    // replaced.
    QVERIFY(Replaced_Characters_Note(QStringLiteral("ABC_07.TXT"), {}).isEmpty());
}

// A report is its heading followed, for each task from 1 to task_count whose answer is long
// enough, by "Задача", two blanks, the number, CR LF, the answer with its line feeds as CR LF, and
// a final CR LF.
void TestAnswerFiles::exit_report_content_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("task_count");
    QTest::addColumn<QString>("expected");
    const QString heading = QStringLiteral("Има въведен текст по следните задачи:\r\n");
    QTest::newRow("no answers, the heading alone") << QStringList{} << 3 << heading;
    // Five characters are too few and six are enough: an answer needs at least 6 characters to be
    // listed.
    QTest::newRow("5 characters not listed, 6 listed")
        << QStringList{QString(), QStringLiteral("12345"), QStringLiteral("123456")} << 2
        << heading + QStringLiteral("Задача  2\r\n123456\r\n");
    QTest::newRow("two-line answer, two lines")
        << QStringList{QString(), QStringLiteral("ред 1\nред 2")} << 1
        << heading + QStringLiteral("Задача  1\r\nред 1\r\nред 2\r\n");
    // "ab\ncd" is 5 code units but 6 characters once its line feed is written as CR LF, so it is
    // listed; "abc\n" reaches only 5 and is left out.
    QTest::newRow("a line break counts as two characters")
        << QStringList{QString(), QStringLiteral("ab\ncd"), QStringLiteral("abc\n")} << 2
        << heading + QStringLiteral("Задача  1\r\nab\r\ncd\r\n");
    // There are still two blanks before a two-digit number, so the number is not padded to a fixed
    // width.
    QTest::newRow("task 12, two blanks before the number")
        << QStringList{QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QStringLiteral("ток 0,5 А")}
        << 12 << heading + QStringLiteral("Задача  12\r\nток 0,5 А\r\n");
    // task_count 1 stops the listing at task 1, so the answer in row 2 is never read; row 0 is
    // never a task.
    QTest::newRow("rows beyond the last task not listed")
        << QStringList{QStringLiteral("row 0 unused"), QStringLiteral("първи отговор"), QStringLiteral("трети отговор")} << 1
        << heading + QStringLiteral("Задача  1\r\nпърви отговор\r\n");
}

void TestAnswerFiles::exit_report_content()
{
    QFETCH(QStringList, rows);
    QFETCH(int, task_count);
    QFETCH(QString, expected);
    // Only the bytes are compared; no row here holds a character outside the code page.
    QCOMPARE(Exit_Report_Content(rows, task_count).bytes, Cp1251(expected));
}

// The report is wanted only when flag 12 is not 0 and the drive is removable (1) or fixed (2); a
// flag value of 2 counts as on just as 1 does.
void TestAnswerFiles::exit_report_wanted_data()
{
    QTest::addColumn<int>("flag_12");
    QTest::addColumn<int>("drive_type");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("flag 12 at 0, fixed disk") << 0 << 2 << false;
    QTest::newRow("flag 12 at 1, undetermined drive") << 1 << 0 << false;
    QTest::newRow("flag 12 at 1, removable disk") << 1 << 1 << true;
    QTest::newRow("flag 12 at 1, fixed disk") << 1 << 2 << true;
    QTest::newRow("flag 12 at 1, network drive") << 1 << 3 << false;
    QTest::newRow("flag 12 at 1, CD-ROM") << 1 << 4 << false;
    QTest::newRow("flag 12 at 1, RAM disk") << 1 << 5 << false;
    QTest::newRow("flag 12 at 2, fixed disk") << 2 << 2 << true;
}

void TestAnswerFiles::exit_report_wanted()
{
    QFETCH(int, flag_12);
    QFETCH(int, drive_type);
    QFETCH(bool, wanted);
    QCOMPARE(Exit_Report_Wanted(flag_12, drive_type), wanted);
}

// Of the three arguments tried, only 1 gives the name with a digit; 0 and 2 both give the plain
// name.
void TestAnswerFiles::exit_report_file_name()
{
    QCOMPARE(Exit_Report_File_Name(1), QStringLiteral("OTCHET1.TXT"));
    QCOMPARE(Exit_Report_File_Name(0), QStringLiteral("OTCHET.TXT"));
    QCOMPARE(Exit_Report_File_Name(2), QStringLiteral("OTCHET.TXT"));
}

QTEST_GUILESS_MAIN(TestAnswerFiles)
#include "test_answer_files.moc"
