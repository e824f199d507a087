// The lesson packer as the build runs it: it writes the packed lesson whole,
// or says so and fails the build, leaving an older pack as it was.
#include "child_process.h"
#include "file_helpers.h"
#include "lesson/content_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one packer run: the exit code, or -1 when the run did not finish or did not exit
// normally, and the text the packer wrote to standard error and standard output.
struct Run
{
    int exit_code = -1;
    QString err;
    QString out;
};

// Sentinel for "no file size limit": with it, Pack hands the caller's prepare step to Run_Program
// unchanged.
constexpr int No_Limit = -1;

// With a limit in bytes the packer runs on a "full disk": a write beyond the
// limit raises SIGXFSZ, which the packer itself must keep from ending it.
Run Pack(const QString &output, int file_size_limit = No_Limit, const QString &lesson = QStringLiteral(LESSON_FIXTURES "/mini"),
         const std::function<bool()> &prepare = {}, const QString &program = QStringLiteral(LESSON_PACK_PROGRAM))
{
    // When a limit is given, the limit lambda replaces the caller's prepare step rather than
    // adding to it, so a run cannot have both; no call in this file asks for both.
    std::function<bool()> limited = prepare;
    if (file_size_limit != No_Limit)
        limited = [file_size_limit] { return Lower_File_Size_Limit(rlim_t(file_size_limit)); };
    // The packer always gets exactly two arguments, the lesson folder and then the output path,
    // and runs in the test's current folder.
    const Program_Run run = Run_Program(program, {lesson, output}, QDir::currentPath(), limited);
    // A run that did not finish fails the test that made it, which then
    // removes its temporary folder.
    return Run{run.finished && run.exited ? run.code : -1, run.err, run.out};
}

// Owner may read, write and enter; group and others may read and enter (0755), so a user other
// than the owner can reach what lies inside.
const QFileDevice::Permissions Everyone_Reads = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
// The same without the owner's write bit (0555), so an unprivileged user cannot create entries
// inside a folder with these permissions.
const QFileDevice::Permissions Read_Only = Everyone_Reads & ~QFileDevice::WriteOwner;

} // namespace

class TestLessonPack : public QObject
{
    Q_OBJECT

private slots:
    void full_disk_keeps_the_old_pack_data();
    void full_disk_keeps_the_old_pack();
    void output_link_is_followed();
    void faults_name_their_cause_data();
    void faults_name_their_cause();
    void warnings_name_what_the_student_misses();
    void point_giving_a_task_away_data();
    void point_giving_a_task_away();
    void messages_data();
    void messages();
    void label_off_the_edge_data();
    void label_off_the_edge();
};

// Each row is a file size limit in bytes. A negative value is an offset from the pack's size
// rounded down to a multiple of 512, so the limit falls just inside a real pack whatever the
// fixture's size.
void TestLessonPack::full_disk_keeps_the_old_pack_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("0-byte limit") << 0;
    QTest::newRow("512-byte limit") << 512;
    QTest::newRow("limit 512 bytes below the pack") << -512;
}

