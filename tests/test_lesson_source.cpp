// Reading a lesson folder into the content store: the small test lesson
// address by address, every packer rule on a broken copy of it, and the
// project's own lesson as a whole.
#include "authoring/lesson_source.h"
#include "lesson/lesson_limits.h"
#include "lesson/numbers.h"
#include "lesson/row_scramble.h"
#include "picture_bombs.h"

#include <QtTest>

// Registering both address types as metatypes lets QTest::addColumn and QFETCH carry them in data
// rows; without the registration, the data-driven tests that use them would not compile.
Q_DECLARE_METATYPE(ListAddress)
Q_DECLARE_METATYPE(TextAddress)
#include <sys/stat.h>

class TestLessonSource : public QObject
{
    Q_OBJECT

private slots:
    // Builds m_mini once, before any test function runs; the mini* tests read it, and other tests
    // compare against it, so a failure here stops everything that depends on it.
    void initTestCase();

    void miniLists_data();
    void miniLists();
    void miniTexts_data();
    void miniTexts();
    void miniTaskRows_data();
    void miniTaskRows();
    void miniDesignRows();
    void miniPictures();
    void miniSurvivesPacking();
    void unscrambledLesson();
    void authorFileVariants_data();
    void authorFileVariants();
    void limitsAccepted();

    void rejects_data();
    void rejects();
    void rejectsFilesThatAreNotPlainFiles_data();
    void rejectsFilesThatAreNotPlainFiles();

    void projectLesson();

private:
    // The store built from the untouched mini fixture; the tests only read it, as the reference
    // for address checks, the pack round trip and the file-variant comparison.
    ContentStore m_mini;
};

namespace {

// Tests never write into this folder: each test that alters the lesson first copies it into a
// QTemporaryDir with Copy_Tree.
const QString Mini = QStringLiteral(LESSON_FIXTURES "/mini");

// Recursively copies files and subfolders and stops at the first failure, which can leave a
// partial copy behind. Hidden entries are not listed, because QDir::Hidden is not in the filter.
bool Copy_Tree(const QString &from, const QString &to)
{
    // mkpath also succeeds when the folder already exists, which is the case for a fresh
    // QTemporaryDir path.
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    // NoDotAndDotDot keeps "." and ".." out of the listing, so the recursion cannot loop back on
    // itself.
    for (const QFileInfo &info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir()) {
            if (!Copy_Tree(info.filePath(), target))
                return false;
        } else if (!QFile::copy(info.filePath(), target)
                   || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner)) {
            // Each copied file is set to owner read and write, so Edit_Lines and Write_All can
            // rewrite the copy whatever permissions the fixture files carry.
            return false;
        }
    }
    return true;
}

