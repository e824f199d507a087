// The teacher's setup window: what it opens, what it refuses, what it saves,
// and that a save gives the same file as the text form through lesson-setup.
#include "file_helpers.h"
#include "setup_window.h"

#include "authoring/config_text.h"
#include "lesson/content_store.h"
#include "authoring/lesson_source.h"
#include "lesson/settings_flags.h"
#include "platform/qt_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTabWidget>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

class ScriptedQuestions : public SetupQuestions
{
public:
    QList<SetupQuestion> asked;
    QList<SetupAnswer> answers; // taken in order; when empty the answer is No
    QString file_to_open;

    SetupAnswer Ask(const SetupQuestion &question) override
    {
        asked.append(question);
        return answers.isEmpty() ? SetupAnswer::No : answers.takeFirst();
    }
    QString file_to_save;
    QString offered_name;

    QString folder_to_collect;
    QString Folder_To_Collect(const QString &) override { return folder_to_collect; }

    QString File_To_Open(const QString &) override { return file_to_open; }
    QString lesson_to_open;
    QString Lesson_To_Open(const QString &) override { return lesson_to_open; }
    QString File_To_Save(const QString &, const QString &name) override
    {
        offered_name = name;
        return file_to_save;
    }
};

template <class T>
T *Find(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

// Columns of the two tables, as the teacher sees them.
constexpr int Level_Column = 2;
constexpr int Limit_Column = 3;
constexpr int Hint_Column = 4;
constexpr int Real_Time_Column = 5;
constexpr int Factor_Column = 2;
constexpr int Reading_Time_Column = 3;

// Task 1's value in the column of the tasks table.
qint16 Task_Value(const Config_Contents &contents, int column)
{
    return column == Level_Column   ? contents.Task_Level_Setting(1)
           : column == Limit_Column ? contents.Task_Limit_Seconds(1)
                                    : contents.Task_Hint_Seconds(1);
}

void Type_Into(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

class TestSetupWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void edits_save_the_bytes_of_the_text_form();
    void open_and_save_keeps_every_byte();
    void damaged_file_data();
    void damaged_file();
    void implausible_values_are_a_damaged_file_data();
    void implausible_values_are_a_damaged_file();
    void damaged_file_of_another_name_is_left_alone();
    void saving_elsewhere_says_where_the_lesson_looks_data();
    void saving_elsewhere_says_where_the_lesson_looks();
    void unusable_file_names_the_cause_data();
    void unusable_file_names_the_cause();
    void other_lessons_file_is_refused();
    void any_lesson_file_is_set_up();
    void switches_name_what_they_close_data();
    void switches_name_what_they_close();
    void scrambled_texts_are_a_fact();
    void value_out_of_range_is_refused_data();
    void value_out_of_range_is_refused();
    void times_that_break_a_task_are_marked_data();
    void times_that_break_a_task_are_marked();
    void real_task_time_follows_the_level_data();
    void real_task_time_follows_the_level();
    void reading_total_follows_the_factors();
    void reading_time_sets_every_factor_data();
    void reading_time_sets_every_factor();
    void reading_time_shown_from_the_file_data();
    void reading_time_shown_from_the_file();
    void reading_time_typed_into_the_box_data();
    void reading_time_typed_into_the_box();
    void lesson_length_is_kept_for_the_next_opening();
    void lesson_length_as_the_lesson_states_it_data();
    void lesson_length_as_the_lesson_states_it();
    void version_shows_the_lesson_caption_data();
    void version_shows_the_lesson_caption();
    void one_value_for_the_selected_cells();
    void closing_with_changes_asks_data();
    void closing_with_changes_asks();
    void without_display_the_commands_remain();
    void links_followed_only_for_a_chosen_file();
    void a_lesson_text_is_shown_as_text();
    void collecting_answers_from_the_menu();
    void dialogs_speak_bulgarian_data();
    void dialogs_speak_bulgarian();

private:
    std::unique_ptr<SetupWindow> Open();
    // The fixture lesson with these author's reading factors for its four points.
    SetupLesson Lesson_With_Factors(const QList<int> &factors) const;
    QString Config_Path() const { return m_dir->filePath(QStringLiteral("MINI.VFG")); }

    ContentStore m_store;
    SetupLesson m_lesson;
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedQuestions m_questions;
};

void TestSetupWindow::initTestCase()
{
    LessonError error;
    QVERIFY2(Build_Lesson_Store(QStringLiteral(LESSON_FIXTURES "/mini"), &m_store, &error), qPrintable(error.Text()));
    m_lesson = SetupLesson::From_Store(m_store);
    QVERIFY(m_lesson.defaults_error.isEmpty());
    QCOMPARE(m_lesson.base_name, QStringLiteral("MINI"));
}

void TestSetupWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_questions = ScriptedQuestions();
    // What the window keeps between openings goes to the test's folder, never
    // to the real home.
    // Qt's file dialog keeps its own (the last folder) the same way.
    for (QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
        QSettings::setPath(format, QSettings::UserScope, m_dir->filePath(QStringLiteral("settings")));
}

SetupLesson TestSetupWindow::Lesson_With_Factors(const QList<int> &factors) const
{
    SetupLesson lesson = m_lesson;
    for (int r = 0; r < factors.size(); ++r)
        lesson.defaults.Reading_Factor(r + 1) = qint16(factors.at(r));
    return lesson;
}

std::unique_ptr<SetupWindow> TestSetupWindow::Open()
{
    return std::make_unique<SetupWindow>(m_lesson, m_questions, m_dir->path());
}

void TestSetupWindow::edits_save_the_bytes_of_the_text_form()
{
    auto window = Open();
    QVERIFY(m_questions.asked.isEmpty());
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QCOMPARE(window->File_Path(), Config_Path());

    Find<QCheckBox>(window.get(), QStringLiteral("Flag_4"))->click();
    QTableWidget *tasks = Find<QTableWidget>(window.get(), QStringLiteral("Tasks_Table"));
    tasks->item(1, Limit_Column)->setText(QStringLiteral("0:45"));
    tasks->item(2, Hint_Column)->setText(QStringLiteral("1 мин"));
    QCOMPARE(tasks->item(2, Hint_Column)->text(), QStringLiteral("1:00"));
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Version_Date")), QStringLiteral("13.12.2026"));
    Find<QTableWidget>(window.get(), QStringLiteral("Reading_Table"))->item(2, Factor_Column)->setText(QStringLiteral("60"));
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Tasks_Offered")), QStringLiteral("2"));
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Version")), QStringLiteral("1,5"));
    QVERIFY(window->Is_Modified());
    QVERIFY(window->Save());
    QVERIFY(!window->Is_Modified());
    QVERIFY(m_questions.asked.isEmpty());

    Config_Contents expected = m_lesson.defaults;
    expected.Flag_Setting(4) = 0;
    expected.Task_Limit_Seconds(2) = 45;
    expected.Task_Hint_Seconds(3) = 60;
    expected.Version_Day() = 20261213;
    expected.Reading_Factor(3) = 60;
    expected.Tasks_Offered() = 2;
    expected.Version_Hundredths() = 150;
    QVERIFY(Write(m_dir->filePath(QStringLiteral("expected.txt")), Config_To_Text(expected).toUtf8()));
    QProcess setup;
    setup.setWorkingDirectory(m_dir->path());
    setup.start(QStringLiteral(LESSON_SETUP_PROGRAM),
                {QStringLiteral("write"), QStringLiteral("expected.txt"), QStringLiteral("expected.VFG")});
    QVERIFY(setup.waitForFinished(30000));
    QCOMPARE(setup.exitCode(), 0);
    QCOMPARE(Read(Config_Path()), Read(m_dir->filePath(QStringLiteral("expected.VFG"))));
}

void TestSetupWindow::open_and_save_keeps_every_byte()
{
    // Values the window shows only as switches (7 is on, -3 off), fields it
    // does not show, and values of tasks and points the lesson does not have.
    Config_Contents odd = m_lesson.defaults;
    odd.Flag_Setting(2) = 7;
    odd.Flag_Setting(3) = -3;
    odd.Flag_Setting(30) = 5;
    odd.Task_Level_Setting(31) = 4;
    odd.Record(5).L = 9;
    odd.Reading_Factor(40) = 77;
    odd.Record(6).a[0] = -12;
    odd.Record(6).n = 3;
    QVERIFY(Write(Config_Path(), To_Bytes(odd)));

    auto window = Open();
    QVERIFY(m_questions.asked.isEmpty());
    QVERIFY(!window->Is_Modified());
    QVERIFY(Find<QCheckBox>(window.get(), QStringLiteral("Flag_2"))->isChecked());
    QVERIFY(!Find<QCheckBox>(window.get(), QStringLiteral("Flag_3"))->isChecked());
    QVERIFY(window->Save());
    QCOMPARE(Read(Config_Path()), To_Bytes(odd));
}

void TestSetupWindow::damaged_file_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("size");
    QTest::addColumn<SetupAnswer>("answer");
    QTest::newRow("599 bytes, start from the default") << QByteArray(599, '\1') << QStringLiteral("599") << SetupAnswer::Yes;
    QTest::newRow("601 bytes, start from the default") << QByteArray(601, '\1') << QStringLiteral("601") << SetupAnswer::Yes;
    QTest::newRow("empty, declined") << QByteArray() << QStringLiteral(" 0 ") << SetupAnswer::No;
}