// Packs once without a limit, marks that pack, then packs again under the limit. The second run
// must fail with exit code 1 and its message, and leave the marked file and the folder exactly as
// they were.
void TestLessonPack::full_disk_keeps_the_old_pack()
{
    QFETCH(int, limit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("lesson.pack"));

    // An unlimited run gives the size and contents of a sound pack to compare against.
    const Run first = Pack(output);
    QVERIFY2(first.exit_code == 0, qPrintable(first.err));
    const QByteArray old = Read(output);
    ContentStore store;
    QString error;
    // The first pack must unpack, so the file that must survive is a real, valid pack.
    QVERIFY2(ContentStore::Unpack(old, &store, &error), qPrintable(error));
    if (limit < 0)
        limit = int(old.size() / 512 * 512) + limit;
    // With the pack no larger than the limit, the second run would not hit the limit and the test
    // would prove nothing.
    QVERIFY2(old.size() > limit, "the fixture's pack must be larger than the limit");

    // The older pack on disk differs from what the packer would write, so a
    // partial or empty replacement shows.
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Overwriting the last byte with '!' makes the file on disk differ from any pack the second
    // run could write, so a full, partial or empty overwrite would all fail the comparison below.
    QVERIFY(file.seek(old.size() - 1) && file.write("!") == 1);
    file.close();
    const QByteArray marked = Read(output);

    const Run run = Pack(output, limit);
    // Exit code 1 rather than -1 shows the packer reported the fault and was not ended by SIGXFSZ.
    QCOMPARE(run.exit_code, 1);
    // The message must start with the output path and "the pack cannot be written", and name the
    // cause as the file being larger than the disk allows.
    QVERIFY2(run.err.startsWith(output + QStringLiteral(": пакетът не може да се запише: "))
                 && run.err.contains(QStringLiteral("файлът е по-голям, отколкото дискът позволява")),
             qPrintable(run.err));
    // The marked pack must be unchanged byte for byte.
    QCOMPARE(Read(output), marked);
    // Hidden files are listed too, so any temporary file the packer left behind in the output
    // folder would show here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lesson.pack")});
}

void TestLessonPack::output_link_is_followed()
{
    // The output is the name the build (or the author) gave: a link there
    // is the author's own way to put the pack elsewhere.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("elsewhere.pack"));
    // The target holds three bytes that are no pack, so a successful unpack of it later proves the
    // new pack went through the link.
    QVERIFY(Write(target, "old"));
    const QString output = dir.filePath(QStringLiteral("lesson.pack"));
    // On Unix QFile::link makes a symbolic link named output that points at target.
    QVERIFY(QFile::link(target, output));
    const Run run = Pack(output);
    QVERIFY2(run.exit_code == 0, qPrintable(run.err));
    // The link must still be a link; a packer that replaced it with a regular file would fail
    // here.
    QVERIFY(QFileInfo(output).isSymLink());
    ContentStore store;
    QString error;
    QVERIFY2(ContentStore::Unpack(Read(target), &store, &error), qPrintable(error));
}

// Each row names the fault to set up and the exact standard error. LESSON, OUTPUT and MISSING are
// put in by the test once the paths are known.
void TestLessonPack::faults_name_their_cause_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // with the lesson folder, the output and the missing folder put in
    // The pictures folder loses every permission, so listing it fails with "Permission denied".
    QTest::newRow("unreadable pictures folder")
        << "pictures" << "LESSON/pictures: целият файл: папката не може да се прочете: Permission denied\n";
    // The output lies in a folder that does not exist inside a read-only folder, so creating that
    // folder fails.
    QTest::newRow("output in a missing folder of a read-only folder")
        << "output" << "OUTPUT: пакетът не може да се запише: папката MISSING не може да се създаде: Permission denied\n";
}

void TestLessonPack::faults_name_their_cause()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    // The packer runs as a user the permissions bind: root gives up root
    // for "nobody", who must reach the packer and the lesson, so both are
    // copied where every user may pass (the build tree may lie in a private
    // home).
    const QString folder = Folder_Template_For_Unprivileged();
    if (folder.isEmpty())
        QSKIP(No_Folder_For_Unprivileged);
    QTemporaryDir dir(folder);
    QVERIFY(dir.isValid());
    // The temporary folder is made 0755 so the unprivileged user can reach the copied packer and
    // lesson.
    QVERIFY(QFile::setPermissions(dir.path(), Everyone_Reads));
    const QString program = dir.filePath(QStringLiteral("lesson-pack"));
    QVERIFY(QFile::copy(QStringLiteral(LESSON_PACK_PROGRAM), program));
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(QStringLiteral(LESSON_FIXTURES "/mini"), lesson));
    const QString pictures = QDir(lesson).filePath(QStringLiteral("pictures"));
    const QString read_only = dir.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkdir(read_only));
    QVERIFY(QFile::setPermissions(read_only, Read_Only));
    const QString missing = QDir(read_only).filePath(QStringLiteral("missing"));
    // Only the "output" row puts the pack inside the missing folder; the other row writes it
    // straight into the temporary folder.
    const QString output = fault == QLatin1String("output") ? QDir(missing).filePath(QStringLiteral("lesson.pack"))
                                                            : dir.filePath(QStringLiteral("lesson.pack"));
    if (fault == QLatin1String("pictures"))
        QVERIFY(QFile::setPermissions(pictures, QFileDevice::Permissions()));

    // As_Unprivileged is the prepare step, so these permissions bind the packer even when the
    // tests run as root.
    const Run run = Pack(output, No_Limit, lesson, As_Unprivileged, program);
    // Permissions are restored before any comparison, because a failing QCOMPARE returns at once
    // and the temporary folder must still be removable.
    QVERIFY(QFile::setPermissions(pictures, Everyone_Reads));
    // QString::replace changes message in place; the three placeholders become the real paths
    // before the comparison.
    QCOMPARE(run.err, message.replace(QLatin1String("LESSON"), lesson).replace(QLatin1String("OUTPUT"), output)
                          .replace(QLatin1String("MISSING"), missing));
    QCOMPARE(run.exit_code, 1);
    // A failed run must leave no output file behind.
    QVERIFY(!QFileInfo::exists(output));
}