// A file that cannot be opened reads as an empty array instead of failing, so edit helpers on a
// missing file work on zero lines.
QByteArray Read_All(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate drops the old content first; the result is true only when every byte was written.
bool Write_All(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Replaces `span` lines from line `line` (1-based) of a lesson file with
// `text`, which may hold several lines; line 0 appends `text` at the end.
bool Edit_Lines(const QString &folder, const QString &file, int line, int span, const QByteArray &text)
{
    const QString path = QDir(folder).filePath(file);
    // Splitting "a\nb\n" gives "a", "b" and "", so the trailing empty element is removed; without
    // this, appended text would follow a blank line and line numbers past the end would be off by
    // one.
    QList<QByteArray> lines = Read_All(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (line == 0) {
        lines.append(text);
    } else {
        if (line < 1 || line + span - 1 > lines.size())
            return false;
        lines.remove(line - 1, span);
        // The text goes in as a single element, but it may hold '\n', so the join below writes it
        // as several lines. Empty text writes one empty line.
        lines.insert(line - 1, text);
    }
    // The file always ends with exactly one newline, even if it had none before the edit.
    return Write_All(path, lines.join('\n') + '\n');
}

// Replaces the line that reads exactly `old_line` with `text`.
bool Replace_Line(const QString &folder, const QString &file, const QString &old_line, const QString &text)
{
    // The match is against exact bytes, so a line that still carries a '\r' would not be found.
    // indexOf returns the first match only.
    const QList<QByteArray> lines = Read_All(QDir(folder).filePath(file)).split('\n');
    const qsizetype at = lines.indexOf(old_line.toUtf8());
    // Converts the 0-based index to the 1-based line that Edit_Lines expects, and fails when the
    // line is absent.
    return at >= 0 && Edit_Lines(folder, file, int(at) + 1, 1, text.toUtf8());
}

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

// Plan points 5 to `count`, each with its text and its design row.
bool Grow_Points(const QString &folder, int count)
{
    // The design text starts with the existing row for point 4, so Replace_Line swaps that row for
    // itself followed by the new rows.
    QString plan, points, design = QStringLiteral("4  20  2");
    for (int k = 5; k <= count; ++k) {
        // The plan number is zero-padded to three digits; for k = 7 the row reads "007 7. Точка".
        plan += QStringLiteral("%1 %2. Точка\n").arg(k, 3, 10, QLatin1Char('0')).arg(k);
        points += QStringLiteral("@point %1\nТекст на точка %1.\n").arg(k);
        design += QStringLiteral("\n%1  10  0").arg(k);
    }
    // The trailing newline is chopped because Edit_Lines adds its own. With a count below 5 the
    // loop adds nothing, and an empty line is still appended to plan.txt and points.txt.
    plan.chop(1);
    points.chop(1);
    return Edit_Lines(folder, QStringLiteral("plan.txt"), 0, 0, Utf8(plan))
        && Edit_Lines(folder, QStringLiteral("points.txt"), 0, 0, Utf8(points))
        && Replace_Line(folder, QStringLiteral("design.txt"), QStringLiteral("4  20  2"), design);
}

// Tasks 4 to `count`, each of seven lines, with their design rows.
bool Grow_Tasks(const QString &folder, int count)
{
    // As in Grow_Points, the design text begins with task 3's existing row so that it can replace
    // it in place; each added task gets a seven-column row.
    QString tasks, design = QStringLiteral("3  0  15  0   0  0  графична");
    for (int k = 4; k <= count; ++k) {
        // Each task block has seven lines: "@task", "@hint", the hint, "@condition", the
        // condition, "@solution" and the solution. Task_Line relies on this count.
        tasks += QStringLiteral("@task %1\n@hint\nУпътване %1.\n@condition\nУсловие %1.\n@solution\nРешение %1.\n")
                     .arg(k);
        design += QStringLiteral("\n%1  0  10  0  0  0  качествена").arg(k);
    }
    tasks.chop(1);
    return Edit_Lines(folder, QStringLiteral("tasks.txt"), 0, 0, Utf8(tasks))
        && Replace_Line(folder, QStringLiteral("design.txt"), QStringLiteral("3  0  15  0   0  0  графична"), design);
}

// Line of "@task k" once Grow_Tasks has run (the mini lesson's tasks.txt has 23 lines).
int Task_Line(int k)
{
    // Task 4 begins right after the 23 original lines, and each added task takes seven lines; for
    // k = 100 this gives 24 + 96 × 7 = 696.
    return 24 + (k - 4) * 7;
}

// Forms the QVERIFY2 message for builds that must succeed, using the error's full Text().
QString Build_Failure(const LessonError &error)
{
    return QStringLiteral("the lesson does not build: ") + error.Text();
}

} // namespace

void TestLessonSource::initTestCase()
{
    LessonError error;
    // Build_Lesson_Store fills the store and returns false with the error set when the folder is
    // rejected.
    QVERIFY2(Build_Lesson_Store(Mini, &m_mini, &error), qPrintable(Build_Failure(error)));
}

void TestLessonSource::miniLists_data()
{
    // The `first` column lets a row skip leading entries that hold headers or counts instead of
    // data; for example, "condition images" starts at row 1.
    QTest::addColumn<ListAddress>("address");
    QTest::addColumn<int>("first");          // the first row compared
    QTest::addColumn<QStringList>("rows");   // rows from `first` to the end
    // For the plan, row 0 is the topic and each following row is a plan line that keeps its
    // three-digit number.
    QTest::newRow("plan") << Address::Plan_Vedo << 0
                          << QStringList{"Тема за проба", "001 1. Първа точка", "002 1.1. Подточка",
                                         "003 2. Втора точка", "004 3. Точка"};
    QTest::newRow("term images") << Address::Spi_GR_0 << 0 << QStringList{" речник", "2", "0", "3"};
    QTest::newRow("condition images") << Address::Spi_GR_1 << 1 << QStringList{"2", "0", "0"};
    QTest::newRow("solution images") << Address::Spi_GR_2 << 0 << QStringList{"MINI", "0", "3", "0"};
    QTest::newRow("topic and point images") << Address::Spi_GR_3 << 0 << QStringList{"1", "2", "0", "3", "2"};
    QTest::newRow("task labels") << Address::Uslowie_L_0 << 0 << QStringList{"3", "01 ", "02 ", "03 "};
    QTest::newRow("first condition rows") << Address::Redowe_L_1 << 1 << QStringList{"2", "2", "2"};
    QTest::newRow("first solution rows") << Address::Redowe_L_2 << 1 << QStringList{"4", "3", "3"};
    QTest::newRow("hint times") << Address::Wremena_0 << 1 << QStringList{"10", "5", "0"};
    QTest::newRow("solving limits") << Address::Wremena_1 << 1 << QStringList{"20", "30", "15"};
    QTest::newRow("reading times") << Address::Wremena_2 << 1 << QStringList{"20", "30", "10", "20"};
    QTest::newRow("levels") << Address::Wremena_4 << 1 << QStringList{"1", "2", "0"};
    QTest::newRow("solution types") << Address::Wremena_6 << 1 << QStringList{"изчислителна", "качествена", "графична"};
    // The terms are expected as "волт", "Ампер", "ом", which is neither alphabetical nor
    // case-grouped, so the store must keep dictionary.txt's order.
    QTest::newRow("terms in file order") << Address::glos_All_0 << 1 << QStringList{"волт", "Ампер", "ом"};
}

void TestLessonSource::miniLists()
{
    QFETCH(ListAddress, address);
    QFETCH(int, first);
    QFETCH(QStringList, rows);
    // std::as_const selects the const overload of List for the reads.
    const RowList &list = std::as_const(m_mini).List(address);
    QCOMPARE(list.Rows().mid(first), rows);
    // Comparing Count as well makes the check fail on extra rows at the end, not only on wrong
    // rows; the plan, for instance, must hold exactly 0 + 5 rows.
    QCOMPARE(list.Count(), first + rows.size());
}

void TestLessonSource::miniTexts_data()
{
    QTest::addColumn<TextAddress>("address");
    QTest::addColumn<QString>("text");
    // Line breaks inside a stored text are CR LF, as the first point's two lines show.
    QTest::newRow("point of two lines") << Address::Podtochki(1) << "Текст на първата точка.\r\nВтори ред.";
    QTest::newRow("last point") << Address::Podtochki(4) << "Текст на последната точка.";
    // A section written as one blank and a section that is never written are stored differently: "
    // " against the empty string.
    QTest::newRow("section of one blank") << Address::Dopyln_M(4) << " ";
    QTest::newRow("section not written") << Address::Dopyln_M(3) << "";
    QTest::newRow("section 1") << Address::Dopyln_M(1) << "Допълнителен материал за проба.";
    QTest::newRow("first definition") << Address::Glos(1) << "Единица за напрежение.";
    QTest::newRow("last definition") << Address::Glos(3) << "Единица за съпротивление.";
    QTest::newRow("sponsor") << Address::Reklama_Par(1) << "Спонсорът на урока.";
    QTest::newRow("author") << Address::Reklama_Par(2) << "Авторът на урока.";
    QTest::newRow("program") << Address::Reklama_Par(3) << "За програмата.";
}

void TestLessonSource::miniTexts()
{
    QFETCH(TextAddress, address);
    QFETCH(QString, text);
    QCOMPARE(m_mini.Text(address), text);
}

void TestLessonSource::miniTaskRows_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("condition");
    QTest::addColumn<QStringList>("solution");
    QTest::newRow("two condition rows") << 1 << "Упътване едно."
                                        << QStringList{"Условие едно, ред 1.", "Условие едно, ред 2."}
                                        << QStringList{"Решение едно."};
    QTest::newRow("two solution rows") << 2 << "Упътване две." << QStringList{"Условие две."}
                                       << QStringList{"Решение две, ред 1.", "Решение две, ред 2."};
    QTest::newRow("last task") << 3 << "Упътване три." << QStringList{"Условие три."} << QStringList{"Решение три."};
}

// The lesson is scrambled: row 0 is unused, row 1 the hint, and the rows named
// by Redowe_L(1) and (2) start the condition and the solution.
void TestLessonSource::miniTaskRows()
{
    QFETCH(int, task);
    QFETCH(QString, hint);
    QFETCH(QStringList, condition);
    QFETCH(QStringList, solution);
    const RowList &rows = std::as_const(m_mini).List(Address::Uslowie_L(task));
    // Row_Value turns the stored row of Redowe_L_1 for this task into the row index where its
    // condition starts; Redowe_L_2 gives the index where its solution starts.
    const int condition_row = int(Row_Value(m_mini.List(Address::Redowe_L_1).Row(task)));
    const int solution_row = int(Row_Value(m_mini.List(Address::Redowe_L_2).Row(task)));
    // The row count is the unused row, the hint, and the condition and solution rows; for task 1
    // that is 2 + 2 + 1 = 5.
    QCOMPARE(rows.Count(), 2 + condition.size() + solution.size());
    QCOMPARE(condition_row, 2);
    // The solution rows follow the condition directly; for task 1 the solution starts at 2 + 2 =
    // 4.
    QCOMPARE(solution_row, condition_row + condition.size());
    QCOMPARE(Unscramble_Row(rows.Row(1)), hint);
    // The stored hint must differ from its plain text, which proves the rows were scrambled and
    // not just copied.
    QVERIFY(rows.Row(1) != hint);
    QStringList read;
    // The condition is read from its first row up to the row before the solution, and the solution
    // from its first row to the end of the list.
    for (int k = condition_row; k < solution_row; ++k)
        read.append(Unscramble_Row(rows.Row(k)));
    QCOMPARE(read, condition);
    read.clear();
    for (int k = solution_row; k < rows.Count(); ++k)
        read.append(Unscramble_Row(rows.Row(k)));
    QCOMPARE(read, solution);
}

void TestLessonSource::miniDesignRows()
{
    const ContentStore &store = m_mini;
    const RowList &flags = store.List(Address::Otgowori_2);
    // Rows 1 to 26 of Otgowori_2 are checked by their first character only; the message shows the
    // index and the stored row when one fails.
    for (int k = 1; k <= 26; ++k)
        QVERIFY2(flags.Row(k).startsWith(u'0'), qPrintable(QStringLiteral("flag %1: %2").arg(k).arg(flags.Row(k))));
    QVERIFY(flags.Row(27).startsWith(u'1'));
    QCOMPARE(Flag_Value(flags.Row(31)), 1); // the rows are stored scrambled

    const RowList &task_flags = store.List(Address::List_Un_4);
    // Row 0 of List_Un_4 is a fixed text that the build writes, not a value taken from the lesson
    // files.
    QCOMPARE(task_flags.Row(0), QStringLiteral(" Ne me pipaj"));
    QCOMPARE(task_flags.Row(31), QStringLiteral("1"));

    const RowList &appearance = store.List(Address::List_Un_2);
    // List_Un_2 has 19 rows in all, and row 1 holds the font name.
    QCOMPARE(appearance.Count(), 19);
    QCOMPARE(appearance.Row(1), QStringLiteral("Times New Roman"));

    const RowList &version = store.List(Address::List_Ur_3);
    // Row 1 holds the base name from design.txt. The numeric rows are stored with a leading blank,
    // as " 96" in row 3.
    QCOMPARE(version.Row(1), QStringLiteral("MINI"));
    QCOMPARE(version.Row(3), QStringLiteral(" 96"));
    QCOMPARE(version.Row(10), QStringLiteral(" 20260901"));
}

void TestLessonSource::miniPictures()
{
    for (int n = 1; n <= 3; ++n) {
        // Grafika_G(n) addresses picture n; the mini lesson has pictures 1 to 3, all SVG, so
        // picture 4 must come back Empty().
        const StoredPicture picture = m_mini.Picture(Address::Grafika_G(n));
        QVERIFY2(!picture.Empty(), qPrintable(QStringLiteral("picture %1").arg(n)));
        QCOMPARE(picture.format, QStringLiteral("svg"));
        QVERIFY(picture.data.contains("<svg"));
    }
    QVERIFY(m_mini.Picture(Address::Grafika_G(4)).Empty());
    // Grafika_W_2 is checked apart from the numbered pictures and must hold a picture.
    QVERIFY(!m_mini.Picture(Address::Grafika_W_2).Empty());
}

// The program embeds the packed store, so the built store must come back whole.
void TestLessonSource::miniSurvivesPacking()
{
    ContentStore unpacked;
    QString error;
    // Unpack fills `unpacked` from Pack's bytes and reports a failure through the error string;
    // operator== then compares the whole store.
    QVERIFY2(ContentStore::Unpack(m_mini.Pack(), &unpacked, &error), qPrintable(error));
    QVERIFY(unpacked == m_mini);
}

void TestLessonSource::unscrambledLesson()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Copy_Tree(Mini, dir.path()));
    QVERIFY(Edit_Lines(dir.path(), QStringLiteral("design.txt"), 3, 1, "scrambled = no"));
    ContentStore store;
    LessonError error;
    QVERIFY2(Build_Lesson_Store(dir.path(), &store, &error), qPrintable(Build_Failure(error)));

    // No unused row: the hint is row 0 and the rows are readable as they are.
    const RowList &first = std::as_const(store).List(Address::Uslowie_L(1));
    QCOMPARE(first.Rows(),
             (QStringList{"Упътване едно.", "Условие едно, ред 1.", "Условие едно, ред 2.", "Решение едно."}));
    // Without the unused row, task 1's condition starts at row 1 and its solution at row 3: the
    // hint sits in row 0 and the two condition rows in rows 1 and 2.
    QCOMPARE(store.List(Address::Redowe_L_1).Row(1), QStringLiteral("1"));
    QCOMPARE(store.List(Address::Redowe_L_2).Row(1), QStringLiteral("3"));
    // Row 31 records the setting. The flag is 0 here, against 1 in m_mini, and List_Un_4 row 31
    // holds a blank where m_mini holds "1".
    QCOMPARE(Flag_Value(store.List(Address::Otgowori_2).Row(31)), 0);
    QCOMPARE(store.List(Address::List_Un_4).Row(31), QStringLiteral(" "));
}