void TestSetupWindow::damaged_file()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, size);
    QFETCH(SetupAnswer, answer);
    QVERIFY(Write(Config_Path(), bytes));
    m_questions.answers = {answer};

    auto window = Open();
    QCOMPARE(m_questions.asked.size(), 1);
    const SetupQuestion &question = m_questions.asked.first();
    QCOMPARE(question.kind, SetupQuestion::Kind::Yes_No);
    QVERIFY2(question.text.contains(QStringLiteral("MINI.VFG")), qPrintable(question.text));
    QVERIFY2(question.text.contains(size), qPrintable(question.text));
    // The question says what each answer does.
    QVERIFY2(question.text.contains(QStringLiteral("\nДа: ")) && question.text.contains(QStringLiteral("\nНе: ")),
             qPrintable(question.text));
    // "Да" shows the defaults to be saved over the damaged file; "Не" keeps
    // the file and shows nothing to save over it. Either way the file stays
    // until the teacher saves.
    const bool yes = answer == SetupAnswer::Yes;
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QCOMPARE(window->Is_Modified(), yes);
    QCOMPARE(window->Is_Editable(), yes);
    QCOMPARE(Find<QTabWidget>(window.get(), QStringLiteral("Setup_Tabs"))->isEnabled(), yes);
    QCOMPARE(Find<QTabWidget>(window.get(), QStringLiteral("Setup_Tabs"))->isVisibleTo(window.get()), yes);
    QCOMPARE(window->findChild<QAction *>(QStringLiteral("mnu_Save"))->isEnabled(), yes);
    QVERIFY2(window->statusBar()->currentMessage().contains(QStringLiteral("MINI.VFG")),
             qPrintable(window->statusBar()->currentMessage()));
    QCOMPARE(Read(Config_Path()), bytes);
    if (!yes) {
        QVERIFY(!window->Save());
        m_questions.file_to_save = Config_Path();
        QVERIFY(!window->Save_As());
        QCOMPARE(Read(Config_Path()), bytes);
        // The defaults from the menu make the window editable again, to be saved.
        window->Start_From_Default();
        QVERIFY(window->Is_Editable());
        QVERIFY(window->Is_Modified());
        QVERIFY(Find<QTabWidget>(window.get(), QStringLiteral("Setup_Tabs"))->isEnabled());
        QVERIFY(Find<QTabWidget>(window.get(), QStringLiteral("Setup_Tabs"))->isVisibleTo(window.get()));
    }

    // Opening a damaged file later and declining keeps what is on show.
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Tasks_Offered")), QStringLiteral("1"));
    const Config_Contents shown = window->Contents();
    QVERIFY(Write(m_dir->filePath(QStringLiteral("other.VFG")), bytes));
    m_questions.file_to_open = m_dir->filePath(QStringLiteral("other.VFG"));
    m_questions.answers = {SetupAnswer::No, SetupAnswer::No}; // keep the changes unsaved, then decline
    window->Open_Other_File();
    QCOMPARE(window->Contents(), shown);
    QCOMPARE(window->File_Path(), Config_Path());
}

// A file of the right size and name whose values the window would refuse
// when typed was not written by it: it is damaged, the values are named, the
// defaults offered, and the file stays until the teacher saves.
void TestSetupWindow::implausible_values_are_a_damaged_file_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("raw"); // what the file holds, which says nothing to a teacher
    QByteArray random(Config_File_Size, '\0');
    QRandomGenerator generator(600);
    for (char &b : random)
        b = char(generator.bounded(256));
    QTest::newRow("600 random bytes") << random << QStringLiteral("последна използвана задача; ") << QStringLiteral("(от ");
    Config_Contents c = m_lesson.defaults;
    c.Task_Limit_Seconds(2) = -5;
    QTest::newRow("a negative time") << To_Bytes(c) << QStringLiteral("(време на задача 2)") << QStringLiteral("-5");
    c = m_lesson.defaults;
    c.Tasks_Kept() = 354140282;
    QTest::newRow("more tasks than the lesson has") << To_Bytes(c) << QStringLiteral("(последна използвана задача)")
                                                    << QStringLiteral("354140282");
    c = m_lesson.defaults;
    for (size_t i = 0; i < 2; ++i)
        c.Task_Limit_Seconds(i + 1) = -1;
    c.Task_Hint_Seconds(1) = -1;
    c.Task_Hint_Seconds(2) = -1;
    QTest::newRow("four fields, all named")
        << To_Bytes(c) << QStringLiteral("(време на задача 1; упътване на задача 1; време на задача 2; "
                                         "упътване на задача 2)")
        << QStringLiteral("и още");
    c.Task_Limit_Seconds(3) = -1;
    QTest::newRow("five fields, four named")
        << To_Bytes(c) << QStringLiteral("(време на задача 1; упътване на задача 1; време на задача 2; "
                                         "упътване на задача 2 и още 1)")
        << QStringLiteral("-1");
}

void TestSetupWindow::implausible_values_are_a_damaged_file()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    QFETCH(QString, raw);
    QVERIFY(Write(Config_Path(), bytes));
    m_questions.answers = {SetupAnswer::Yes};
    auto window = Open();
    QCOMPARE(m_questions.asked.size(), 1);
    QCOMPARE(m_questions.asked.first().kind, SetupQuestion::Kind::Yes_No);
    QVERIFY2(m_questions.asked.first().text.contains(QStringLiteral("MINI.VFG е повреден")), qPrintable(m_questions.asked.first().text));
    QVERIFY2(m_questions.asked.first().text.contains(named), qPrintable(m_questions.asked.first().text));
    QVERIFY2(!m_questions.asked.first().text.contains(raw), qPrintable(m_questions.asked.first().text));
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QCOMPARE(Read(Config_Path()), bytes);
    QVERIFY(window->Save());
    QCOMPARE(Read(Config_Path()), To_Bytes(m_lesson.defaults));
}

