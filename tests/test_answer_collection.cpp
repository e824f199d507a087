// Gathering a class: the folders copied from 25 computers, with what goes
// wrong in a real classroom (the same student on two computers, an empty
// folder, a damaged report, a file that cannot be read, another lesson's
// folder and file), collected by lesson-collect into the page and the CSV.
#include "authoring/answer_collection.h"
#include "lesson/answer_files.h"
#include "lesson/student_file.h"
#include "file_helpers.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime Saved_At(QDate(2026, 12, 10), QTime(10, 41));

void Put(const QString &path, const QByteArray &bytes, int minutes_later = 0)
{
    QVERIFY2(Write(path, bytes), qPrintable(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(Saved_At.addSecs(60 * minutes_later), QFileDevice::FileModificationTime));
}

QByteArray Answer(const QString &text)
{
    return Answer_File_Content(Answer_Only, {}, text, {}).bytes;
}

// A CSV reader for the file lesson-collect writes: quoted fields, ";" between.
QList<QStringList> Read_Csv(const QString &text)
{
    QList<QStringList> rows{{}};
    QString field;
    bool quoted = false;
    const auto next = [&](qsizetype i) { return i + 1 < text.size() ? text.at(i + 1) : QChar(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && next(i) == QLatin1Char('"'))
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            rows.last() << field, field.clear();
        } else if (c == QLatin1Char('\r') && next(i) == QLatin1Char('\n')) {
            rows.last() << field, field.clear();
            rows.append(QStringList());
            ++i;
        } else {
            field += c;
        }
    }
    rows.removeLast(); // after the last line break
    return rows;
}

} // namespace

class TestAnswerCollection : public QObject
{
    Q_OBJECT

private slots:
    // The name and class are the student's own text, bounded and plain.
    void student_text_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Мария Иванова" << "Мария Иванова";
        QTest::newRow("blanks, tab and line break") << "  Мария\t\r\nИванова  " << "Мария Иванова";
        QTest::newRow("emoji and zero-width space") << "Ива😀н\u200b Петров" << "Иван Петров";
        QTest::newRow("markup stays text") << "<b>Иван</b>" << "<b>Иван</b>";
        QTest::newRow("61 characters") << QString(61, QChar(0x0430)) << QString(60, QChar(0x0430));
        QTest::newRow("cut before a blank") << QString(59, QLatin1Char('a')) + " b" << QString(59, QLatin1Char('a'));
        QTest::newRow("nothing but blanks") << " \t " << "";
    }

    void student_text()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(Clean_Student_Text(typed, Student_Name_Length), kept);
    }

    void student_file_round_trip()
    {
        const QByteArray bytes = Student_File_Content({QStringLiteral("Мария Иванова"), QStringLiteral("7б")},
                                                      QStringLiteral("OHM8"));
        QCOMPARE(bytes, QByteArray("\xd3\xf7\xe5\xed\xe8\xea: \xcc\xe0\xf0\xe8\xff \xc8\xe2\xe0\xed\xee\xe2\xe0\r\n"
                                   "\xca\xeb\xe0\xf1: 7\xe1\r\n\xd3\xf0\xee\xea: OHM8\r\n"));
        Student student;
        QString lesson;
        QVERIFY(Parse_Student_File(bytes, &student, &lesson));
        QCOMPARE(student, (Student{QStringLiteral("Мария Иванова"), QStringLiteral("7б")}));
        QCOMPARE(lesson, QStringLiteral("OHM8"));
        QVERIFY(!Parse_Student_File(QByteArray("\x00\x01garbage", 9), &student, &lesson));
        QVERIFY(!Parse_Student_File(bytes.left(bytes.indexOf("\r\n")), &student, &lesson)); // no lesson line
    }

    // Nothing to gather, or no way to tell which lesson: a message, no table.
    void nothing_to_collect_data()
    {
        QTest::addColumn<QStringList>("files"); // under pc1 and pc2
        QTest::addColumn<QString>("error");
        QTest::newRow("empty folders") << QStringList() << "Няма папки с файлове от урок.";
        QTest::newRow("only reports")
            << QStringList{"pc1/OTCHET1.TXT"}
            << "В папките няма файлове с отговори, по които да се познае урокът; посочете урока.";
        QTest::newRow("two lessons, one folder each")
            << QStringList{"pc1/OHM8_01.TXT", "pc2/POWER7_01.TXT"}
            << "Папките са от различни уроци (OHM8, POWER7) поравно; посочете урока.";
    }

    void nothing_to_collect()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pc1")) && QDir(dir.path()).mkpath(QStringLiteral("pc2")));
        for (const QString &file : files)
            Put(dir.filePath(file), Answer(QStringLiteral("Има въведен текст по следните задачи:\n")));
        Collect_Request request;
        request.folders = QStringList{dir.path()};
        const Collection c = Collect_Answers(request);
        QCOMPARE(c.error, error);
        QVERIFY(c.students.empty());
    }

    // Without --lesson and --tasks: the lesson most folders are of, and
    // columns up to the highest task found.
    void lesson_and_tasks_from_the_folders()
    {
        QTemporaryDir dir;
        for (const char *pc : {"pc1", "pc2", "pc3"})
            QVERIFY(QDir(dir.path()).mkpath(QLatin1String(pc)));
        Put(dir.filePath(QStringLiteral("pc1/OHM8_03.TXT")), Answer(QStringLiteral("3")));
        Put(dir.filePath(QStringLiteral("pc2/OHM8_05.TXT")), Answer(QStringLiteral("5")));
        Put(dir.filePath(QStringLiteral("pc3/POWER7_09.TXT")), Answer(QStringLiteral("9")));
        // Text where the first task line should be: no report of the player.
        Put(dir.filePath(QStringLiteral("pc2/OTCHET.TXT")),
            Answer(QStringLiteral("Има въведен текст по следните задачи:\nпросто текст\n")));
        Collect_Request request;
        request.folders = QStringList{dir.path()};
        const Collection c = Collect_Answers(request);
        QCOMPARE(c.lesson_code, QStringLiteral("OHM8"));
        QCOMPARE(c.task_count, 5);
        QCOMPARE(c.students.size(), size_t(2));
        QCOMPARE(c.skipped, (QStringList{
                                QStringLiteral("%1: OTCHET.TXT е повреден (не е отчет на урока)")
                                    .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("pc2")))),
                                QStringLiteral("%1: папката е от друг урок (POWER7, а не OHM8)")
                                    .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("pc3")))),
                            }));
    }

    void class_of_25();
};