// Builds main for a test with no GUI, running every slot of TestLessonPack.
QTEST_GUILESS_MAIN(TestLessonPack)
// A lesson that is sound but hides things from the student: the packer names
// each, by file and line or by picture, packs it anyway, and under --strict
// refuses it and writes nothing.
void TestLessonPack::warnings_name_what_the_student_misses()
{
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(QStringLiteral(LESSON_FIXTURES "/mini"), lesson));
    // Picture 2 is task 1's condition, term 1's picture and points 1 and 4's.
    QVERIFY(Write(lesson + QStringLiteral("/pictures/02.svg"),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"0 0 300 200\">\n"
                  "<text x=\"10\" y=\"20\" font-family=\"Arial, Liberation Sans\" font-size=\"12\">R</text>\n"
                  "<text x=\"10\" y=\"60\" style=\"font-family: DejaVu Sans; font-size: 20px\">I</text>\n"
                  "</svg>\n"));
    QByteArray design = Read(lesson + QStringLiteral("/design.txt"));
    // The edit turns the last field of task 3's row from 0 into 15. The expected line-19 warning
    // reads this as a hint that comes after 15 s when the task lasts 15 s.
    design.replace("3  0  15  0 ", "3  0  15  15");
    QVERIFY(Write(lesson + QStringLiteral("/design.txt"), design));
    QByteArray points = Read(lesson + QStringLiteral("/points.txt"));
    // The subpoint (point 2) now holds "Решение три.", task 3's answer word for word, which the
    // expected tasks.txt:23 warning names.
    points.replace("Текст на подточката.", "Текст на подточката. Решение три. И още.");
    QVERIFY(Write(lesson + QStringLiteral("/points.txt"), points));

    const QString output = dir.filePath(QStringLiteral("out/lesson.pack"));
    // Warnings alone do not fail the run: the exit code must be 0.
    const Run warned = Pack(output, No_Limit, lesson);
    QVERIFY2(warned.exit_code == 0, qPrintable(warned.err));
    const QString L = lesson + QLatin1Char('/');
    // Exactly these five lines, in this order, must make up standard error.
    QCOMPARE(warned.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{
        L + QStringLiteral("design.txt:19: предупреждение: задача 3: упътването идва след 15 s, а времето за задачата е 15 s: "
                           "ученикът не го вижда преди края"),
        L + QStringLiteral("pictures/02.svg: предупреждение: картинката е 300 x 200 пиксела, а прозорецът със задачите показва "
                           "220 x 172 от нея (условието на задача 1, термин 1); останалото не се вижда"),
        L + QStringLiteral("pictures/02.svg: предупреждение: в полето на точката (103 x 144 при началния размер на прозореца) "
                           "картинката се смалява 2.9 пъти и най-малкият ѝ текст (12 px) става 4.1 px висок: не се чете"),
        L + QStringLiteral("pictures/02.svg:2: предупреждение: font-family „Arial, Liberation Sans“: програмата използва само "
                           "първото име и после шрифта на системата; посочете едно име"),
        L + QStringLiteral("tasks.txt:23: предупреждение: отговорът на задача 3 („Решение три.“) стои дума по дума в текста на точка 2"),
    }));
    // The pack is written despite the warnings.
    QVERIFY(QFile::exists(output));

    // The fixture as it is hides nothing; --strict then packs it as before.
    QVERIFY(QFile::remove(output));
    // The unchanged fixture under --strict gives no standard error and exit code 0, so --strict
    // adds no complaints of its own.
    const Program_Run clean = Run_Program(QStringLiteral(LESSON_PACK_PROGRAM),
        {QStringLiteral("--strict"), QStringLiteral(LESSON_FIXTURES "/mini"), output}, QDir::currentPath(), {});
    QCOMPARE(clean.err, QString());
    QCOMPARE(clean.code, 0);
    // The file is removed again so the check after the strict run shows that run wrote nothing.
    QVERIFY(QFile::remove(output));

    const Program_Run strict = Run_Program(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--strict"), lesson, output},
                                           QDir::currentPath(), {});
    QCOMPARE(strict.code, 1);
    // The last line counts the warnings (5) and says the pack was not written.
    QVERIFY(strict.err.endsWith(QStringLiteral("lesson-pack: 5 предупреждения при --strict: пакетът не е записан\n")));
    QVERIFY(!QFile::exists(output));
}