// What an author's editor may do to the files without changing the lesson.
void TestLessonSource::authorFileVariants_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("CR LF line ends") << "crlf";
    QTest::newRow("UTF-8 byte order mark") << "bom";
    QTest::newRow("no newline at the end") << "no final newline";
    QTest::newRow("empty lines around blocks") << "empty lines";
}

void TestLessonSource::authorFileVariants()
{
    QFETCH(QString, variant);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Copy_Tree(Mini, dir.path()));
    // The count of seven pins the set of text files, so that each variant is known to alter every
    // one of them.
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    QCOMPARE(files.size(), 7);
    for (const QString &file : files) {
        const QString path = QDir(dir.path()).filePath(file);
        QByteArray bytes = Read_All(path);
        // Only one variant is applied per run. The "crlf" branch turns every LF into CR LF, and
        // "no final newline" drops the last byte of each file.
        if (variant == QLatin1String("crlf"))
            bytes.replace("\n", "\r\n");
        else if (variant == QLatin1String("bom"))
            bytes.prepend("\xEF\xBB\xBF");
        else if (variant == QLatin1String("no final newline"))
            bytes.chop(1);
        else if (file != QLatin1String("plan.txt") && file != QLatin1String("design.txt")) {
            // Surrounds each line that starts with '@' with empty lines, so "@point 1" becomes
            // "\n@point 1\n\n". plan.txt and design.txt have no '@' blocks and are left as they
            // are.
            QByteArray spaced;
            for (const QByteArray &line : bytes.split('\n'))
                spaced += line.startsWith('@') ? "\n" + line + "\n\n" : line + '\n';
            bytes = spaced;
        }
        QVERIFY(Write_All(path, bytes));
    }
    ContentStore store;
    LessonError error;
    QVERIFY2(Build_Lesson_Store(dir.path(), &store, &error), qPrintable(Build_Failure(error)));
    // The plan and first point are compared before the whole store, so that a failure points to a
    // part; store == m_mini then demands that nothing at all differs.
    QCOMPARE(store.List(Address::Plan_Vedo).Rows(), m_mini.List(Address::Plan_Vedo).Rows());
    QCOMPARE(store.Text(Address::Podtochki(1)), m_mini.Text(Address::Podtochki(1)));
    QVERIFY(store == m_mini);
}

