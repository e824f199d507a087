// What the setup window takes from what the teacher types, and the file it
// edits: where it is, whether it changed, and how a link is written through.
#include "file_helpers.h"
#include "setup_document.h"
#include "setup_edits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Edit_Check = std::function<Setup_Edit(const QString &)>;
// Lets QTest data columns hold a std::function, so one column can carry checks with different
// bound arguments (task number, tasks kept, point title) or a plain function such as
// Check_Version.
Q_DECLARE_METATYPE(Edit_Check)

class TestSetupEdits : public QObject
{
    Q_OBJECT

private slots:
    void typed_values_data();
    void typed_values();
    void version_field_round_trips_data();
    void version_field_round_trips();
    void own_file_is_the_one_the_player_reads();
    void links_are_followed_only_into_a_chosen_file();
};

namespace {

// Every refusal ends with this suffix, so each expected text is built with it appended; a refusal
// without it fails the word-for-word comparison.
const QString Unchanged = QStringLiteral(". Стойността не е променена.");

// The typed text is quoted after trimming: " пет " is expected back as „пет“. For example,
// Whole_Refusal(kept_what, 1, 12, "0") gives the refusal for 0 tasks kept.
QString Whole_Refusal(const QString &what, qint64 low, qint64 high, const QString &typed)
{
    return QStringLiteral("%1 трябва да е цяло число от %2 до %3, а е „%4“").arg(what).arg(low).arg(high).arg(typed)
           + Unchanged;
}

// The range text is fixed because 9 h 6 min 7 s is 32400 + 360 + 7 = 32767 seconds, the largest
// qint16, whatever task it is.
QString Time_Refusal(const QString &what, const QString &typed)
{
    return QStringLiteral("%1 трябва да е от 0 до 9 ч 6 мин 7 с, написано като „4:00“, „4 мин“ или „240“ (секунди), "
                          "а е „%2“")
               .arg(what, typed)
           + Unchanged;
}

} // namespace