// A point text that answers a task before it is asked: the solution's last
// line, the calculation that gives a result of the answer, or a phrase of
// nine words of the solution's reasoning. Task 3's condition and solution
// and a point's text are put into the small lesson; task 3's solution starts
// on line 23 of tasks.txt.
void TestLessonPack::point_giving_a_task_away_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("point_number"); // the point whose text `point` becomes
    QTest::addColumn<QString>("warning"); // empty: none
    // A point text holding the calculation 230 V . 16 A = 3680 W, which some rows' solutions also
    // contain.
    const QString fuse = QStringLiteral("Предпазител 16 A допуска обща мощност до 230 V . 16 A = 3680 W.");
    const QString reasoning = QStringLiteral("Затова при един и същ ток повече топлина се отделя в проводника с по-голямо съпротивление и той се нагрява силно.");
    const QString condition = QStringLiteral("Предпазителят е 16 A при 230 V. Колко е най-голямата мощност?");
    const QString W = QStringLiteral("tasks.txt:%1: предупреждение: ");
    QTest::newRow("the last line word for word")
        << condition << QStringLiteral("P = 3680 W.\n3680 W е най-голямата.") << QStringLiteral("Знаем, че 3680 W е най-голямата.") << 2
        << W.arg(24) + QStringLiteral("отговорът на задача 3 („3680 W е най-голямата.“) стои дума по дума в текста на точка 2");
    // A last line only six characters long, "3680 W", still counts as an answer found in the
    // point.
    QTest::newRow("a last line of six characters")
        << condition << QStringLiteral("P = U . I0.\n3680 W") << QStringLiteral("Тя е 3680 W.") << 2
        << W.arg(24) + QStringLiteral("отговорът на задача 3 („3680 W“) стои дума по дума в текста на точка 2");
    // Task 3 keeps its own texts. Point 4 gets "Решение едно.", task 1's answer, whose solution
    // line is 8.
    QTest::newRow("the first task of the file, in the last point")
        << QStringLiteral("Условие три.") << QStringLiteral("Решение три.") << QStringLiteral("Решение едно. И още.") << 4
        << W.arg(8) + QStringLiteral("отговорът на задача 1 („Решение едно.“) стои дума по дума в текста на точка 4");
    QTest::newRow("the calculation giving the answer")
        << condition << QStringLiteral("Pmax = U . I0 = 230 V . 16 A = 3680 W.\nОтговор: 3680 W.") << fuse << 2
        << W.arg(23) + QStringLiteral("сметката на задача 3 („230 V . 16 A = 3680 W“) стои в текста на точка 2");
    // The point writes the calculation with two spaces and a line break where the solution has
    // single spaces. The warning still fires and quotes the solution's form, digit groups
    // included.
    QTest::newRow("grouped digits, other blanks")
        << QStringLiteral("Колко джаула е 1 kWh?") << QStringLiteral("A = 1000 W . 3600 s = 3 600 000 J.\nОтговор: 3 600 000 J.")
        << QStringLiteral("Един киловатчас е 1000 W .  3600 s =\n3 600 000 J.") << 2
        << W.arg(23) + QStringLiteral("сметката на задача 3 („1000 W . 3600 s = 3 600 000 J“) стои в текста на точка 2");
    // The calculation in the point ends in 4 V, which is not the answer 8 V, so no warning is
    // expected.
    QTest::newRow("a step on the way") << condition << QStringLiteral("U1 = 2 A . 2 Ом = 4 V.\nОтговор: U = 8 V.")
                                       << QStringLiteral("Тогава U1 = 2 A . 2 Ом = 4 V.") << 2 << QString();
    // The same result, 3680 W, reached from 460 V and 8 A, is not the solution's calculation; no
    // warning.
    QTest::newRow("the answer from other values") << condition << QStringLiteral("P = 230 V . 16 A = 3680 W.\nОтговор: 3680 W.")
                                                  << QStringLiteral("P = 460 V . 8 A = 3680 W.") << 2 << QString();
    // The solution's calculation ends in 3680 W, but the answer is 23680 W, so the point's "= 3680
    // W" gives no answer away.
    QTest::newRow("the answer inside a larger number") << condition << QStringLiteral("P = 230 V . 16 A = 3680 W.\nОтговор: 23680 W.")
                                                       << fuse << 2 << QString();
    // The point and the solution differ in case, a comma and the line's ending. The quoted phrase
    // is lower case without the comma and stops at "нагрева", where the two texts part.
    QTest::newRow("the reasoning, in another case and punctuation, named as far as the point goes")
        << QStringLiteral("Защо спиралата се нагрява, а проводниците не?")
        << QStringLiteral("Токът е един и същ.\nПри еднакви I и t ПОВЕЧЕ топлина се отделя в проводника, с по-голямо съпротивление и той се нагрява, а медта не.\nОтговор: спиралата.")
        << reasoning << 2
        << W.arg(24) + QStringLiteral("решението на задача 3 повтаря текста на точка 2: „повече топлина се отделя в проводника с по-голямо съпротивление и той се нагрява“");
    // Exactly nine shared words suffice, even when they are the whole line and the whole point.
    QTest::newRow("nine words, the whole line and the whole point")
        << QStringLiteral("Защо спиралата се нагрява?")
        << QStringLiteral("Повече топлина се отделя в проводника с по-голямо съпротивление.\nОтговор: спиралата.")
        << QStringLiteral("Повече топлина се отделя в проводника с по-голямо съпротивление.") << 2
        << W.arg(23) + QStringLiteral("решението на задача 3 повтаря текста на точка 2: „повече топлина се отделя в проводника с по-голямо съпротивление“");
    // "напрежение" breaks the match, leaving eight words of the reasoning in the point; no
    // warning.
    QTest::newRow("eight words of the reasoning")
        << QStringLiteral("Защо спиралата се нагрява?") << QStringLiteral("Повече топлина се отделя в проводника с по-голямо напрежение.\nОтговор: спиралата.")
        << reasoning << 2 << QString();
    // A phrase the condition already states gives nothing away; no warning.
    QTest::newRow("a phrase the condition holds too")
        << QStringLiteral("Повече топлина се отделя в проводника с по-голямо съпротивление. Кой проводник е той?")
        << QStringLiteral("Повече топлина се отделя в проводника с по-голямо съпротивление.\nОтговор: спиралата.")
        << reasoning << 2 << QString();
}