// A text chosen by mistake and started from the defaults is not overwritten:
// the defaults go to the file the lesson reads.
void TestSetupWindow::damaged_file_of_another_name_is_left_alone()
{
    auto window = Open();
    const QString text = m_dir->filePath(QStringLiteral("tekst.txt"));
    const QByteArray words(80, 'a');
    QVERIFY(Write(text, words));
    m_questions.file_to_open = text;
    m_questions.answers = {SetupAnswer::Yes};
    window->Open_Other_File();
    QCOMPARE(window->File_Path(), Config_Path());
    QVERIFY(window->Save());
    QCOMPARE(Read(text), words);
    QCOMPARE(Read(Config_Path()), To_Bytes(m_lesson.defaults));
    QCOMPARE(m_questions.asked.size(), 1); // only whether to start from the defaults
}

void TestSetupWindow::saving_elsewhere_says_where_the_lesson_looks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SetupAnswer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("another name, saved all the same") << "copy.VFG" << SetupAnswer::Yes << true << true;
    QTest::newRow("another name, declined") << "copy.VFG" << SetupAnswer::No << true << false;
    QTest::newRow("the lesson's name in letters of another case") << "mini.vfg" << SetupAnswer::No << true << false;
    QTest::newRow("the lesson's own name in another folder") << "sub/MINI.VFG" << SetupAnswer::No << false << true;
}

void TestSetupWindow::saving_elsewhere_says_where_the_lesson_looks()
{
    QFETCH(QString, name);
    QFETCH(SetupAnswer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    auto window = Open();
    Find<QCheckBox>(window.get(), QStringLiteral("Flag_12"))->click();
    QVERIFY(!window->Save_As()); // the dialog cancelled
    QVERIFY(m_questions.asked.isEmpty());
    const QString path = m_dir->filePath(name);
    m_questions.file_to_save = path;
    m_questions.answers = {answer};
    QCOMPARE(window->Save_As(), written);
    QCOMPARE(m_questions.offered_name, QStringLiteral("MINI.VFG"));
    QCOMPARE(m_questions.asked.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(m_questions.asked.first().text.startsWith(QStringLiteral("Програмата за урока чете настройките само от "
                                                                          "файла MINI.VFG в папката на урока")),
                 qPrintable(m_questions.asked.first().text));
    QCOMPARE(QFile::exists(path), written);
    QCOMPARE(window->File_Path(), written ? path : Config_Path());
    QCOMPARE(window->Is_Modified(), !written);
    QVERIFY(!QFile::exists(Config_Path()));
    // After it the window edits the copy: the title, the file line and the
    // status say which file the next "Запиши" writes, and which one the lesson reads.
    const QString copy = QDir::toNativeSeparators(path);
    QCOMPARE(window->windowTitle().contains(copy), written);
    QCOMPARE(Find<QLabel>(window.get(), QStringLiteral("File_Label"))->text().endsWith(copy), written);
    if (written) {
        const QString status = window->statusBar()->currentMessage();
        QVERIFY2(status.contains(QStringLiteral("Записан е %1. Следващото „Запиши“ записва пак в този файл.").arg(copy))
                     && status.contains(QStringLiteral("Урокът чете %1.").arg(QDir::toNativeSeparators(Config_Path()))),
                 qPrintable(status));
    }
}

// What the teacher is told names the real cause: the real size of a huge
// file, a FIFO or a folder as what it is (no read is tried, nothing hangs).
void TestSetupWindow::unusable_file_names_the_cause_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SetupQuestion::Kind>("asked");
    QTest::addColumn<QString>("text");
    const QString not_regular =
        QStringLiteral("Файлът MINI.VFG не е отворен: не е обикновен файл (папка, устройство или канал).");
    QTest::newRow("a FIFO") << "fifo" << SetupQuestion::Kind::Error << not_regular;
    QTest::newRow("a folder") << "folder" << SetupQuestion::Kind::Error << not_regular;
    QTest::newRow("2 GiB") << "2 GiB" << SetupQuestion::Kind::Yes_No
                           << QStringLiteral("Файлът с настройки MINI.VFG е повреден: файлът е 2147483648 байта, "
                                             "а файлът с настройки е точно 600 байта.\n");
}

void TestSetupWindow::unusable_file_names_the_cause()
{
    QFETCH(QString, kind);
    QFETCH(SetupQuestion::Kind, asked);
    QFETCH(QString, text);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(Config_Path()).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(Config_Path()));
    else
        QVERIFY(Write(Config_Path(), "x") && QFile(Config_Path()).resize(qint64(2) << 30)); // sparse

    auto window = Open();
    QCOMPARE(m_questions.asked.size(), 1);
    QCOMPARE(m_questions.asked.first().kind, asked);
    QVERIFY2(m_questions.asked.first().text.startsWith(text), qPrintable(m_questions.asked.first().text));
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QVERIFY(!window->Is_Modified());
    if (asked == SetupQuestion::Kind::Error) {
        // What cannot be written there can be written elsewhere: the refusal says how.
        QVERIFY(!window->Save());
        QCOMPARE(m_questions.asked.size(), 2);
        QVERIFY2(m_questions.asked.last().text.contains(QStringLiteral("„Запиши като…“")),
                 qPrintable(m_questions.asked.last().text));
    }
}

// Another lesson's times and factors belong to its own tasks and points: its
// file is refused with both names, whether found under this lesson's name or
// opened, and nothing of it reaches this lesson's rows.
void TestSetupWindow::other_lessons_file_is_refused()
{
    Config_Contents other = m_lesson.defaults;
    QVERIFY(other.Set_Base_Name(QStringLiteral("OHM8")));
    other.Task_Limit_Seconds(1) = 7;
    other.Reading_Factor(2) = 0;
    QVERIFY(Write(Config_Path(), To_Bytes(other)));

    auto window = Open();
    QCOMPARE(m_questions.asked.size(), 1);
    QCOMPARE(m_questions.asked.first().kind, SetupQuestion::Kind::Error);
    QVERIFY2(m_questions.asked.first().text.contains(QStringLiteral("„OHM8“"))
                 && m_questions.asked.first().text.contains(QStringLiteral("„MINI“")),
             qPrintable(m_questions.asked.first().text));
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QVERIFY(!window->Is_Modified());

    // Opened from the menu, with the lesson's own file open.
    QVERIFY(Write(Config_Path(), To_Bytes(m_lesson.defaults)));
    window = Open();
    const QString foreign = m_dir->filePath(QStringLiteral("OHM8.VFG"));
    QVERIFY(Write(foreign, To_Bytes(other)));
    m_questions = ScriptedQuestions();
    m_questions.file_to_open = foreign;
    window->Open_Other_File();
    QCOMPARE(m_questions.asked.size(), 1);
    QVERIFY2(m_questions.asked.first().text.contains(QStringLiteral("„OHM8“")), qPrintable(m_questions.asked.first().text));
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QCOMPARE(window->File_Path(), Config_Path());
    QVERIFY(!window->Is_Modified());
}