void TestLessonSource::limitsAccepted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Copy_Tree(Mini, dir.path()));
    // Grows the plan and tasks to exactly the allowed maximum, which the build must still accept.
    QVERIFY(Grow_Points(dir.path(), Max_Plan_Points));
    QVERIFY(Grow_Tasks(dir.path(), Max_Tasks));
    // The base name "A23456789_1234-" has 15 characters, the longest allowed, since a 16-character
    // name is rejected with "15".
    QVERIFY(Edit_Lines(dir.path(), QStringLiteral("design.txt"), 2, 1, "base_name = A23456789_1234-"));
    const QString topic(Max_Title_Length, u'Т'), point_text(Max_Text_Length, u'т');
    QVERIFY(Edit_Lines(dir.path(), QStringLiteral("plan.txt"), 1, 1, Utf8(topic)));
    QVERIFY(Edit_Lines(dir.path(), QStringLiteral("points.txt"), 2, 2, Utf8(point_text)));
    ContentStore store;
    LessonError error;
    QVERIFY2(Build_Lesson_Store(dir.path(), &store, &error), qPrintable(Build_Failure(error)));
    // The plan list holds the topic in row 0 plus one row per point. Because the expected text
    // names point 50, this check also pins Max_Plan_Points to 50.
    QCOMPARE(store.List(Address::Plan_Vedo).Count(), Max_Plan_Points + 1);
    QCOMPARE(store.Text(Address::Podtochki(Max_Plan_Points)), QStringLiteral("Текст на точка 50."));
    const RowList &labels = store.List(Address::Uslowie_L_0);
    // Row 0 holds the task count, and each label is the number followed by a blank; together they
    // pin Max_Tasks to 99.
    QCOMPARE(labels.Row(0), QStringLiteral("99"));
    QCOMPARE(labels.Row(99), QStringLiteral("99 "));
    QCOMPARE(Unscramble_Row(store.List(Address::Uslowie_L(99)).Row(1)), QStringLiteral("Упътване 99."));
    QCOMPARE(store.List(Address::List_Ur_3).Row(1), QStringLiteral("A23456789_1234-"));
    QCOMPARE(store.List(Address::Plan_Vedo).Row(0), topic);
    QCOMPARE(store.Text(Address::Podtochki(1)), point_text);
}