void TestLessonPack::point_giving_a_task_away()
{
    QFETCH(QString, condition);
    QFETCH(QString, solution);
    QFETCH(QString, point);
    QFETCH(int, point_number);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(QStringLiteral(LESSON_FIXTURES "/mini"), lesson));
    QByteArray tasks = Read(lesson + QStringLiteral("/tasks.txt"));
    // Only task 3's texts are replaced; the two placeholder strings must each occur in the
    // fixture's tasks.txt.
    tasks.replace("Условие три.", condition.toUtf8());
    tasks.replace("Решение три.", solution.toUtf8());
    QVERIFY(Write(lesson + QStringLiteral("/tasks.txt"), tasks));
    // point_number picks the text to replace: 1 the first point, 2 the subpoint, 3 the second
    // point, 4 the last.
    const char *texts[] = {"Текст на първата точка.", "Текст на подточката.", "Текст на втората точка.", "Текст на последната точка."};
    QByteArray points = Read(lesson + QStringLiteral("/points.txt"));
    points.replace(texts[point_number - 1], point.toUtf8());
    QVERIFY(Write(lesson + QStringLiteral("/points.txt"), points));

    const Run run = Pack(dir.filePath(QStringLiteral("lesson.pack")), No_Limit, lesson);
    QCOMPARE(run.exit_code, 0);
    // An empty warning means nothing at all on standard error; otherwise exactly one line,
    // prefixed with the lesson's folder.
    QCOMPARE(run.err, warning.isEmpty() ? QString() : lesson + QLatin1Char('/') + warning + QLatin1Char('\n'));
}