void TestAnswerCollection::class_of_25()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString klas = dir.filePath(QStringLiteral("7б"));
    const auto folder = [&](int n) {
        const QString path = QDir(klas).filePath(QStringLiteral("pc%1").arg(n, 2, 10, QLatin1Char('0')));
        QDir().mkpath(path);
        return path;
    };
    const auto student = [&](int n, const QString &name, const QString &lesson = QStringLiteral("OHM8")) {
        Put(QDir(folder(n)).filePath(QLatin1String(Student_File_Name)),
            Student_File_Content({name, QStringLiteral("7б")}, lesson));
    };
    // pc01 to pc16: a student each, answers to tasks 1 and 2 (task 2 saved
    // a minute later).
    for (int n = 1; n <= 16; ++n) {
        student(n, QStringLiteral("Ученик %1").arg(n, 2, 10, QLatin1Char('0')));
        Put(QDir(folder(n)).filePath(QStringLiteral("OHM8_01.TXT")), Answer(QStringLiteral("R = U / I = %1 ом").arg(n)));
        Put(QDir(folder(n)).filePath(QStringLiteral("OHM8_02.TXT")), Answer(QStringLiteral("2 A")), 1);
    }
    // Outside text in a name, an answer of two lines saved with its
    // condition, and an answer a spreadsheet would take for a formula.
    student(1, QStringLiteral("<script>alert(1)</script> Ана & \"Бо\""));
    Put(QDir(folder(2)).filePath(QStringLiteral("OHM8_03.TXT")),
        Answer_File_Content(Condition_And_Answer, QStringLiteral("\r\nКолко е токът?"), QStringLiteral("0,5 A\nпо закона на Ом"), {}).bytes);
    Put(QDir(folder(3)).filePath(QStringLiteral("OHM8_03.TXT")), Answer(QStringLiteral("=HYPERLINK(\"x\")")));
    // A terminal escape typed into an answer.
    Put(QDir(folder(5)).filePath(QStringLiteral("OHM8_03.TXT")), Answer(QStringLiteral("\x1b[2J готово")));
    // An answer alone that quotes the heading of a file saved with its condition.
    Put(QDir(folder(4)).filePath(QStringLiteral("OHM8_03.TXT")), Answer(QStringLiteral("Дадено: U = 4 V, R = 2 ом\nПредставено решение:\nI = 2 A")));
    // pc17: answers only in the exit report; task 1 also saved as a file. The
    // answer of task 5 holds a line that looks like an earlier task's.
    student(17, QStringLiteral("Ученик 17"));
    Put(QDir(folder(17)).filePath(QStringLiteral("OHM8_01.TXT")), Answer(QStringLiteral("от файла")));
    Put(QDir(folder(17)).filePath(QStringLiteral("OTCHET1.TXT")),
        Exit_Report_Content({QString(), QStringLiteral("от отчета"), QString(), QString(), QString(),
                             QStringLiteral("първи ред\nЗадача  3\nтрети ред")},
                            16)
            .bytes,
        30);
    // An older report of a run with the other report name is not used.
    Put(QDir(folder(17)).filePath(QStringLiteral("OTCHET.TXT")),
        Exit_Report_Content({QString(), QString(), QString(), QString(), QString(), QString(),
                             QStringLiteral("от вчерашния час")},
                            16)
            .bytes,
        -24 * 60);
    // pc16: an answer left by the student before (saved before the name).
    Put(QDir(folder(16)).filePath(QStringLiteral("OHM8_05.TXT")), Answer(QStringLiteral("чужд")), -120);
    // pc18: no student file, so the folder names the row.
    Put(QDir(folder(18)).filePath(QStringLiteral("OHM8_02.TXT")), Answer(QStringLiteral("без име")));
    // pc19: the same student as pc04, the class typed in other letters.
    Put(QDir(folder(19)).filePath(QLatin1String(Student_File_Name)),
        Student_File_Content({QStringLiteral("ученик 04"), QStringLiteral("7Б")}, QStringLiteral("OHM8")));
    Put(QDir(folder(19)).filePath(QStringLiteral("OHM8_01.TXT")), Answer(QStringLiteral("втори компютър")));
    // pc20: a damaged report, and an answer file that is a folder.
    student(20, QStringLiteral("Ученик 20"));
    Put(QDir(folder(20)).filePath(QStringLiteral("OTCHET.TXT")), QByteArray("\x00\xff\x13 not a report"));
    QDir().mkpath(QDir(folder(20)).filePath(QStringLiteral("OHM8_04.TXT")));
    // pc21: a stray file of another lesson beside this lesson's answers.
    student(21, QStringLiteral("Ученик 21"));
    Put(QDir(folder(21)).filePath(QStringLiteral("OHM8_01.TXT")), Answer(QStringLiteral("21")));
    Put(QDir(folder(21)).filePath(QStringLiteral("POWER7_02.TXT")), Answer(QStringLiteral("P = U I")));
    // pc22: the student opened another lesson.
    student(22, QStringLiteral("Ученик 22"), QStringLiteral("POWER7"));
    Put(QDir(folder(22)).filePath(QStringLiteral("POWER7_01.TXT")), Answer(QStringLiteral("P = 4 W")));
    // pc23: a damaged student file; pc24: a task the lesson does not have; pc25 empty.
    Put(QDir(folder(23)).filePath(QLatin1String(Student_File_Name)), QByteArray("\x01\x02\x03"));
    Put(QDir(folder(23)).filePath(QStringLiteral("OHM8_01.TXT")), Answer(QStringLiteral("23")));
    student(24, QStringLiteral("Ученик 24"));
    Put(QDir(folder(24)).filePath(QStringLiteral("OHM8_17.TXT")), Answer(QStringLiteral("17")));
    folder(25);

    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QProcess tool;
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral(LESSON_COLLECT_PROGRAM), {QStringLiteral("--tasks"), QStringLiteral("16"),
                                                        QStringLiteral("-o"), out, klas});
    QVERIFY(tool.waitForFinished(20000));
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));

    // One line each for what was left out, with its reason.
    const QStringList printed = QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    QStringList skipped;
    for (const QString &line : printed)
        if (line.startsWith(QStringLiteral("Пропуснато: ")))
            skipped << line.mid(12).remove(QDir::toNativeSeparators(klas) + QDir::separator());
    QCOMPARE(skipped, (QStringList{
                          QStringLiteral("pc17: OTCHET.TXT е по-стар от OTCHET1.TXT и не е използван"),
                          QStringLiteral("pc19: същият ученик (ученик 04, 7Б) като в pc04; папката е пропусната"),
                          QStringLiteral("pc20: OHM8_04.TXT не е обикновен файл (папка, устройство или канал)"),
                          QStringLiteral("pc20: OTCHET.TXT е повреден (не е отчет на урока)"),
                          QStringLiteral("pc21: POWER7_02.TXT е от друг урок (POWER7)"),
                          QStringLiteral("pc22: папката е от друг урок (POWER7, а не OHM8)"),
                          QStringLiteral("pc23: UCHENIK.TXT е повреден (няма име или урок); редът е с името на папката"),
                          QStringLiteral("pc24: OHM8_17.TXT: урокът няма задача 17"),
                          QStringLiteral("pc25: няма файлове от урока"),
                      }));

    // The CSV: UTF-8 with its mark, a header, a row per student in order.
    const QByteArray csv_bytes = Read(QDir(out).filePath(QStringLiteral("отговори-OHM8.csv")));
    QVERIFY(csv_bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> csv = Read_Csv(QString::fromUtf8(csv_bytes.mid(3)));
    QCOMPARE(csv.size(), 1 + 22); // pc01 to pc24 but 19 and 22
    QCOMPARE(csv.at(0).size(), 3 + 2 * 16);
    QCOMPARE(csv.at(0).mid(0, 5), (QStringList{"Ученик", "Клас", "Папка", "Задача 1", "Записана 1"}));
    QHash<QString, QStringList> by_folder;
    QStringList names;
    for (const QStringList &row : csv.mid(1)) {
        QCOMPARE(row.size(), 3 + 2 * 16);
        by_folder.insert(row.at(2), row);
        names << row.at(0);
    }
    // Rows without a class first (by folder name), then the class by name.
    QCOMPARE(names.mid(0, 3), (QStringList{"pc18", "pc23", "<script>alert(1)</script> Ана & \"Бо\""}));
    QCOMPARE(names.at(3), QStringLiteral("Ученик 02"));
    const auto cell = [&](const QString &pc, int task) { return by_folder.value(pc).value(3 + 2 * (task - 1)); };
    const auto time = [&](const QString &pc, int task) { return by_folder.value(pc).value(4 + 2 * (task - 1)); };
    QCOMPARE(cell("pc05", 1), QStringLiteral("R = U / I = 5 ом"));
    QCOMPARE(time("pc05", 1), QStringLiteral("10.12.2026 10:41"));
    QCOMPARE(time("pc05", 2), QStringLiteral("10.12.2026 10:42"));
    QCOMPARE(cell("pc02", 3), QStringLiteral("0,5 A\r\nпо закона на Ом"));
    QCOMPARE(cell("pc03", 3), QStringLiteral("'=HYPERLINK(\"x\")"));
    QCOMPARE(cell("pc05", 3), QStringLiteral("\\u{001B}[2J готово"));
    QVERIFY(!csv_bytes.contains('\x1b'));
    QCOMPARE(cell("pc04", 3), QStringLiteral("Дадено: U = 4 V, R = 2 ом\r\nПредставено решение:\r\nI = 2 A"));
    QCOMPARE(cell("pc04", 1), QStringLiteral("R = U / I = 4 ом")); // not the second computer's
    QCOMPARE(cell("pc17", 1), QStringLiteral("от файла"));
    QCOMPARE(time("pc17", 1), QStringLiteral("10.12.2026 10:41"));
    QCOMPARE(cell("pc17", 5), QStringLiteral("първи ред\r\nЗадача  3\r\nтрети ред"));
    QCOMPARE(time("pc17", 5), QStringLiteral("10.12.2026 11:11 (само в отчета при изход)"));
    QCOMPARE(cell("pc17", 3), QString()); // a line of an answer, not a task
    QCOMPARE(cell("pc17", 6), QString()); // only in the older report
    QCOMPARE(cell("pc18", 2), QStringLiteral("без име"));
    QCOMPARE(cell("pc16", 5), QStringLiteral("чужд"));
    QCOMPARE(time("pc16", 5), QStringLiteral("10.12.2026 08:41 (преди ученикът да въведе името си)"));
    QCOMPARE(cell("pc21", 2), QString());
    QCOMPARE(by_folder.value("pc01").value(1), QStringLiteral("7б"));

    // The page: UTF-8, Bulgarian, every outside text escaped.
    const QString html = QString::fromUtf8(Read(QDir(out).filePath(QStringLiteral("отговори-OHM8.html"))));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">")));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(html.contains(QStringLiteral("\\u{001B}[2J готово")));
    QVERIFY(!html.contains(QChar(0x1b)));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; Ана &amp; &quot;Бо&quot;")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"answer\">=HYPERLINK(&quot;x&quot;)<span class=\"time\">записан "
                                         "10.12.2026 10:41</span></td>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"answer report\">първи ред\r\nЗадача  3\r\nтрети ред<span "
                                         "class=\"time\">само в отчета при изход, 10.12.2026 11:11</span></td>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"answer earlier\">чужд<span class=\"time\">записан 10.12.2026 "
                                         "08:41 — преди ученикът да въведе името си: може да е от предишен ученик"
                                         "</span></td>")));
    QCOMPARE(html.count(QStringLiteral("<tr><th scope=\"row\">")), 22);
    QCOMPARE(html.count(QStringLiteral("<li>")), skipped.size());
    QVERIFY(html.contains(QStringLiteral("<li>%1</li>")
                              .arg(QStringLiteral("%1: OHM8_17.TXT: урокът няма задача 17")
                                       .arg(QDir::toNativeSeparators(QDir(klas).filePath(QStringLiteral("pc24"))))
                                       .toHtmlEscaped())));
}

QTEST_GUILESS_MAIN(TestAnswerCollection)
#include "test_answer_collection.moc"