void TestLessonSource::rejects_data()
{
    // Each row either grows the lesson or edits one file, then names where the error must be
    // reported; an error_line of 0 means a whole-file error.
    QTest::addColumn<int>("grow_points");   // 0: as in the mini lesson
    QTest::addColumn<int>("grow_tasks");
    QTest::addColumn<QString>("file");      // empty: no line edited
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("span");          // lines replaced
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error_file");
    QTest::addColumn<int>("error_line");
    QTest::addColumn<QString>("message");   // a word the message holds

    // Line `line` of `file` becomes `text`; the fault is reported at `error_line` of the same file.
    const auto edit = [](const char *name, const QString &file, int line, const QString &text, int error_line,
                         const QString &message) {
        // Plain edits replace exactly one line, and their fault is expected in the same file.
        QTest::newRow(name) << 0 << 0 << file << line << 1 << Utf8(text) << file << error_line << message;
    };
    // `span` lines from `line` become the bytes `text` (no text: one empty line).
    const auto edit_bytes = [](const char *name, const QString &file, int line, int span, const QByteArray &text,
                               int error_line, const QString &message) {
        QTest::newRow(name) << 0 << 0 << file << line << span << text << file << error_line << message;
    };
    const auto grow = [](const char *name, int points, int tasks, const QString &error_file, int error_line,
                         const QString &message) {
        // Growth rows edit no file: an empty file name skips Edit_Lines in rejects().
        QTest::newRow(name) << points << tasks << QString() << 0 << 0 << QByteArray() << error_file << error_line
                            << message;
    };

    // Characters and bytes.
    edit("Omega in a point text", "points.txt", 2, "Текст на първата точка, 20 Ω.", 2, "1251");
    edit("superscript in the dictionary", "dictionary.txt", 4, "Единица за площ: мм².", 4, "1251");
    edit_bytes("invalid UTF-8 byte", "dictionary.txt", 2, 1, "\xD0\x95\xD0\x20\xFF", 2, "UTF-8");
    edit_bytes("topic saved in Windows-1251", "plan.txt", 1, 1, "\xD2\xE5\xEC\xE0", 1, "UTF-8");
    edit_bytes("lead byte alone at a line's end", "dictionary.txt", 2, 1, "\xD0\x95\xD0", 2, "UTF-8");
    edit_bytes("lead byte alone on the last line", "tasks.txt", 22, 2, "\xD0\x95\xD0", 22, "UTF-8");
    // The length is given explicitly so that the embedded NUL stays in the bytes; a plain char
    // pointer would end the array at the NUL.
    edit_bytes("NUL in a point text", "points.txt", 2, 1, QByteArray("Текст\0 на точка.", 25), 2, "U+0000");
    edit_bytes("escape character in a term", "dictionary.txt", 4, 1, "Единица\x1B", 4, "U+001b");
    edit_bytes("plan with CR line ends only", "plan.txt", 1, 5,
               Utf8(QStringLiteral("Тема за проба\r001 1. Първа точка\r002 1.1. Подточка\r003 2. Втора точка\r004 3. Точка")),
               1, "край на ред само със знака CR");
    edit("emoji in a point text", "points.txt", 2, "Текст \U0001F600.", 2, "U+1f600");
    edit("right-to-left override in a term", "dictionary.txt", 4, "Единица \u202Eза тока.", 4, "знакът за посока на текста U+202e");
    edit("first strong isolate in a task", "tasks.txt", 5, "Условие \u2068едно.", 5, "знакът за посока на текста U+2068");
    edit("right-to-left mark in a point text", "points.txt", 2, "Текст \u200Fна точка.", 2, "знакът за посока на текста U+200f");

    // The plan.
    edit("plan number of two digits", "plan.txt", 3, "02 1.1. Подточка", 3, "ред от плана е три цифри");
    edit("plan number without blank", "plan.txt", 3, "0021.1. Подточка", 3, "ред от плана е три цифри");
    edit("plan title too short", "plan.txt", 3, "002 ab", 3, "ред от плана е три цифри");
    edit("plan numbers out of order", "plan.txt", 3, "003 1.1. Подточка", 3, "002");
    edit("empty topic", "plan.txt", 1, "", 1, "темата");
    grow("51 plan points", 51, 0, "plan.txt", 52, "50");
    edit("topic of 251 characters", "plan.txt", 1, QString(Max_Title_Length + 1, u'Т'), 1, "темата има 251 знака; най-много 250");
    // The row length includes the number and its blank: 4 + 247 = 251 characters.
    edit("plan row of 251 characters", "plan.txt", 3, "002 " + QString(Max_Title_Length - 3, u'П'), 3,
         "редът на плана има 251 знака; най-много 250");

    // Blocks and texts.
    edit("text before the first block", "points.txt", 1, "Текст\n@point 1", 1, "@");
    edit_bytes("point without text", "points.txt", 4, 2, {}, 0, "липсва текстът на точка 2");
    // Only point 2's text line is emptied, and the fault is reported at its "@point 2" line, 4.
    edit("empty point block", "points.txt", 5, "", 4, "текстът на точка 2 е празен");
    edit("point beyond the plan", "points.txt", 8, "@point 5", 8, "point");
    edit("information section 10", "material.txt", 7, "@section 10", 7, "section");
    edit("unknown author block", "authors.txt", 3, "@writer", 3, "@author");
    edit("term without a name", "dictionary.txt", 3, "@term", 3, "term");
    // Point 1 keeps its second line, so its text is 65 536 + 2 (CR LF) + 10 ("Втори ред.") = 65
    // 548 characters, reported at the "@point 1" line.
    edit("point text of 65 536 characters", "points.txt", 2, QString(Max_Text_Length + 1, u'а'), 1,
         "точка 1 има 65548 знака");
    edit("definition of 65 536 characters", "dictionary.txt", 4, QString(Max_Text_Length + 1, u'а'), 3,
         "определението има 65536 знака");
    edit("section of 65 536 characters", "material.txt", 2, QString(Max_Text_Length + 1, u'а'), 1,
         "раздел 1 има 65536 знака");
    {
        QString terms = QStringLiteral("Единица за съпротивление.");
        for (int k = 4; k <= Max_Terms + 1; ++k)
            terms += QStringLiteral("\n@term т%1\nд").arg(k);
        edit("501 terms", "dictionary.txt", 6, terms, 7 + 2 * (Max_Terms + 1 - 4), "повече от 500 термина");
    }

    // Tasks.
    edit("hint of two lines", "tasks.txt", 3, "Упътване едно.\nВтори ред.", 4, "упътването е един ред");
    edit("hint of two lines after an empty line", "tasks.txt", 3, "\nУпътване едно.\nВтори ред.", 5, "упътването е един ред");
    edit("task without a condition", "tasks.txt", 13, "", 9, "задача 2 няма условие");
    edit("first task without a solution", "tasks.txt", 8, "", 1, "задача 1 няма решение");
    edit_bytes("last task without a solution block", "tasks.txt", 22, 2, {}, 17, "задача 3 няма решение");
    edit("task numbers skip", "tasks.txt", 17, "@task 4", 17, "@task 3");
    edit("text right after @task", "tasks.txt", 10, "Упътване две.", 10, "@hint");
    grow("100 tasks", 0, 100, "tasks.txt", Task_Line(100), "99");
    // The edited condition row is within the limit on its own; only the task as a whole (hint,
    // condition and solution together) goes over it, so the fault is reported at "@task 1".
    edit("task of 65 536 characters", "tasks.txt", 5, QString(Max_Text_Length, u'у'), 1, "задача 1 (упътването, условието и решението заедно) има");

    // The design values and tables.
    edit("base name with a blank", "design.txt", 2, "base_name = MI NI", 2, "base_name");
    edit("base name with a slash", "design.txt", 2, "base_name = MI/NI", 2, "base_name");
    edit("base name with a dot", "design.txt", 2, "base_name = MI.NI", 2, "base_name");
    edit("base name of 16 characters", "design.txt", 2, "base_name = ABCDEFGHIJKLMNOP", 2, "15");
    edit("scrambled neither yes nor no", "design.txt", 3, "scrambled = 1", 3, "scrambled");
    edit("version not a number", "design.txt", 4, "version = 0.96", 4, "version");
    // The mini lesson has pictures 1 to 3 only, so image numbers 4, 7, 9 and 12 name pictures that
    // do not exist.
    edit("topic image without picture", "design.txt", 6, "topic_image = 9", 6, "9");
    edit("point image without picture", "design.txt", 11, "2  30  9", 11, "9");
    edit("condition image without picture", "design.txt", 17, "1  1  20  10  4  0  изчислителна", 17, "4");
    edit("solution image without picture", "design.txt", 18, "2  2  30  5   0  7  качествена", 18, "7");
    edit("term image without picture", "design.txt", 24, "3  12", 24, "12");
    edit("task level 10", "design.txt", 17, "1  10  20  10  2  0  изчислителна", 17, "нивото");
    // The expected message names 32767 as the ceiling for these times, so 40 000, 2 147 483 647
    // and 32 768 all fail.
    edit("task limit of 40 000 s", "design.txt", 17, "1  1  40000  10  2  0  изчислителна", 17, "32767");
    edit("hint of 2 147 483 647 s", "design.txt", 18, "2  2  30  2147483647   0  3  качествена", 18, "32767");
    edit("reading time of 32 768 s", "design.txt", 10, "1  32768  2", 10, "32767");
    // A repeated setting is reported at its second line, and the message names the line where it
    // first appeared.
    edit("base name given twice", "design.txt", 2, "base_name = MINI\nbase_name = OTHER", 3, "ред 2");
    edit("version given twice", "design.txt", 5, "date = 20260901\nversion = 97", 6, "два пъти");
    edit("[points] given twice", "design.txt", 21, "[points]", 21, "ред 8");
    edit("negative reading time", "design.txt", 11, "2  -30  0", 11, "колона 2");
    edit("task row with too few columns", "design.txt", 18, "2  2  30  5   0  3", 18, "7");
    edit("row for a point that does not exist", "design.txt", 13, "4  20  2\n5  10  0", 14, "5");
    edit("row for a task that does not exist", "design.txt", 19,
         "3  0  15  0   0  0  графична\n4  0  10  0  0  0  графична", 20, "4");
    edit("row for a term that does not exist", "design.txt", 24, "3  3\n4  0", 25, "4");
    edit("two rows for a point", "design.txt", 12, "2  30  0", 12, "2");
    // A missing row is reported at its table's heading.
    edit("point without a design row", "design.txt", 12, "", 8, "3");
    edit("task without a design row", "design.txt", 19, "", 15, "3");
    edit_bytes("no [terms] table at all", "design.txt", 21, 4, {}, 0, "термин 1");
    edit("unknown setting", "design.txt", 6, "topic_picture = 1", 6, "topic_picture");
    edit("unknown section", "design.txt", 21, "[words]", 21, "words");
}