// "Отвори урок…" sets up another lesson file by its own name, tasks and
// points, and saves beside it; a file that is no lesson changes nothing.
void TestSetupWindow::any_lesson_file_is_set_up()
{
    auto window = Open();
    QTableWidget *tasks = Find<QTableWidget>(window.get(), QStringLiteral("Tasks_Table"));
    QCOMPARE(tasks->rowCount(), int(m_lesson.task_conditions.size()));

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("class")));
    const QString lesson = m_dir->filePath(QStringLiteral("class/power7.lesson"));
    QProcess pack;
    pack.start(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral(LESSON_PROJECT_LESSONS "/power7"), lesson});
    QVERIFY(pack.waitForFinished(60000) && pack.exitCode() == 0);

    // Not a lesson: refused with its cause, the window as it was.
    const QString not_a_lesson = m_dir->filePath(QStringLiteral("notes.lesson"));
    QVERIFY(Write(not_a_lesson, "бележки"));
    m_questions.lesson_to_open = not_a_lesson;
    window->Open_Other_Lesson();
    QCOMPARE(m_questions.asked.size(), 1);
    QCOMPARE(m_questions.asked.first().kind, SetupQuestion::Kind::Error);
    QCOMPARE(window->Lesson().base_name, QStringLiteral("MINI"));

    // Unsaved changes are offered for saving first; Cancel keeps the lesson.
    Find<QCheckBox>(window.get(), QStringLiteral("Flag_12"))->click();
    m_questions = ScriptedQuestions();
    m_questions.answers = {SetupAnswer::Cancel};
    QVERIFY(!window->Open_Lesson(lesson));
    QCOMPARE(window->Lesson().base_name, QStringLiteral("MINI"));
    QCOMPARE(m_questions.asked.first().kind, SetupQuestion::Kind::Save_Discard_Cancel);

    m_questions.answers = {SetupAnswer::No};
    QVERIFY(window->Open_Lesson(lesson));
    QCOMPARE(window->Lesson().base_name, QStringLiteral("POWER7"));
    tasks = Find<QTableWidget>(window.get(), QStringLiteral("Tasks_Table"));
    QCOMPARE(tasks->rowCount(), int(window->Lesson().task_conditions.size()));
    QVERIFY(tasks->rowCount() != int(m_lesson.task_conditions.size()));
    QCOMPARE(Find<QTableWidget>(window.get(), QStringLiteral("Reading_Table"))->rowCount(),
             int(window->Lesson().point_titles.size()));
    QCOMPARE(window->Contents(), window->Lesson().defaults);
    const QString text = Find<QLabel>(window.get(), QStringLiteral("Lesson_Label"))->text();
    QVERIFY2(text.contains(QStringLiteral("POWER7")) && text.contains(QStringLiteral("power7.lesson")), qPrintable(text));
    QVERIFY(window->windowTitle().contains(QStringLiteral("POWER7")));

    const QString config = m_dir->filePath(QStringLiteral("class/POWER7.VFG"));
    QCOMPARE(window->File_Path(), config);
    Find<QCheckBox>(window.get(), QStringLiteral("Flag_12"))->click();
    QVERIFY(window->Save());
    Config_Contents saved;
    QString error;
    QVERIFY(From_Bytes(Read(config), &saved, &error));
    QCOMPARE(saved.Base_Name(), QStringLiteral("POWER7"));
    QCOMPARE(saved.Tasks_Kept(), qint32(window->Lesson().task_conditions.size()));
    QVERIFY(!QFile::exists(Config_Path()));

    // This lesson's file is refused in the window of the other one.
    QVERIFY(Write(Config_Path(), To_Bytes(m_lesson.defaults)));
    m_questions = ScriptedQuestions();
    m_questions.file_to_open = Config_Path();
    window->Open_Other_File();
    QVERIFY2(m_questions.asked.value(0).text.contains(QStringLiteral("„MINI“"))
                 && m_questions.asked.value(0).text.contains(QStringLiteral("„POWER7“")),
             qPrintable(m_questions.asked.value(0).text));
    QCOMPARE(window->File_Path(), config);
    QCOMPARE(window->Contents(), saved);
}

// A switch says what happens in the lesson, and its tooltip what else it
// does; a flag that closes information sections names them as the lesson's
// menu does; flag numbers, and the flags without effect, are under "Разширени".
void TestSetupWindow::switches_name_what_they_close_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<QString>("tip_says"); // a part of the tooltip that matters
    QTest::newRow("9, one section") << 9 << "Разделът „Допълнителен материал“ е достъпен" << false << "";
    QTest::newRow("19, the ribbon and two sections")
        << 19 << "Лентата на напредъка и разделите „Държавни образователни изисквания“ и „Цел на урока“" << false
        << "Изключено скрива и лентата на напредъка";
    QTest::newRow("21, section 7 as the lesson's menu writes it")
        << 21 << "Разделите „Цел на урока“ и „Вътрешно предметни връзки“" << false << "";
    QTest::newRow("13, the gauge also closes the tasks menu")
        << 13 << "Оставащото време на точката се вижда (лентата вдясно)" << false
        << "докато тече времето на точка, менюто „Задачи/Речник“ е затворено";
    QTest::newRow("4, the dictionary") << 4 << "Речникът е достъпен" << false << "";
    QTest::newRow("11, saving answers") << 11 << "Учениците записват отговорите си" << false << "";
    QTest::newRow("29, the task's time") << 29 << "Времето на задача не се подновява" << false << "";
    QTest::newRow("30, the student's name") << 30 << "В началото ученикът въвежда име и клас" << false
                                            << "UCHENIK.TXT";
    QTest::newRow("32, a test without solutions")
        << 32 << "„Консултант“ е скрит (проверка без решения)" << false
        << "„Консултант“ показва веднага упътването и решението на автора на всяка задача";
    QTest::newRow("35, no effect") << 35 << "35" << true << "Флаг 35 във файла с настройки";
}

void TestSetupWindow::switches_name_what_they_close()
{
    QFETCH(int, flag);
    QFETCH(QString, label);
    QFETCH(bool, advanced);
    QFETCH(QString, tip_says);
    auto window = Open();
    QCheckBox *check = Find<QCheckBox>(window.get(), QStringLiteral("Flag_%1").arg(flag));
    QCOMPARE(check->text(), label);
    QVERIFY2(check->toolTip().contains(tip_says), qPrintable(check->toolTip()));
    QCOMPARE(check->isEnabled(), !advanced);
    QCOMPARE(check->parentWidget()->objectName() == QLatin1String("Advanced"), advanced);
    // Flag numbers are a matter of the file: only under "Разширени".
    QCOMPARE(check->toolTip().contains(QStringLiteral("лаг %1").arg(flag)), advanced);
}

// How the task texts are built in is a fact, not a switch: shown as such,
// and a file that says otherwise is mended (the fixture lesson is scrambled).
void TestSetupWindow::scrambled_texts_are_a_fact()
{
    Config_Contents wrong = m_lesson.defaults;
    wrong.Flag_Setting(31) = 0;
    QVERIFY(Write(Config_Path(), To_Bytes(wrong)));
    auto window = Open();
    QVERIFY(m_questions.asked.isEmpty());
    QVERIFY(!Find<QCheckBox>(window.get(), QStringLiteral("Flag_31"))->isVisibleTo(window.get()));
    QVERIFY(Find<QLabel>(window.get(), QStringLiteral("Scrambled_Fact"))->text().startsWith(
        QStringLiteral("Текстовете на задачите са вградени кодирани")));
    QVERIFY(window->Is_Modified());
    QCOMPARE(window->Contents(), m_lesson.defaults);
}

void TestSetupWindow::value_out_of_range_is_refused_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    const QString tasks = QStringLiteral("Tasks_Table");
    const QString reading = QStringLiteral("Reading_Table");
    QTest::newRow("time limit beyond 16 bits") << tasks << 0 << Limit_Column << "40000" << "задача 1";
    QTest::newRow("negative time limit") << tasks << 2 << Limit_Column << "-5" << "задача 3";
    QTest::newRow("hint time beyond 16 bits") << tasks << 1 << Hint_Column << "32768" << "задача 2";
    QTest::newRow("level 10") << tasks << 0 << Level_Column << "10" << "Нивото";
    QTest::newRow("factor in words") << reading << 3 << Factor_Column << "много" << "точка „3. Точка“";
    QTest::newRow("factor with a fraction") << reading << 0 << Factor_Column << "2.5" << "точка „1. Първа точка“";
    QTest::newRow("time in words it cannot read") << tasks << 0 << Limit_Column << "четири минути" << "от 0 до 9 ч 6 мин 7 с";
    QTest::newRow("time with 60 seconds") << tasks << 0 << Hint_Column << "1:60" << "задача 1";
    QTest::newRow("more tasks kept than the lesson has") << "Tasks_Kept" << -1 << -1 << "4" << "от 1 до 3";
    QTest::newRow("more tasks offered than kept") << "Tasks_Offered" << -1 << -1 << "5" << "от 0 до 3";
    QTest::newRow("version in words") << "Version" << -1 << -1 << "първа" << "Версията";
    QTest::newRow("date in the file's own form") << "Version_Date" << -1 << -1 << "20261213" << "дд.мм.гггг";
    QTest::newRow("date that is no day") << "Version_Date" << -1 << -1 << "30.02.2026" << "Датата";
}