// Each check: what the teacher typed, the value taken, or the refusal the
// window shows word for word (the value is then not looked at).
void TestSetupEdits::typed_values_data()
{
    QTest::addColumn<Edit_Check>("check");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("refusal");
    // Rows that are accepted carry an empty refusal; typed_values takes that to mean the check
    // must succeed with this value.
    const auto taken = [](const char *name, Edit_Check check, const QString &typed, qint64 value) {
        QTest::newRow(name) << check << typed << value << QString();
    };
    // Refused rows carry 0 as the value, which typed_values never reads once the refusal is not
    // empty.
    const auto refused = [](const char *name, Edit_Check check, const QString &typed, const QString &refusal) {
        QTest::newRow(name) << check << typed << qint64(0) << refusal;
    };
    // The tasks kept range from 1 to the lesson's 12 tasks.
    const Edit_Check kept = [](const QString &t) { return Check_Tasks_Kept(t, 12); };
    // Arguments are the tasks kept, then the lesson's tasks. The rows show the upper bound is the
    // smaller of the two: 5 kept gives 0 to 5, 0 kept gives 0 to 0, and 30 kept in a 12-task
    // lesson gives 0 to 12.
    const Edit_Check offered = [](const QString &t) { return Check_Tasks_Offered(t, 5, 12); };
    const Edit_Check offered_none_kept = [](const QString &t) { return Check_Tasks_Offered(t, 0, 12); };
    const Edit_Check offered_beyond = [](const QString &t) { return Check_Tasks_Offered(t, 30, 12); };
    // The second argument is the task number the refusal names ("задача 3"); limit and hint below
    // bind tasks 2 and 7 the same way.
    const Edit_Check level = [](const QString &t) { return Check_Task_Level(t, 3); };
    const Edit_Check limit = [](const QString &t) { return Check_Task_Limit(t, 2); };
    const Edit_Check hint = [](const QString &t) { return Check_Task_Hint(t, 7); };
    const Edit_Check factor = [](const QString &t) { return Check_Reading_Factor(t, QStringLiteral("Закон на Ом")); };
    const QString kept_what = QStringLiteral("Последната използвана задача");
    const QString offered_what = QStringLiteral("Броят задачи в списъка");

    taken("kept, first", kept, QStringLiteral("1"), 1);
    taken("kept, last, with blanks", kept, QStringLiteral(" 12 "), 12);
    refused("kept 0", kept, QStringLiteral("0"), Whole_Refusal(kept_what, 1, 12, QStringLiteral("0")));
    refused("kept beyond the lesson", kept, QStringLiteral("13"), Whole_Refusal(kept_what, 1, 12, QStringLiteral("13")));
    refused("kept, a word", kept, QStringLiteral(" пет "), Whole_Refusal(kept_what, 1, 12, QStringLiteral("пет")));
    refused("kept, a fraction", kept, QStringLiteral("2.5"), Whole_Refusal(kept_what, 1, 12, QStringLiteral("2.5")));
    taken("offered none", offered, QStringLiteral("0"), 0);
    taken("offered all kept", offered, QStringLiteral("5"), 5);
    refused("offered more than kept", offered, QStringLiteral("6"), Whole_Refusal(offered_what, 0, 5, QStringLiteral("6")));
    refused("offered, none kept", offered_none_kept, QStringLiteral("1"), Whole_Refusal(offered_what, 0, 0, QStringLiteral("1")));
    refused("offered, kept beyond the lesson", offered_beyond, QStringLiteral("13"),
            Whole_Refusal(offered_what, 0, 12, QStringLiteral("13")));
    taken("level 0", level, QStringLiteral("0"), 0);
    taken("level 9", level, QStringLiteral("9"), 9);
    refused("level 10", level, QStringLiteral("10"),
            Whole_Refusal(QStringLiteral("Нивото на задача 3"), 0, 9, QStringLiteral("10")));
    refused("level -1", level, QStringLiteral("-1"),
            Whole_Refusal(QStringLiteral("Нивото на задача 3"), 0, 9, QStringLiteral("-1")));
    // Times are read as m:ss, as words or as plain seconds: "4:00" is 240, "4 мин 30 с" is 270.
    taken("limit as minutes", limit, QStringLiteral("4:00"), 240);
    taken("limit in words", limit, QStringLiteral("4 мин 30 с"), 270);
    taken("limit 0", limit, QStringLiteral("0"), 0);
    // h:mm:ss reaches the top exactly: 9:06:07 is 32767 seconds, and 32768 is refused.
    taken("limit, the most", limit, QStringLiteral("9:06:07"), 32767);
    refused("limit past the most", limit, QStringLiteral("32768"),
            Time_Refusal(QStringLiteral("Времето на задача 2"), QStringLiteral("32768")));
    refused("limit, no time", limit, QStringLiteral(" скоро "),
            Time_Refusal(QStringLiteral("Времето на задача 2"), QStringLiteral("скоро")));
    taken("hint in seconds", hint, QStringLiteral("45"), 45);
    // A seconds part must be below 60, so "1:60" is refused rather than read as 2:00.
    refused("hint, 60 seconds of a minute", hint, QStringLiteral("1:60"),
            Time_Refusal(QStringLiteral("Времето за упътване на задача 7"), QStringLiteral("1:60")));
    taken("factor 0", factor, QStringLiteral("0"), 0);
    taken("factor, the most", factor, QStringLiteral("32767"), 32767);
    refused("factor past the most", factor, QStringLiteral("32768"),
            Whole_Refusal(QStringLiteral("Множителят на точка „Закон на Ом“"), 0, 32767, QStringLiteral("32768")));
    // The version is kept in hundredths in a 32-bit value, so 21474836.47 is 2147483647. One
    // hundredth more, or eight whole digits (9999999900 hundredths), no longer fits.
    const QString version_refusal = QStringLiteral("Версията трябва да е число с най-много два знака след точката, "
                                                   "от 0 до 21474836.47, а е „%1“")
                                    + Unchanged;
    taken("version with a point", &Check_Version, QStringLiteral("1.25"), 125);
    // A comma is taken as the decimal point and blanks are trimmed: " 0,96 " gives 96.
    taken("version with a comma", &Check_Version, QStringLiteral(" 0,96 "), 96);
    taken("version, whole", &Check_Version, QStringLiteral("3"), 300);
    taken("version, the most", &Check_Version, QStringLiteral("21474836.47"), 2147483647);
    refused("version past the most", &Check_Version, QStringLiteral("21474836.48"),
            version_refusal.arg(QStringLiteral("21474836.48")));
    refused("version of eight digits past the most", &Check_Version, QStringLiteral("99999999"),
            version_refusal.arg(QStringLiteral("99999999")));
    refused("version, three decimals", &Check_Version, QStringLiteral("1.005"), version_refusal.arg(QStringLiteral("1.005")));
    refused("version, negative", &Check_Version, QStringLiteral("-1"), version_refusal.arg(QStringLiteral("-1")));
    // The refusal quotes what was typed, not a reading of it.
    refused("version, quoted as typed", &Check_Version, QStringLiteral("1,2,3"), version_refusal.arg(QStringLiteral("1,2,3")));
    const QString date_refusal = QStringLiteral("Датата трябва да е ден, написан дд.мм.гггг (например 13.12.2026), а е „%1“")
                                 + Unchanged;
    // A date becomes year × 10000 + month × 100 + day. A blank field is no date and gives 0. Day
    // and month may have one digit, and a day the calendar lacks is refused.
    taken("date", &Check_Date, QStringLiteral("13.12.2026"), 20261213);
    taken("date, short day and month", &Check_Date, QStringLiteral("1.2.2026"), 20260201);
    taken("no date", &Check_Date, QStringLiteral("  "), 0);
    refused("date that is no day", &Check_Date, QStringLiteral("29.02.2025"), date_refusal.arg(QStringLiteral("29.02.2025")));
    refused("date the other way round", &Check_Date, QStringLiteral("2026-12-13"), date_refusal.arg(QStringLiteral("2026-12-13")));
}