void TestLessonSource::rejects()
{
    QFETCH(int, grow_points);
    QFETCH(int, grow_tasks);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, span);
    QFETCH(QByteArray, text);
    QFETCH(QString, error_file);
    QFETCH(int, error_line);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Copy_Tree(Mini, dir.path()));
    if (grow_points > 0)
        QVERIFY(Grow_Points(dir.path(), grow_points));
    if (grow_tasks > 0)
        QVERIFY(Grow_Tasks(dir.path(), grow_tasks));
    if (!file.isEmpty())
        QVERIFY(Edit_Lines(dir.path(), file, line, span, text));

    ContentStore store;
    // The store starts with a marker text, so the final comparison shows that a failed build
    // leaves the output exactly as it was and not half filled.
    store.Set_Text(Address::Reklama_Par(1), QStringLiteral("untouched"));
    const ContentStore before = store;
    LessonError error;
    const bool built = Build_Lesson_Store(dir.path(), &store, &error);
    QVERIFY2(!built, "the broken lesson was accepted");
    QCOMPARE(error.file, error_file);
    QCOMPARE(error.line, error_line);
    // The message check is a case-insensitive containment check, so rows can name a key word such
    // as "U+001b" without giving the whole message.
    QVERIFY2(error.message.contains(message, Qt::CaseInsensitive), qPrintable(error.message));
    // Errors with a line start with "file:line: "; whole-file errors use "file: целият файл: " in
    // its place.
    const QString prefix = error_line > 0 ? QStringLiteral("%1:%2: ").arg(error_file).arg(error_line)
                                          : error_file + QStringLiteral(": целият файл: ");
    QVERIFY2(error.Text().startsWith(prefix), qPrintable(error.Text()));
    QVERIFY(store == before);
}