void TestSetupWindow::value_out_of_range_is_refused()
{
    QFETCH(QString, control);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, named);
    auto window = Open();

    QString shown_before;
    QString shown_after;
    if (row >= 0) {
        QTableWidgetItem *cell = Find<QTableWidget>(window.get(), control)->item(row, column);
        shown_before = cell->text();
        cell->setText(value);
        shown_after = cell->text();
    } else {
        QLineEdit *edit = Find<QLineEdit>(window.get(), control);
        shown_before = edit->text();
        Type_Into(edit, value);
        shown_after = edit->text();
    }
    QCOMPARE(m_questions.asked.size(), 1);
    const SetupQuestion &refusal = m_questions.asked.first();
    QCOMPARE(refusal.kind, SetupQuestion::Kind::Error);
    QVERIFY2(refusal.text.contains(QStringLiteral("„%1“").arg(value)), qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(named), qPrintable(refusal.text));
    QCOMPARE(shown_after, shown_before);
    QCOMPARE(window->Contents(), m_lesson.defaults);
    QVERIFY(!window->Is_Modified());
}

// Allowed but harmful times are accepted with a warning on the row and in
// the status bar, never a question; a sensible time clears it.
void TestSetupWindow::times_that_break_a_task_are_marked_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");
    QTest::newRow("hint later than the limit") << Hint_Column << "500" << "упътването идва едва с решението";
    QTest::newRow("limit 0") << Limit_Column << "0" << "времето е 0";
    QTest::newRow("level 3") << Level_Column << "3" << "ниво 3 умножава времето по 1000";
    QTest::newRow("longer than the lesson") << Limit_Column << "2700" << "задачата трае 45 мин, по-дълго от урока (40 мин)";
}

void TestSetupWindow::times_that_break_a_task_are_marked()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    auto window = Open();
    QTableWidget *table = Find<QTableWidget>(window.get(), QStringLiteral("Tasks_Table"));
    QTableWidgetItem *real = table->item(0, Real_Time_Column);
    QVERIFY(!real->text().startsWith(QStringLiteral("⚠")));
    QVERIFY(real->toolTip().isEmpty());
    table->item(0, column)->setText(value);
    QVERIFY(m_questions.asked.isEmpty());
    QCOMPARE(Task_Value(window->Contents(), column), value.toShort());
    QVERIFY2(real->text().startsWith(QStringLiteral("⚠ ")), qPrintable(real->text()));
    QVERIFY2(real->toolTip().contains(warning), qPrintable(real->toolTip()));
    const QString status = window->statusBar()->currentMessage();
    QVERIFY2(status.startsWith(QStringLiteral("Внимание, задача 1: ")) && status.contains(warning), qPrintable(status));
    // A longer lesson or the design value again takes the warning away.
    if (column == Limit_Column && value != QLatin1String("0")) {
        Find<QSpinBox>(window.get(), QStringLiteral("Lesson_Minutes"))->setValue(45);
        QVERIFY(!real->text().startsWith(QStringLiteral("⚠")));
    } else {
        table->item(0, column)->setText(QString::number(Task_Value(m_lesson.defaults, column)));
        QVERIFY2(real->toolTip().isEmpty(), qPrintable(real->toolTip()));
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
    }
}

void TestSetupWindow::real_task_time_follows_the_level_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("real");
    QTest::newRow("level 0 as written") << "0" << "75" << "1 мин 15 с, упътване след ";
    QTest::newRow("level 1 as written") << "1" << "20" << "20 с, упътване след ";
    QTest::newRow("level 2 ten times") << "2" << "30" << "5 мин (×10), упътване след ";
    QTest::newRow("level 3 a thousand times") << "3" << "15" << "⚠ 4 ч 10 мин (×1000), упътване след ";
    QTest::newRow("level 9 a thousand times") << "9" << "1" << "⚠ 16 мин 40 с (×1000), упътване след ";
}

void TestSetupWindow::real_task_time_follows_the_level()
{
    QFETCH(QString, level);
    QFETCH(QString, limit);
    QFETCH(QString, real);
    auto window = Open();
    QTableWidget *table = Find<QTableWidget>(window.get(), QStringLiteral("Tasks_Table"));
    // A task is named by the first row of its condition, unscrambled.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Условие едно, ред 1."));
    table->item(0, Level_Column)->setText(level);
    table->item(0, Limit_Column)->setText(limit);
    QVERIFY(m_questions.asked.isEmpty());
    QVERIFY2(table->item(0, Real_Time_Column)->text().startsWith(real), qPrintable(table->item(0, Real_Time_Column)->text()));

    // A task beyond the last one kept is not used at all.
    QLineEdit *kept = Find<QLineEdit>(window.get(), QStringLiteral("Tasks_Kept"));
    Type_Into(kept, QStringLiteral("2"));
    QCOMPARE(table->item(2, Real_Time_Column)->text(), QStringLiteral("не се използва"));
    QCOMPARE(window->Contents().Tasks_Offered(), 2); // the offered tasks follow the kept ones down
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Задачите в списъка са намалени до 2."));
    // As many offered as kept is nothing to reduce.
    window->statusBar()->clearMessage();
    Type_Into(kept, QStringLiteral("2"));
    QVERIFY2(window->statusBar()->currentMessage().isEmpty(), qPrintable(window->statusBar()->currentMessage()));
}

void TestSetupWindow::reading_total_follows_the_factors()
{
    auto window = Open();
    QTableWidget *table = Find<QTableWidget>(window.get(), QStringLiteral("Reading_Table"));
    QLabel *total = Find<QLabel>(window.get(), QStringLiteral("Reading_Total"));
    QCOMPARE(table->rowCount(), 4);
    // Each point is named as the plan list names it.
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("1.1. Подточка"));
    for (int r = 0; r < 4; ++r)
        table->item(r, Factor_Column)->setText(QStringLiteral("0"));
    // Factor 0 leaves the 2 seconds every point gets.
    QVERIFY2(total->text().startsWith(QStringLiteral("Общо време за четене: 8 с от 40 мин на урока; планът се вписва")),
             qPrintable(total->text()));

    // 1000 per 100 characters: ten seconds a character.
    const qsizetype length = m_store.Text(Address::Podtochki(1)).size();
    table->item(0, Factor_Column)->setText(QStringLiteral("1000"));
    const qint64 point = length * 10 + 2;
    QCOMPARE(table->item(0, Reading_Time_Column)->text(),
             QStringLiteral("%1 мин %2 с").arg(point / 60).arg(point % 60));
    const qint64 sum = point + 6;
    QVERIFY2(total->text().startsWith(QStringLiteral("Общо време за четене: %1 мин %2 с от 40 мин").arg(sum / 60).arg(sum % 60)),
             qPrintable(total->text()));

    // The plan that does not fit says so, and by how much.
    Find<QSpinBox>(window.get(), QStringLiteral("Lesson_Minutes"))->setValue(1);
    QVERIFY2(total->text().contains(QStringLiteral("НЕ се вписва: с %1 мин %2 с повече").arg((sum - 60) / 60).arg((sum - 60) % 60)),
             qPrintable(total->text()));
    QVERIFY(m_questions.asked.isEmpty());
}