// What the packer says of a lesson, word for word: the first fault with its
// file and line (or the whole file), or the warnings on standard error and
// the one line on standard output that tells what it packed. Each row breaks
// a copy of the small lesson: line `line` of `file` becomes `text` (0: the
// file becomes `text`; -1: the file is removed). "L/" stands for the lesson's
// folder.
void TestLessonPack::messages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("out");
    // The one line on standard output after a successful pack; %1 is the warning count.
    const QString summary = QStringLiteral("Урок „Тема за проба“ (MINI): 4 точки, 3 задачи, 3 термина, 3 картинки; %1\n");
    const QString one_warning = summary.arg(QStringLiteral("1 предупреждение"));

    QTest::newRow("a sound lesson") << "plan.txt" << 1 << "Тема за проба" << 0 << "" << summary.arg(QStringLiteral("0 предупреждения"));
    // "Ω" is character 28 of the new line, and Windows-1251 has no code for U+03a9.
    QTest::newRow("a character Windows-1251 lacks")
        << "points.txt" << 2 << "Текст на първата точка, 20 Ω." << 1
        << "L/points.txt:2: знак 28: „Ω“ (U+03a9) не може да се запише в Windows-1251\n" << "";
    QTest::newRow("a plan row without its number")
        << "plan.txt" << 3 << "1.1. Подточка" << 1
        << "L/plan.txt:3: ред от плана е три цифри, един интервал и заглавие от поне 3 знака\n" << "";
    QTest::newRow("a setting given twice")
        << "design.txt" << 4 << "version = 96\nversion = 97" << 1
        << "L/design.txt:5: „version“ е дадено два пъти; първото е на ред 4\n" << "";
    QTest::newRow("an image number without its picture")
        << "design.txt" << 11 << "2  30  9" << 1
        << "L/design.txt:11: картинка номер 9 липсва: в pictures/ няма 09.svg или 09.png\n" << "";
    QTest::newRow("a task without its solution")
        << "tasks.txt" << 8 << "" << 1 << "L/tasks.txt:1: задача 1 няма решение (@solution)\n" << "";
    QTest::newRow("a missing file") << "material.txt" << -1 << "" << 1 << "L/material.txt: целият файл: файлът липсва\n" << "";
    QTest::newRow("an SVG that refers outside itself, on its line")
        << "pictures/02.svg" << 0
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">\n<rect width=\"60\" height=\"40\"/>\n"
           "<image href=\"/etc/passwd\" width=\"9\" height=\"9\"/>\n</svg>\n"
        << 1
        << "L/pictures/02.svg:3: картинката сочи „/etc/passwd“ извън себе си; картинка може да сочи само свои части "
           "(#име) и данни, които носи в себе си (data:)\n"
        << "";
    // An unknown solution type is only a warning: exit 0 and the summary counts one warning.
    QTest::newRow("an unknown solution type")
        << "design.txt" << 17 << "1  1  20  10  2  0  качествено" << 0
        << "L/design.txt:17: предупреждение: задача 1: видът на решението „качествено“ не е от познатите (изчислителна, "
           "качествена, графична, експериментална); в прегледа по вид задачата стои отделно от задачите от своя вид\n"
        << one_warning;
    // Sections 1 and 9 of the nine are missing. A section given as an empty "@section N" block,
    // like 3, 6, 7 and 8 here, does not count as missing.
    QTest::newRow("material.txt without the first and the last section of the menu")
        << "material.txt" << 0 << "@section 2\nЛитература.\n@section 3\n@section 4\n \n@section 5\nЦел.\n@section 6\n@section 7\n@section 8\n"
        << 0
        << "L/material.txt: предупреждение: менюто „Информация за урока“ има 9 раздела, а тук 2 от тях няма: "
           "1 „Допълнителен материал“, 9 „Ход на урока“; в менюто те остават сиви (празен блок „@section N“ казва, че "
           "разделът е празен нарочно)\n"
        << one_warning;
    QTest::newRow("a label off the picture's left edge")
        << "pictures/03.svg" << 0
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"103\" height=\"80\">\n"
           "<text x=\"-20\" y=\"40\" font-family=\"Liberation Sans\" font-size=\"14\">Ом</text>\n</svg>\n"
        << 0
        << "L/pictures/03.svg:3: предупреждение: надписът „Ом“ излиза от картинката (103 x 80) с 20 px вляво: отрязан е "
           "и не се чете целият\n"
        << one_warning;
    // The sponsor's picture is checked for cut-off labels like the lesson's numbered pictures.
    QTest::newRow("a label off the sponsor's picture")
        << "pictures/sponsor.svg" << 0
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
           "<text x=\"-30\" y=\"40\" font-size=\"14\">Спонсор</text>\n</svg>\n"
        << 0
        << "L/pictures/sponsor.svg:2: предупреждение: надписът „Спонсор“ излиза от картинката (300 x 200) с 30 px вляво: "
           "отрязан е и не се чете целият\n"
        << one_warning;
}