// A file that is not a plain file never blocks the packer or fills its memory:
// a FIFO would wait for a writer forever, /dev/zero never ends.
void TestLessonSource::rejectsFilesThatAreNotPlainFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("FIFO as the point texts") << "points.txt" << "fifo" << "не е обикновен файл";
    QTest::newRow("folder as the tasks") << "tasks.txt" << "folder" << "не е обикновен файл";
    QTest::newRow("text linked to /dev/zero") << "dictionary.txt" << "zero" << "не е обикновен файл";
    QTest::newRow("picture linked to /dev/zero") << "pictures/02.svg" << "zero" << "не е обикновен файл";
    QTest::newRow("picture FIFO") << "pictures/03.svg" << "fifo" << "не е обикновен файл";
    QTest::newRow("dangling link as the plan") << "plan.txt" << "dangling" << "не е обикновен файл";
    QTest::newRow("missing material") << "material.txt" << "missing" << "файлът липсва";
    QTest::newRow("text of 1 MiB + 1 byte") << "authors.txt" << "large" << "1048576";
    QTest::newRow("picture of 2 MiB + 1 byte") << "pictures/01.svg" << "large" << "2097152";
    QTest::newRow("sponsor as SVG and PNG") << "pictures/sponsor.svg" << "png copy" << "два пъти";
}