// The class's reading time against the author's: every point's factor
// grows by the same percent (the author's 12 becomes 15 for +25 %), the box
// says so, and the file saved says the same when it is opened again.
void TestSetupWindow::reading_time_sets_every_factor_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QList<int>>("factors");
    QTest::addColumn<QString>("shown");
    QTest::newRow("+25 %") << 25 << QList<int>{15, 50, 10, 0} << "+25 % време за четене";
    QTest::newRow("-20 %") << -20 << QList<int>{10, 32, 6, 0} << "\u221220 % време за четене";
    QTest::newRow("+30 %") << 30 << QList<int>{16, 52, 10, 0} << "+30 % време за четене";
    QTest::newRow("0 %, the author's") << 0 << QList<int>{12, 40, 8, 0} << "0 % време за четене";
}

void TestSetupWindow::reading_time_sets_every_factor()
{
    QFETCH(int, percent);
    QFETCH(QList<int>, factors);
    QFETCH(QString, shown);
    const SetupLesson lesson = Lesson_With_Factors({12, 40, 8, 0});
    SetupWindow window(lesson, m_questions, m_dir->path());
    QSpinBox *box = Find<QSpinBox>(&window, QStringLiteral("Reading_Speed"));
    QCOMPARE(box->text(), QStringLiteral("0 % време за четене"));
    if (percent == 0)
        box->setValue(5); // a change, then back to the author's
    box->setValue(percent);
    QCOMPARE(box->text(), shown);
    QVERIFY(window.Is_Modified());
    QTableWidget *table = Find<QTableWidget>(&window, QStringLiteral("Reading_Table"));
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(int(window.Contents().Reading_Factor(r + 1)), factors.at(r));
        QCOMPARE(table->item(r, Factor_Column)->text(), QString::number(factors.at(r)));
    }
    QVERIFY(window.Save());

    SetupWindow again(lesson, m_questions, m_dir->path());
    QCOMPARE(Find<QSpinBox>(&again, QStringLiteral("Reading_Speed"))->text(), shown);
    QCOMPARE(again.Contents(), window.Contents());
    QVERIFY(!again.Is_Modified());
    QVERIFY(m_questions.asked.isEmpty());
}

// Opened, the box shows what the file's factors are against the author's,
// and showing it changes none of them: a file saved after another change
// keeps its factors byte for byte, whatever they are.
void TestSetupWindow::reading_time_shown_from_the_file_data()
{
    QTest::addColumn<QList<int>>("factors");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("note");
    QTest::newRow("the author's") << QList<int>{12, 40, 8, 0} << "0 % време за четене" << false;
    QTest::newRow("+25 % written by an older window") << QList<int>{15, 50, 10, 0} << "+25 % време за четене" << false;
    QTest::newRow("+100 %, the most") << QList<int>{24, 80, 16, 0} << "+100 % време за четене" << false;
    QTest::newRow("factors -8 % and -7 % both give") << QList<int>{11, 37, 7, 0} << "\u22128 % време за четене" << false;
    QTest::newRow("the first point typed by hand") << QList<int>{13, 40, 8, 0} << "различно по точки" << true;
    QTest::newRow("factors +7 % and +8 % both give") << QList<int>{13, 43, 9, 0} << "+8 % време за четене" << false;
    QTest::newRow("a factor typed by hand") << QList<int>{12, 45, 8, 0} << "различно по точки" << true;
    QTest::newRow("a point the author gave 0") << QList<int>{12, 40, 8, 5} << "различно по точки" << true;
    QTest::newRow("beyond the box's range") << QList<int>{36, 120, 24, 0} << "различно по точки" << true;
}

void TestSetupWindow::reading_time_shown_from_the_file()
{
    QFETCH(QList<int>, factors);
    QFETCH(QString, shown);
    QFETCH(bool, note);
    const SetupLesson lesson = Lesson_With_Factors({12, 40, 8, 0});
    Config_Contents file = lesson.defaults;
    for (int r = 0; r < 4; ++r)
        file.Reading_Factor(r + 1) = qint16(factors.at(r));
    QVERIFY(Write(Config_Path(), To_Bytes(file)));

    SetupWindow window(lesson, m_questions, m_dir->path());
    QCOMPARE(Find<QSpinBox>(&window, QStringLiteral("Reading_Speed"))->text(), shown);
    QCOMPARE(!Find<QLabel>(&window, QStringLiteral("Reading_Speed_Note"))->text().isEmpty(), note);
    QVERIFY(!window.Is_Modified());
    Find<QCheckBox>(&window, QStringLiteral("Flag_12"))->click();
    QVERIFY(window.Save());
    file.Flag_Setting(12) = 0;
    QCOMPARE(Read(Config_Path()), To_Bytes(file));
}

// The lesson's length the plan is compared with: what the teacher typed
// last for this lesson, else what the lesson says of itself; never in the
// lesson's file.
// What the teacher types into the box: a sign or none, the minus as typed or
// as shown, the percent sign; what the box cannot hold changes nothing, and
// stepping down to "различно по точки" changes no factor either.
void TestSetupWindow::reading_time_typed_into_the_box_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("percent");
    QTest::newRow("+30") << "+30" << 30;
    QTest::newRow("30 %") << "30 %" << 30;
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("-20") << "-20" << -20;
    QTest::newRow("\u221220 as shown") << "\u221220" << -20;
    QTest::newRow("100, the most") << "100" << 100;
    QTest::newRow("-50, the least") << "-50" << -50;
    QTest::newRow("101, too many") << "101" << 25;
    QTest::newRow("-51, too few") << "-51" << 25;
    QTest::newRow("words") << "много" << 25;
}

void TestSetupWindow::reading_time_typed_into_the_box()
{
    QFETCH(QString, typed);
    QFETCH(int, percent);
    const SetupLesson lesson = Lesson_With_Factors({12, 40, 8, 0});
    SetupWindow window(lesson, m_questions, m_dir->path());
    QSpinBox *box = Find<QSpinBox>(&window, QStringLiteral("Reading_Speed"));
    box->setValue(25); // what a refused text leaves
    // As typed: the box's own check sees every change of its text.
    QLineEdit *edit = box->findChild<QLineEdit *>();
    edit->selectAll();
    edit->insert(typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), percent);
    QCOMPARE(window.Contents().Reading_Factor(2), qint16(40 + 40 * percent / 100)); // the author's 40
    const QString number = percent > 0 ? QStringLiteral("+%1").arg(percent)
                         : percent < 0 ? QStringLiteral("\u2212%1").arg(-percent) : QStringLiteral("0");
    QCOMPARE(box->text(), number + QStringLiteral(" % време за четене"));

    // The arrows step by five; below the least is "различно по точки",
    // which sets nothing.
    box->setValue(-50);
    box->stepBy(1);
    QCOMPARE(box->value(), -45);
    const Config_Contents stepped = window.Contents();
    box->stepBy(-2);
    QCOMPARE(box->text(), QStringLiteral("различно по точки"));
    QCOMPARE(window.Contents(), stepped);
}