void TestLessonPack::messages()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, err);
    QFETCH(QString, out);
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(QStringLiteral(LESSON_FIXTURES "/mini"), lesson));
    const QString path = QDir(lesson).filePath(file);
    // -1 removes the file, 0 replaces it whole, and any other number replaces that one line.
    if (line < 0) {
        QVERIFY(QFile::remove(path));
    } else if (line == 0) {
        QVERIFY(Write(path, text.toUtf8()));
    } else {
        // Splitting on '\n' keeps an empty last element for a final newline, so joining again
        // keeps the file's ending.
        QList<QByteArray> lines = Read(path).split('\n');
        QVERIFY(line <= lines.size());
        lines[line - 1] = text.toUtf8();
        QVERIFY(Write(path, lines.join('\n')));
    }
    const QString output = dir.filePath(QStringLiteral("lesson.pack"));
    const Run run = Pack(output, No_Limit, lesson);
    // "L/" becomes the lesson's real folder; replace changes err in place.
    QCOMPARE(run.err, err.replace(QLatin1String("L/"), lesson + QLatin1Char('/')));
    QCOMPARE(run.out, out);
    QCOMPARE(run.exit_code, code);
    // A pack must exist exactly when the run succeeded.
    QCOMPARE(QFile::exists(output), code == 0);
}