// Each row goes through the same path: the check runs, its refusal text must match exactly, its
// truth value must agree with an empty refusal, and only then is the value compared.
void TestSetupEdits::typed_values()
{
    QFETCH(Edit_Check, check);
    QFETCH(QString, typed);
    QFETCH(qint64, value);
    QFETCH(QString, refusal);
    const Setup_Edit edit = check(typed);
    QCOMPARE(edit.refusal, refusal);
    QCOMPARE(bool(edit), refusal.isEmpty());
    if (refusal.isEmpty())
        QCOMPARE(edit.value, value);
}

// The field shows what it would take back unchanged.
void TestSetupEdits::version_field_round_trips_data()
{
    // Each row pairs a stored number of hundredths with the text the field shows, always with two
    // decimals.
    QTest::addColumn<qint32>("hundredths");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << 0 << "0.00";
    QTest::newRow("0.96") << 96 << "0.96";
    QTest::newRow("1") << 100 << "1.00";
    QTest::newRow("the most") << 2147483647 << "21474836.47";
}

void TestSetupEdits::version_field_round_trips()
{
    QFETCH(qint32, hundredths);
    QFETCH(QString, shown);
    QCOMPARE(Version_Field_Text(hundredths), shown);
    // The shown text, with a comma and a leading blank, must come back from Typed_Version as the
    // shown text itself. Check_Version must then read that text back to the same hundredths.
    QCOMPARE(Typed_Version(QStringLiteral(" ") + QString(shown).replace(QLatin1Char('.'), QLatin1Char(','))), shown);
    QCOMPARE(Check_Version(shown).value, qint64(hundredths));
}

// The own name is the base name plus ".VFG". Has_Own_Name compares only the file name, in its
// exact letter case.
void TestSetupEdits::own_file_is_the_one_the_player_reads()
{
    SetupDocument document(QStringLiteral("/class/lesson"), QStringLiteral("OHM8"));
    QCOMPARE(document.Own_Name(), QStringLiteral("OHM8.VFG"));
    QCOMPARE(document.Path(), QStringLiteral("/class/lesson/OHM8.VFG"));
    QVERIFY(document.Is_Own_File());
    QCOMPARE(document.Links(), Link_Target::Refuse);
    QVERIFY(document.Has_Own_Name(QStringLiteral("/elsewhere/OHM8.VFG")));
    QVERIFY(!document.Has_Own_Name(QStringLiteral("/class/lesson/ohm8.vfg")));

    // The lesson's name in another folder is a copy, not the file read.
    document.Take_Chosen_File(QStringLiteral("/elsewhere/OHM8.VFG"));
    // Choosing a file switches saving to follow links. Moving back to the own path keeps Follow;
    // only Take_Own_File returns to Refuse.
    QVERIFY(!document.Is_Own_File());
    QCOMPARE(document.Links(), Link_Target::Follow);
    document.Move_To(QStringLiteral("/class/lesson/OHM8.VFG"));
    QVERIFY(document.Is_Own_File());
    QCOMPARE(document.Links(), Link_Target::Follow);
    document.Take_Own_File();
    QCOMPARE(document.Links(), Link_Target::Refuse);
}

// The own name is made a link to another file, so the first Save must refuse it.
void TestSetupEdits::links_are_followed_only_into_a_chosen_file()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.VFG"));
    QVERIFY(Write(target, "old"));
    QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("OHM8.VFG"))));
    Config_Contents contents;
    contents.Tasks_Kept() = 3;

    SetupDocument document(dir.path(), QStringLiteral("OHM8"));
    document.Set_Modified(true);
    // A link where the program names the file is not written through.
    QVERIFY(!document.Save(contents));
    QVERIFY(document.Is_Modified());
    QCOMPARE(Read(target), QByteArray("old"));

    // A link the teacher chose leads to the file meant.
    const QString chosen = dir.filePath(QStringLiteral("chosen.VFG"));
    QVERIFY(QFile::link(target, chosen));
    // Save_As to a link the teacher chose writes through it: the document is no longer modified,
    // its path becomes the chosen link, and the target gets To_Bytes of the contents.
    QVERIFY(document.Save_As(chosen, contents));
    QVERIFY(!document.Is_Modified());
    QCOMPARE(document.Path(), chosen);
    QCOMPARE(Read(target), To_Bytes(contents));
    // A second Save after a further change goes to the same chosen path. It follows the link again
    // and leaves it a link.
    contents.Tasks_Kept() = 4;
    document.Set_Modified(true);
    QVERIFY(document.Save(contents));
    QCOMPARE(Read(target), To_Bytes(contents));
    QVERIFY(QFileInfo(chosen).isSymLink());
}

// The edits and the document need no window, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestSetupEdits)
#include "test_setup_edits.moc"