void TestSetupWindow::lesson_length_is_kept_for_the_next_opening()
{
    SetupLesson lesson = m_lesson;
    lesson.lesson_minutes = 80;
    auto minutes = [](SetupWindow &window) { return Find<QSpinBox>(&window, QStringLiteral("Lesson_Minutes"))->value(); };
    {
        SetupWindow window(lesson, m_questions, m_dir->path());
        QCOMPARE(minutes(window), 80);
        QVERIFY(Find<QSpinBox>(&window, QStringLiteral("Lesson_Minutes"))->toolTip().contains(
            QStringLiteral("„Продължителност на урока“")));
        Find<QSpinBox>(&window, QStringLiteral("Lesson_Minutes"))->setValue(55);
        QVERIFY(!window.Is_Modified());
    }
    SetupWindow again(lesson, m_questions, m_dir->path());
    QCOMPARE(minutes(again), 55);
    QVERIFY(Find<QSpinBox>(&again, QStringLiteral("Lesson_Minutes"))->toolTip().contains(QStringLiteral("последния път")));
    QVERIFY2(Find<QLabel>(&again, QStringLiteral("Reading_Total"))->text().contains(QStringLiteral("от 55 мин на урока")),
             qPrintable(Find<QLabel>(&again, QStringLiteral("Reading_Total"))->text()));
    QVERIFY(!QFile::exists(Config_Path()));

    // Another lesson keeps its own.
    SetupLesson other = lesson;
    other.base_name = QStringLiteral("OHM8");
    SetupWindow other_window(other, m_questions, m_dir->path());
    QCOMPARE(minutes(other_window), 80);
    other.base_name = QStringLiteral("POWER7");
    other.lesson_minutes = 0;
    SetupWindow unstated(other, m_questions, m_dir->path());
    QCOMPARE(minutes(unstated), 40);
}

void TestSetupWindow::lesson_length_as_the_lesson_states_it_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::newRow("minutes, then periods") << "ПРОДЪЛЖИТЕЛНОСТ\n\n80 минути (два учебни часа). Урок за обобщение" << 80;
    QTest::newRow("short for minutes") << "45 мин" << 45;
    QTest::newRow("periods in words") << "Два учебни часа; точки 1–3 – 7 минути" << 80;
    QTest::newRow("one period in figures") << "1 учебен час" << 40;
    QTest::newRow("a class's grade is no length") << "Урок за 7 клас, 40 минути" << 40;
    QTest::newRow("minutes in Latin letters") << "точки 1–3 (3 min 35 s четене)" << 0;
    QTest::newRow("no length") << "около час" << 0;
    QTest::newRow("a school day") << "600 минути" << 600;
    QTest::newRow("a minute") << "1 мин" << 1;
    QTest::newRow("longer than a school day") << "2015 минути" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSetupWindow::lesson_length_as_the_lesson_states_it()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(Stated_Lesson_Minutes(text), minutes);
}

// The version page shows the caption the lesson will have, by the lesson's
// own rule: the version and the date as the lesson writes them.
void TestSetupWindow::version_shows_the_lesson_caption_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("caption_end");
    QTest::newRow("1.00") << "1.00" << "13.12.2026" << "  Версия  1 от  20261213";
    QTest::newRow("0.96") << "0.96" << "01.09.2026" << "  Версия  .96 от  20260901";
    QTest::newRow("1,5 and no date") << "1,5" << "" << "  Версия  1.5 от  0";
}

void TestSetupWindow::version_shows_the_lesson_caption()
{
    QFETCH(QString, version);
    QFETCH(QString, date);
    QFETCH(QString, caption_end);
    auto window = Open();
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Version")), version);
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Version_Date")), date);
    QVERIFY(m_questions.asked.isEmpty());
    QLabel *shown = Find<QLabel>(window.get(), QStringLiteral("Version_Shown"));
    QCOMPARE(shown->text(),
             QStringLiteral("Заглавието на урока ще бъде:\nЕлектронен урок по физика %1%2").arg(m_lesson.title, caption_end));
    QCOMPARE(shown->textFormat(), Qt::PlainText);
}

// Several cells of a column selected: the value typed into one is set in
// all; a refused value is refused once and set nowhere.
void TestSetupWindow::one_value_for_the_selected_cells()
{
    auto window = Open();
    QTableWidget *table = Find<QTableWidget>(window.get(), QStringLiteral("Tasks_Table"));
    table->setRangeSelected(QTableWidgetSelectionRange(0, Limit_Column, 2, Limit_Column), true);
    table->item(1, Hint_Column)->setSelected(true); // another column is left alone
    table->item(0, Limit_Column)->setText(QStringLiteral("много"));
    QCOMPARE(m_questions.asked.size(), 1);
    QCOMPARE(window->Contents(), m_lesson.defaults);
    table->item(0, Limit_Column)->setText(QStringLiteral("3 мин"));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(window->Contents().Task_Limit_Seconds(r + 1), qint16(180));
        QCOMPARE(table->item(r, Limit_Column)->text(), QStringLiteral("3:00"));
    }
    QCOMPARE(window->Contents().Task_Hint_Seconds(2), m_lesson.defaults.Task_Hint_Seconds(2));
    QCOMPARE(m_questions.asked.size(), 1);

    QTableWidget *reading = Find<QTableWidget>(window.get(), QStringLiteral("Reading_Table"));
    reading->setRangeSelected(QTableWidgetSelectionRange(1, Factor_Column, 3, Factor_Column), true);
    reading->item(3, Factor_Column)->setText(QStringLiteral("7"));
    for (int r = 1; r < 4; ++r)
        QCOMPARE(window->Contents().Reading_Factor(r + 1), qint16(7));
    QCOMPARE(window->Contents().Reading_Factor(1), m_lesson.defaults.Reading_Factor(1));
}

void TestSetupWindow::closing_with_changes_asks_data()
{
    QTest::addColumn<SetupAnswer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("save") << SetupAnswer::Yes << true << true;
    QTest::newRow("discard") << SetupAnswer::No << true << false;
    QTest::newRow("cancel") << SetupAnswer::Cancel << false << false;
}

void TestSetupWindow::closing_with_changes_asks()
{
    QFETCH(SetupAnswer, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    auto window = Open();
    window->show();
    QVERIFY(window->close()); // nothing changed: closes without a question
    QVERIFY(m_questions.asked.isEmpty());

    window->show();
    Find<QCheckBox>(window.get(), QStringLiteral("Flag_12"))->click();
    m_questions.answers = {answer};
    QCOMPARE(window->close(), closed);
    QCOMPARE(m_questions.asked.size(), 1);
    QCOMPARE(m_questions.asked.first().kind, SetupQuestion::Kind::Save_Discard_Cancel);
    QCOMPARE(QFile::exists(Config_Path()), written);
    if (written)
        QCOMPARE(Read(Config_Path()).at(22), '\0'); // flag 12 is a(11), bytes 22 and 23
}

void TestSetupWindow::without_display_the_commands_remain()
{
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")})
        env.remove(name);
    setup.setProcessEnvironment(env);
    setup.setWorkingDirectory(m_dir->path());
    setup.start(QStringLiteral(LESSON_SETUP_PROGRAM), QStringList());
    QVERIFY(setup.waitForFinished(30000));
    QCOMPARE(setup.exitCode(), 2);
    QVERIFY(QString::fromUtf8(setup.readAllStandardError()).contains(QStringLiteral("lesson-setup --help")));
}

// The lesson's own file is never written through a link (it could lead out
// of the lesson folder); a file the teacher chose is written where it leads.
void TestSetupWindow::links_followed_only_for_a_chosen_file()
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target.VFG"));
    QVERIFY(Write(target, To_Bytes(m_lesson.defaults)));
    QVERIFY(QFile::link(target, Config_Path()));
    auto window = Open();
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Tasks_Offered")), QStringLiteral("1"));
    m_questions.asked.clear();
    QVERIFY(!window->Save());
    QCOMPARE(Read(target), To_Bytes(m_lesson.defaults));
    QVERIFY(QFileInfo(Config_Path()).isSymLink());

    const QString chosen = m_dir->filePath(QStringLiteral("chosen.VFG"));
    QVERIFY(QFile::link(target, chosen));
    m_questions.file_to_open = chosen;
    m_questions.answers = {SetupAnswer::No}; // leave the unsaved change
    window->Open_Other_File();
    QCOMPARE(window->File_Path(), chosen);
    Type_Into(Find<QLineEdit>(window.get(), QStringLiteral("Tasks_Offered")), QStringLiteral("1"));
    m_questions.answers = {SetupAnswer::Yes}; // yes, a file the lesson does not read
    QVERIFY(window->Save());
    QVERIFY(Read(target) != To_Bytes(m_lesson.defaults));
}