// A label is measured as Qt draws it: in the font it names, with the
// transforms of its element and of the groups around it, in the pixels of
// the picture (the viewBox scaled to its width and height). Line 3 of a
// picture of 103 x 80 pixels holds `body`.
void TestLessonPack::label_off_the_edge_data()
{
    // The viewBox sets the user units inside a picture of 103 x 80 pixels; the warning is measured
    // in those pixels.
    QTest::addColumn<QString>("view_box");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("warning"); // a part of the warning; empty: none
    const QString box = QStringLiteral("0 0 103 80");
    QTest::newRow("inside") << box << "<text x=\"5\" y=\"20\" font-size=\"14\">Вътре</text>" << "";
    QTest::newRow("a long label past the right edge")
        << box << "<text x=\"60\" y=\"40\" font-size=\"14\">Дълъг надпис отдясно</text>" << "px вдясно: отрязан";
    // y = 60 plus the group's 30 puts the baseline at 90, past the bottom at 80.
    QTest::newRow("moved past the bottom by its group")
        << box << "<g transform=\"translate(0,30)\"><text x=\"5\" y=\"60\" font-size=\"14\">Долу</text></g>" << "px надолу: отрязан";
    QTest::newRow("past the top") << box << "<text x=\"5\" y=\"3\" font-size=\"14\">Горе</text>" << "px нагоре: отрязан";
    // The label's own translate(45, 0) moves x from -40 to 5, inside the edge.
    QTest::newRow("brought inside by its own transform")
        << box << "<text x=\"-40\" y=\"20\" transform=\"translate(45,0)\" font-size=\"14\">Вътре</text>" << "";
    QTest::newRow("with an id of its own, past the left edge")
        << box << "<text id=\"t\" x=\"-20\" y=\"20\" font-size=\"14\">Ляво</text>" << "„Ляво“ излиза от картинката (103 x 80) с 20 px вляво";
    // The viewBox is twice the picture's size, so units are halved: x = -20 lands 10 px to the
    // left, and the 28-unit font is 14 px tall.
    QTest::newRow("a viewBox of twice the size, in the picture's pixels")
        << "0 0 206 160" << "<text x=\"-20\" y=\"40\" font-size=\"28\">Ляво</text>" << "с 10 px вляво";
    // Only the second label is off the edge; its warning must quote its own text, not words from
    // the first label or its tspan.
    QTest::newRow("the second of two labels, each with its own words")
        << box
        << "<text x=\"5\" y=\"20\" font-size=\"14\">Едно <tspan>и</tspan> две</text><rect width=\"9\" height=\"9\"/>"
           "<text x=\"-20\" y=\"40\" font-size=\"14\">Три</text>"
        << "надписът „Три“ излиза от картинката (103 x 80) с 20 px вляво";
    // Half a pixel past the edge raises no warning.
    QTest::newRow("half a pixel off") << box << "<text x=\"-0.5\" y=\"20\" font-size=\"14\">Край</text>" << "";
    // Text inside <defs> is not drawn, so even x = 500 is not checked.
    QTest::newRow("in <defs>, drawn nowhere") << box << "<defs><text x=\"500\" y=\"20\">Скрит</text></defs>" << "";
}

void TestLessonPack::label_off_the_edge()
{
    QFETCH(QString, view_box);
    QFETCH(QString, body);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(QStringLiteral(LESSON_FIXTURES "/mini"), lesson));
    QVERIFY(Write(lesson + QStringLiteral("/pictures/03.svg"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"103\" height=\"80\" viewBox=\"%1\">\n%2\n</svg>\n")
                      .arg(view_box, body)
                      .toUtf8()));
    // The output argument is an empty string; only the exit code and standard error are checked
    // here.
    const Run run = Pack(QString(), No_Limit, lesson);
    QCOMPARE(run.exit_code, 0);
    if (warning.isEmpty()) {
        QCOMPARE(run.err, QString());
        return;
    }
    QVERIFY2(run.err.startsWith(lesson + QStringLiteral("/pictures/03.svg:3: предупреждение: надписът „")), qPrintable(run.err));
    QVERIFY2(run.err.contains(warning), qPrintable(run.err));
    // One newline means exactly one warning line.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

#include "test_lesson_pack.moc"