void TestLessonSource::rejectsFilesThatAreNotPlainFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Copy_Tree(Mini, dir.path()));
    const QString path = dir.filePath(file);
    // Every kind but "png copy" first removes the fixture file and puts something else in its
    // place; "png copy" keeps the SVG and adds a PNG beside it.
    if (kind != QLatin1String("png copy"))
        QVERIFY(QFile::remove(path));
    if (kind == QLatin1String("fifo")) {
        // mkfifo is the POSIX call from sys/stat.h; mode 0600 gives the owner read and write
        // access.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("dangling")) {
        // The link target "nowhere" is never created, so the link dangles.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
    } else if (kind == QLatin1String("large")) {
        // The size limit depends on the folder, and the file is made one byte over it. The
        // expected messages pin the limits at 1048576 and 2097152 bytes.
        const qint64 limit = file.startsWith(QLatin1String("pictures")) ? Max_Picture_Bytes : Max_Text_File_Bytes;
        QVERIFY(Write_All(path, QByteArray(limit + 1, 'a')));
    } else if (kind == QLatin1String("png copy")) {
        // Writes Png_Of(4, 4) as pictures/sponsor.png next to the existing sponsor.svg, so one
        // picture is given twice.
        QVERIFY(Write_All(dir.filePath(QStringLiteral("pictures/sponsor.png")), Png_Of(4, 4)));
    }

    ContentStore store;
    LessonError error;
    QVERIFY2(!Build_Lesson_Store(dir.path(), &store, &error), "accepted");
    QCOMPARE(error.file, file);
    // Every case here is a whole-file fault, so the line is always 0.
    QCOMPARE(error.line, 0);
    QVERIFY2(error.message.contains(message, Qt::CaseInsensitive), qPrintable(error.message));
    QVERIFY2(error.Text().startsWith(file + QStringLiteral(": целият файл: ")), qPrintable(error.Text()));
}

void TestLessonSource::projectLesson()
{
    ContentStore store;
    LessonError error;
    // LESSON_BUILT_DIR is a macro given to the build that names the project's lesson folder.
    QVERIFY2(Build_Lesson_Store(QStringLiteral(LESSON_BUILT_DIR), &store, &error), qPrintable(Build_Failure(error)));
    const ContentStore &lesson = store;

    // The minus one excludes the topic row, as in limitsAccepted.
    const int points = lesson.List(Address::Plan_Vedo).Count() - 1;
    QCOMPARE(points, 23);
    QCOMPARE(lesson.List(Address::glos_All_0).Count() - 1, 35);
    const RowList &labels = lesson.List(Address::Uslowie_L_0);
    // Row 0 of the label list holds the task count, and the following check wants exactly one
    // label per task after it.
    const int tasks = int(Row_Value(labels.Row(0)));
    QVERIFY2(tasks >= 15, qPrintable(labels.Row(0)));
    QCOMPARE(labels.Count() - 1, tasks);

    // Every image number names a picture the lesson holds.
    for (int element = 0; element <= 3; ++element) {
        // Picks the image list for element 0 to 3 from a temporary array.
        const RowList &images = lesson.List(std::array{Address::Spi_GR_0, Address::Spi_GR_1, Address::Spi_GR_2, Address::Spi_GR_3}[size_t(element)]);
        QVERIFY(images.Count() > 1);
        // Row 0 is checked only for Spi_GR_3, where it is the topic image; in the other lists row
        // 0 holds a header, such as " речник" or "MINI" in the mini lesson.
        for (int k = element == 3 ? 0 : 1; k < images.Count(); ++k) {
            // A negative number marks a row that cannot be read as an image number; 0 means no
            // image, so only positive numbers must name a stored picture.
            const int n = Image_Number_Of(images.Row(k));
            QVERIFY2(n >= 0, qPrintable(QStringLiteral("Spi_GR(%1) row %2: %3").arg(element).arg(k).arg(images.Row(k))));
            if (n > 0)
                QVERIFY2(!lesson.Picture(Address::Grafika_G(n)).Empty(),
                         qPrintable(QStringLiteral("Spi_GR(%1) row %2: no picture %3").arg(element).arg(k).arg(n)));
        }
    }
    QVERIFY(!lesson.Picture(Address::Grafika_W_2).Empty());

    // Every task has a readable condition and solution.
    const bool scrambled = Flag_Value(lesson.List(Address::Otgowori_2).Row(31)) == 1;
    const auto readable = [&](const QString &row) { return scrambled ? Unscramble_Row(row) : row; };
    for (int k = 1; k <= tasks; ++k) {
        const RowList &rows = lesson.List(Address::Uslowie_L(k));
        const int condition = int(Row_Value(lesson.List(Address::Redowe_L_1).Row(k)));
        const int solution = int(Row_Value(lesson.List(Address::Redowe_L_2).Row(k)));
        const QString where = QStringLiteral("task %1").arg(k);
        // A condition row of at least 1 skips row 0, whichever layout is used, and the solution
        // must start after the condition and inside the list.
        QVERIFY2(condition >= 1 && condition < solution && solution <= rows.Last_Index(), qPrintable(where));
        // Every row from the condition onward must hold visible text once unscrambled; the hint
        // row is not checked here.
        for (int r = condition; r < rows.Count(); ++r)
            QVERIFY2(!readable(rows.Row(r)).trimmed().isEmpty(),
                     qPrintable(where + QStringLiteral(" row %1 is empty").arg(r)));
    }

    // Every text the windows show is written: points, the nine information
    // sections, sponsor, author and program, and every definition.
    const QList<std::pair<AddressArray<TextAddress>, int>> texts{{Address::Podtochki, points},
                                                                  {Address::Dopyln_M, 9},
                                                                  {Address::Reklama_Par, 3},
                                                                  {Address::Glos, 25}};
    // Each pair gives an address array and the last index to check, starting from 1.
    for (const auto &[control, last] : texts)
        for (int k = 1; k <= last; ++k)
            QVERIFY2(!lesson.Text(control(k)).trimmed().isEmpty(), qPrintable(control(k).Key() + QStringLiteral(" is empty")));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLessonSource)
#include "test_lesson_source.moc"