// "Събиране на отговорите" gathers this lesson's answers, with its tasks as
// columns, from the folder the teacher picks, and writes the table there.
void TestSetupWindow::collecting_answers_from_the_menu()
{
    const QString klas = m_dir->filePath(QStringLiteral("klas"));
    for (const char *pc : {"pc1", "pc2"})
        QVERIFY(QDir().mkpath(QDir(klas).filePath(QLatin1String(pc))));
    QVERIFY(Write(QDir(klas).filePath(QStringLiteral("pc1/MINI_02.TXT")), "2 A"));
    QVERIFY(Write(QDir(klas).filePath(QStringLiteral("pc2/OHM8_02.TXT")), "3 A"));
    auto window = Open();
    m_questions.folder_to_collect = klas;
    window->findChild<QAction *>(QStringLiteral("mnu_Collect"))->trigger();
    QCOMPARE(m_questions.asked.size(), 1);
    const QString message = m_questions.asked.first().text;
    QVERIFY2(message.startsWith(QStringLiteral("Отговорите на 1 ученици са събрани")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("pc2: папката е от друг урок (OHM8, а не MINI)")), qPrintable(message));
    const QByteArray csv = Read(QDir(klas).filePath(QStringLiteral("отговори-MINI.csv")));
    const int tasks = int(m_lesson.task_conditions.size());
    QCOMPARE(csv.left(csv.indexOf("\r\n")).count(";"), 2 + 2 * tasks); // every task of the lesson a column
    QVERIFY(csv.contains("\"pc1\";\"\";\"pc1\";\"\";\"\";\"2 A\""));
    QVERIFY(QFileInfo::exists(QDir(klas).filePath(QStringLiteral("отговори-MINI.html"))));
    QVERIFY(!window->Is_Modified());
}

// Every dialog the window opens speaks Bulgarian: Qt's words from its
// translation, the file list's sizes, types and dates in the teacher's words.
// Apart from the names of files and folders, no word in Latin letters is left.
void TestSetupWindow::dialogs_speak_bulgarian_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("open a configuration file") << "open";
    QTest::newRow("save as") << "save";
    QTest::newRow("open a lesson") << "lesson";
    QTest::newRow("the class's folder") << "collect";
}

void TestSetupWindow::dialogs_speak_bulgarian()
{
    QFETCH(QString, dialog);
    if (!Install_Qt_Bulgarian_Texts())
        QSKIP("Qt's Bulgarian translation (qtbase_bg.qm) is not installed here");
    QVERIFY(Write(Config_Path(), To_Bytes(m_lesson.defaults)));
    QVERIFY(Write(m_dir->filePath(QStringLiteral("power7.lesson")), QByteArray(Config_File_Size, 'x')));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("klas")));

    QStringList seen;
    bool listed = false;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto *tree = box->findChild<QTreeView *>(QStringLiteral("treeView"));
        QAbstractItemModel *model = tree ? tree->model() : nullptr;
        // The file list fills in the background.
        if (!model || (model->rowCount(tree->rootIndex()) == 0 && poll.property("waited").toInt() < 60)) {
            poll.setProperty("waited", poll.property("waited").toInt() + 1);
            return;
        }
        listed = model->rowCount(tree->rootIndex()) > 0;
        seen << box->windowTitle();
        for (QLabel *label : box->findChildren<QLabel *>())
            seen << label->text();
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            seen << button->text() << button->toolTip();
        for (QComboBox *combo : box->findChildren<QComboBox *>())
            for (int i = 0; i < combo->count(); ++i)
                seen << combo->itemText(i);
        QStringList header;
        for (int c = 0; c < model->columnCount(tree->rootIndex()); ++c)
            if (!tree->isColumnHidden(c))
                header << model->headerData(c, Qt::Horizontal).toString();
        seen << header.join(QLatin1Char('|'));
        for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(tree->rootIndex()); ++c)
                if (!tree->isColumnHidden(c))
                    row << model->index(r, c, tree->rootIndex()).data().toString();
            seen << row.join(QLatin1Char('|'));
        }
        poll.stop();
        box->reject();
    });
    poll.start();
    SystemSetupQuestions questions;
    if (dialog == QLatin1String("open"))
        QVERIFY(questions.File_To_Open(m_dir->path()).isEmpty());
    else if (dialog == QLatin1String("save"))
        QVERIFY(questions.File_To_Save(m_dir->path(), QStringLiteral("MINI.VFG")).isEmpty());
    else if (dialog == QLatin1String("lesson"))
        QVERIFY(questions.Lesson_To_Open(m_dir->path()).isEmpty());
    else
        QVERIFY(questions.Folder_To_Collect(m_dir->path()).isEmpty());
    QVERIFY(listed);

    const QString all = seen.join(QLatin1Char('\n'));
    // Each file by its name, size, type and the day and time it was written.
    if (dialog != QLatin1String("collect")) {
        const bool lesson = dialog == QLatin1String("lesson");
        const QString file = m_dir->filePath(lesson ? QStringLiteral("power7.lesson") : QStringLiteral("MINI.VFG"));
        const QString row = QStringLiteral("%1|600 байта|%2|%3")
                                .arg(QFileInfo(file).fileName(),
                                     lesson ? QStringLiteral("Урок") : QStringLiteral("Файл с настройки"),
                                     QFileInfo(file).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        QVERIFY2(seen.contains(row), qPrintable(row + QStringLiteral("\nnot in:\n") + all));
    }
    // A folder has no size, and its type is a word too.
    QVERIFY2(std::any_of(seen.begin(), seen.end(),
                         [](const QString &line) { return line.startsWith(QStringLiteral("klas||Папка|")); }),
             qPrintable(all));
    // Names of files and folders are what they are.
    QString words = all;
    QStringList names = m_dir->path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names << QDir::home().dirName() << QStringLiteral("MINI.VFG") << QStringLiteral("power7.lesson")
          << QStringLiteral("*.VFG") << QStringLiteral("*.vfg") << QStringLiteral("*.lesson") << QStringLiteral("klas")
          << QStringLiteral("settings");
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : names)
        words.remove(name);
    const QRegularExpressionMatch latin = QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).match(words);
    QVERIFY2(!latin.hasMatch(), qPrintable(QStringLiteral("„%1“ in:\n%2").arg(latin.captured(), all)));
}

QTEST_MAIN(TestSetupWindow)
// A lesson file comes from anywhere: a condition in markup is shown, in
// its tooltip, as the text it is, and the path as a path.
void TestSetupWindow::a_lesson_text_is_shown_as_text()
{
    SetupLesson lesson = m_lesson;
    const QString condition = QStringLiteral("<img src=\"/etc/secret.png\"><h1>Урокът е наред</h1> & <b>готово</b>");
    lesson.task_conditions[0] = condition;
    SetupWindow window(lesson, m_questions, m_dir->path());
    QTableWidget *tasks = Find<QTableWidget>(&window, QStringLiteral("Tasks_Table"));
    QTextDocument shown;
    shown.setHtml(tasks->item(0, 1)->toolTip());
    QCOMPARE(shown.toPlainText(), condition);
    QCOMPARE(Find<QLabel>(&window, QStringLiteral("File_Label"))->textFormat(), Qt::PlainText);
}

#include "test_setup_window.moc"
