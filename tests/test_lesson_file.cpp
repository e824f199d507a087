// A lesson opened from a file packed by lesson-pack: what the player and
// lesson-pack --check refuse, and a packed fixture lesson shown, worked and
// saved under its own base name.
#include "file_helpers.h"
#include "main_window_controls.h"
#include "window_controls.h"
#include "window_fixture.h"

#include "app/program.h"
#include "widgets/seams.h"
#include "lesson/config_file.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_limits.h"
#include "lesson/outside_text.h"
#include "lesson/save_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QRegularExpression>
#include <QMessageBox>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// The fixture lesson packed by the packer itself, as a teacher receives it.
QByteArray Packed_Mini(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("mini-packed.lesson"));
    QProcess pack;
    pack.start(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral(LESSON_FIXTURES "/mini"), path});
    if (!pack.waitForFinished(30000) || pack.exitCode() != 0)
        qFatal("the fixture lesson does not pack: %s", pack.readAllStandardError().constData());
    return Read(path);
}

ContentStore Mini_Store()
{
    ContentStore store;
    LessonError error;
    if (!Build_Lesson_Store(QStringLiteral(LESSON_FIXTURES "/mini"), &store, &error))
        qFatal("fixture lesson does not build: %s", qPrintable(error.Text()));
    return store;
}

QByteArray Big_Endian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

// An address as the pack writes it: UTF-16, big-endian.
QByteArray Utf16(const char *key)
{
    const QString text = QString::fromLatin1(key);
    QByteArray bytes(text.size() * 2, '\0');
    qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

struct Run_Result
{
    int code = -1;
    QString out;
    QString err;
};

Run_Result Run(const QString &program, const QStringList &args,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), const QString &folder = QString())
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, args);
    Run_Result result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("(did not end)");
        return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The environment of a student's fresh account: its own home and documents,
// offscreen, and the player ending once its main window is drawn.
QProcessEnvironment Fresh_User(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LESSON_PLAYER_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    return env;
}

enum class Place { Regular, Missing, Folder, Fifo, Sparse_Over_Limit, Directory_Of_20_Million_Entries };

// What a student sees at the start of `lesson_file`, started as the menu
// starts the player (its own lesson folder in the documents of `home`): the
// caption, whether the plan is open, and the texts of the boxes that came up.
struct Menu_Start
{
    QString caption;
    bool plan_open = false;
    QStringList boxes;
};

Menu_Start Start_As_From_The_Menu(const QString &lesson_file, const QString &home,
                                  Lesson_Folder_Choice folder = Lesson_Folder_Choice::User)
{
    Menu_Start seen;
    ContentStore store;
    if (!Open_Lesson_File(lesson_file, &store))
        qFatal("the lesson file does not open");
    const QByteArray old_home = qgetenv("HOME");
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    const QString old_folder = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    // A box would wait for the student: it is read and closed.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&seen] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            if (auto *message = qobject_cast<QMessageBox *>(box))
                seen.boxes << message->text();
            box->close();
        }
    });
    boxes.start(50);
    const int code = Run_Lesson_Player(
        *qobject_cast<QApplication *>(QCoreApplication::instance()),
        [&seen](QWidget &window) {
            seen.caption = window.windowTitle();
            seen.plan_open = Plan_List(&window)->isEnabled();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        folder, &store, lesson_file);
    QDir::setCurrent(old_folder);
    qputenv("HOME", old_home);
    qputenv("XDG_CONFIG_HOME", old_config);
    if (code != 0)
        qFatal("the player ended with %d", code);
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Lesson_File_Fault)

class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void refusal_box_speaks_bulgarian();
    void outside_text_is_quoted_data();
    void outside_text_is_quoted();
    void refused_data();
    void refused();
    void lesson_at_the_limits_opens();
    void lesson_at_every_bound_starts_at_once();
    void packed_lesson_opens_and_saves_under_its_base_name();
    void file_replaced_while_the_lesson_is_open_data();
    void file_replaced_while_the_lesson_is_open();
    void player_starts_from_the_file_data();
    void player_starts_from_the_file();
    void teacher_file_beside_the_lesson_reaches_every_student();
    void without_a_teacher_file_the_menu_start_opens_everything();
    void preview_opens_everything_and_writes_nothing();
    void lesson_pack_previews_a_folder();
    void missing_configuration_is_explained_on_standard_error();
    void check_summarises_the_lesson();
    void command_line_names_one_lesson_data();
    void command_line_names_one_lesson();
    void folder_given_for_a_lesson_file_data();
    void folder_given_for_a_lesson_file();
};

// A lesson file refused at start-up is shown in a box before the lesson has
// started (first here, before any test starts a lesson): its button is in
// Bulgarian all the same.
void TestLessonFile::refusal_box_speaks_bulgarian()
{
    QString button;
    QTimer::singleShot(0, [&button] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            button = box->buttons().value(0)->text();
            box->close();
        }
    });
    Show_Stop_Message(QStringLiteral("Електронен урок"), QStringLiteral("отказан"));
    QCOMPARE(button, QStringLiteral("Добре"));
}

void TestLessonFile::outside_text_is_quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("quoted");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("plain Bulgarian") << QStringLiteral("Закон на Ом") << 120 << QStringLiteral("Закон на Ом");
    QTest::newRow("line feed") << QStringLiteral("OHM8\n") << 120 << QStringLiteral("OHM8\\n");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << 120 << QStringLiteral("a\\rb");
    QTest::newRow("tab") << QStringLiteral("a\tb") << 120 << QStringLiteral("a\\tb");
    QTest::newRow("escape") << QStringLiteral("\x1b[2J") << 120 << QStringLiteral("\\u{001B}[2J");
    QTest::newRow("NUL") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << 120 << QStringLiteral("a\\u{0000}b");
    QTest::newRow("DEL") << QStringLiteral("a\x7f") << 120 << QStringLiteral("a\\u{007F}");
    QTest::newRow("C1 control") << QStringLiteral("a\u0085") << 120 << QStringLiteral("a\\u{0085}");
    QTest::newRow("right-to-left override") << QStringLiteral("\u202Etxt") << 120 << QStringLiteral("\\u{202E}txt");
    QTest::newRow("left-to-right embedding") << QStringLiteral("\u202Atxt") << 120 << QStringLiteral("\\u{202A}txt");
    QTest::newRow("first strong isolate") << QStringLiteral("\u2068x\u2069") << 120 << QStringLiteral("\\u{2068}x\\u{2069}");
    QTest::newRow("left-to-right isolate") << QStringLiteral("\u2066x") << 120 << QStringLiteral("\\u{2066}x");
    QTest::newRow("right-to-left mark") << QStringLiteral("x\u200F") << 120 << QStringLiteral("x\\u{200F}");
    QTest::newRow("Arabic letter mark") << QStringLiteral("x\u061C") << 120 << QStringLiteral("x\\u{061C}");
    QTest::newRow("zero width joiner kept") << QStringLiteral("x\u200Dy") << 120 << QStringLiteral("x\u200Dy");
    QTest::newRow("emoji kept whole") << emoji << 120 << emoji;
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << 120 << QStringLiteral("\\u{D83D}");
    QTest::newRow("at the limit") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
    QTest::newRow("one over the limit") << QStringLiteral("abcd") << 3 << QStringLiteral("abc…");
    QTest::newRow("limit after an emoji") << (emoji + emoji) << 1 << (emoji + QStringLiteral("…"));
}

// A message quotes a bounded line of an outside text, every control shown as its code.
void TestLessonFile::outside_text_is_quoted()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, quoted);
    QCOMPARE(Quoted_Outside_Text(text, limit), quoted);
}

void TestLessonFile::refused_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lesson_File_Fault>("fault");
    QTest::addColumn<QString>("reason");

    QTemporaryDir dir;
    const QByteArray good = Packed_Mini(dir.path());
    auto with = [](ContentStore store, auto change) {
        change(store);
        return store.Pack();
    };
    const ContentStore mini = Mini_Store();

    QTest::newRow("not found") << Place::Missing << QByteArray() << Lesson_File_Fault::Missing << QStringLiteral("няма такъв файл");
    QTest::newRow("a folder") << Place::Folder << QByteArray() << Lesson_File_Fault::Not_Regular << QStringLiteral("не е обикновен файл");
    QTest::newRow("a FIFO") << Place::Fifo << QByteArray() << Lesson_File_Fault::Not_Regular << QStringLiteral("не е обикновен файл");
    QTest::newRow("over the size limit") << Place::Sparse_Over_Limit << QByteArray() << Lesson_File_Fault::Too_Large
                                         << QStringLiteral("по-голям от %1 байта").arg(Max_Lesson_File_Bytes);
    QTest::newRow("empty") << Place::Regular << QByteArray() << Lesson_File_Fault::Not_A_Lesson << QStringLiteral("не е файл с урок");
    QTest::newRow("wrong magic") << Place::Regular << QByteArray("PK\x03\x04" + good.mid(4)) << Lesson_File_Fault::Not_A_Lesson
                                 << QStringLiteral("не е файл с урок");
    QTest::newRow("newer format") << Place::Regular << QByteArray(good.left(4) + Big_Endian(3) + good.mid(8))
                                  << Lesson_File_Fault::Newer_Version << QStringLiteral("по-нова версия на програмата (формат 3");
    QTest::newRow("older format") << Place::Regular << QByteArray(good.left(4) + Big_Endian(1) + good.mid(8))
                                  << Lesson_File_Fault::Older_Version << QStringLiteral("Пакетирайте го отново с lesson-pack");
    QTest::newRow("format 0") << Place::Regular << QByteArray(good.left(4) + Big_Endian(0) + good.mid(8))
                              << Lesson_File_Fault::Damaged << QStringLiteral("непълен");
    QTest::newRow("cut short") << Place::Regular << good.left(good.size() - 1) << Lesson_File_Fault::Damaged
                               << QStringLiteral("непълен");
    QTest::newRow("list count beyond the end") << Place::Regular << QByteArray(good.left(8) + Big_Endian(0x7FFFFFFF) + good.mid(12))
                                               << Lesson_File_Fault::Damaged << QStringLiteral("непълен");
    QTest::newRow("key length beyond the end") << Place::Regular << QByteArray(good.left(12) + Big_Endian(0x7FFFFFF0) + good.mid(16))
                                               << Lesson_File_Fault::Damaged << QStringLiteral("непълен");
    QTest::newRow("bytes after the end") << Place::Regular << QByteArray(good + "x") << Lesson_File_Fault::Damaged
                                         << QStringLiteral("непълен");
    QTest::newRow("51 plan points")
        << Place::Regular << with(mini, [](ContentStore &s) {
               for (int k = s.List(Address::Plan_Vedo).Count(); k <= 51; ++k)
                   s.List(Address::Plan_Vedo).Append(QStringLiteral("%1 точка").arg(k, 3, 10, QLatin1Char('0')));
           })
        << Lesson_File_Fault::Damaged << QStringLiteral("повече от 50 точки");
    QTest::newRow("100 tasks") << Place::Regular << with(mini, [](ContentStore &s) {
        for (int k = s.List(Address::Uslowie_L_0).Count(); k <= 100; ++k)
            s.List(Address::Uslowie_L_0).Append(QStringLiteral("%1 ").arg(k));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("повече от 99 задачи");
    QTest::newRow("base name with a path") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("../../x"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("„../../x“ не е име на файл");
    QTest::newRow("base name of 16 characters") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("ABCDEFGHIJKLMNOP"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("не е име на файл");
    QTest::newRow("no topic") << Place::Regular << with(mini, [](ContentStore &s) {
        s.Set_List(Address::Plan_Vedo, RowList());
    }) << Lesson_File_Fault::Damaged << QStringLiteral("няма тема");
    QTest::newRow("empty base name") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QString());
    }) << Lesson_File_Fault::Damaged << QStringLiteral("не е име на файл");
    // What a hostile file may hold that the packer never writes.
    QTest::newRow("base name ending in a line feed") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("OHM8\n"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("„OHM8\\n“ не е име на файл");
    QTest::newRow("base name with terminal escapes") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("\x1b[2J\x1b[32mУрокът е наред"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("„\\u{001B}[2J\\u{001B}[32mУрокът е наред“ не е име на файл");
    QTest::newRow("base name with a NUL") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("OHM8") + QChar(0) + QStringLiteral("x"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("„OHM8\\u{0000}x“ не е име на файл");
    QTest::newRow("base name with a right-to-left override") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("\u202Enosal.exe"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("„\\u{202E}nosal.exe“ не е име на файл");
    QTest::newRow("base name of 60 000 characters") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Spi_GR_2).Set_Row(0, QString(60000, u'A'));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("„%1…“ не е име на файл").arg(QString(Max_Quoted_Length, u'A'));
    QTest::newRow("an address the player does not read") << Place::Regular << with(mini, [](ContentStore &s) {
        s.Set_Text(Address::Glos(Max_Terms + 1), QStringLiteral("скрит текст"));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("непознат запис „Glos(501)“");
    // The packer writes "Glos(49)"; the same text under "Glos(049)" is read by no address.
    QTest::newRow("an address spelled with a leading zero") << Place::Regular << [&] {
        QByteArray packed = with(mini, [](ContentStore &s) { s.Set_Text(Address::Glos(499), QStringLiteral("скрит")); });
        return packed.replace(Utf16("Glos(499)"), Utf16("Glos(049)"));
    }() << Lesson_File_Fault::Damaged << QStringLiteral("непознат запис „Glos(049)“");
    QTest::newRow("an address without its element") << Place::Regular << [&] {
        QByteArray packed = with(mini, [](ContentStore &s) { s.Set_Text(Address::Glos(499), QStringLiteral("скрит")); });
        return packed.replace(Utf16("Glos(499)"), Utf16("Glos_499)"));
    }() << Lesson_File_Fault::Damaged << QStringLiteral("непознат запис „Glos_499)“");
    QTest::newRow("a list one past its array") << Place::Regular << with(mini, [](ContentStore &s) {
        s.Set_List(ListAddress{{u"Spi_GR", 4, true}}, RowList());
    }) << Lesson_File_Fault::Damaged << QStringLiteral("непознат запис „Spi_GR(4)“");
    QTest::newRow("picture 100") << Place::Regular << with(mini, [](ContentStore &s) {
        s.Set_Picture(Address::Grafika_G(100), StoredPicture{QByteArray("x"), QStringLiteral("png")});
    }) << Lesson_File_Fault::Damaged << QStringLiteral("непознат запис „Grafika_G(100)“");
    QTest::newRow("a point text of 65 536 characters") << Place::Regular << with(mini, [](ContentStore &s) {
        s.Set_Text(Address::Podtochki(1), QString(Max_Text_Length + 1, u'а'));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("текстът Podtochki(1) има 65536 знака (най-много 65535)");
    QTest::newRow("a task of 65 536 characters") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Uslowie_L(1)).Append(QString(Max_Text_Length, u'а'));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("списъкът Uslowie_L(1) има");
    QTest::newRow("a topic of 251 characters") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Plan_Vedo).Set_Row(0, QString(Max_Title_Length + 1, u'Т'));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("темата има 251 знака (най-много 250)");
    QTest::newRow("a plan row of 251 characters") << Place::Regular << with(mini, [](ContentStore &s) {
        s.List(Address::Plan_Vedo).Set_Row(1, QStringLiteral("001 ") + QString(Max_Title_Length - 3, u'Т'));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("ред 1 на плана има 251 знака");
    QTest::newRow("501 terms") << Place::Regular << with(mini, [](ContentStore &s) {
        for (int k = s.List(Address::glos_All_0).Count(); k <= Max_Terms + 1; ++k)
            s.List(Address::glos_All_0).Append(QStringLiteral("т%1").arg(k));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("повече от 500 термина");
    QTest::newRow("a directory of 2049 entries") << Place::Regular << with(mini, [](ContentStore &s) {
        for (int k = 0; k < Max_Directory_Entries; ++k)
            s.Set_Text(Address::Glos(1000 + k), QString());
    }) << Lesson_File_Fault::Damaged << QStringLiteral("непълен");
    QTest::newRow("a directory over 1 MiB") << Place::Regular << with(mini, [](ContentStore &s) {
        for (int k = 1; k <= 9; ++k) // the lengths of 9 × 32 767 empty rows
            s.Set_List(Address::Uslowie_L(k), RowList(QStringList(RowList::Max_Rows, QString()), false));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("непълен");
    // 240 MB of empty entries took 93 s and 2.6 GB to refuse: a hole in a
    // sparse file, refused from its header.
    QTest::newRow("a directory of 20 million entries") << Place::Directory_Of_20_Million_Entries << QByteArray()
                                                       << Lesson_File_Fault::Damaged << QStringLiteral("непълен");
    QTest::newRow("a list the windows read is missing") << Place::Regular << with(ContentStore(), [](ContentStore &s) {
        s.Set_List(Address::Plan_Vedo, RowList(QStringList{QStringLiteral("Тема")}, false));
    }) << Lesson_File_Fault::Damaged << QStringLiteral("липсва списъкът Spi_GR(0)");
}

void TestLessonFile::refused()
{
    QFETCH(Place, place);
    QFETCH(QByteArray, bytes);
    QFETCH(Lesson_File_Fault, fault);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("урок.lesson"));
    switch (place) {
    case Place::Regular: QVERIFY(Write(path, bytes)); break;
    case Place::Missing: break;
    case Place::Folder: QVERIFY(QDir().mkdir(path)); break;
    case Place::Fifo: QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Place::Directory_Of_20_Million_Entries: {
        const qint64 entries = 20000000, entry_bytes = 9; // an empty key, not sorted, no rows
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray("LESN") + Big_Endian(2) + Big_Endian(quint32(4 + entries * entry_bytes + 12)) +
                           Big_Endian(quint32(entries))) == 16);
        QVERIFY(file.resize(12 + 4 + entries * entry_bytes + 12));
        break;
    }
    case Place::Sparse_Over_Limit: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(Max_Lesson_File_Bytes + 1)); // a hole, not 256 MiB on the disk
        break;
    }
    }

    // A short file is refused for what it is, not taken for one cut short under the lesson.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("е променен")));
    // Nothing of a refused file reaches the store.
    ContentStore store = Mini_Store();
    const ContentStore before = store;
    QElapsedTimer clock;
    clock.start();
    const Lesson_File_Result opened = Open_Lesson_File(path, &store);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(opened.fault, fault);
    QVERIFY2(opened.error.contains(reason), qPrintable(opened.error));
    // A message box shows every refusal: it quotes no more than a line of the file's text.
    QVERIFY2(opened.error.size() < 2 * Max_Quoted_Length + path.size(), qPrintable(opened.error));
    QVERIFY2(opened.error.contains(path), qPrintable(opened.error));
    QVERIFY(store == before);

    // The player refuses it before any window, and the packer's check alike.
    // (Started as the desktop starts it, the refusal is also shown in a box,
    // which nobody would close here.)
    QTemporaryDir home;
    const Run_Result player = Run(QStringLiteral(LESSON_PLAYER_PROGRAM), {path}, Fresh_User(home.path()), home.path());
    QCOMPARE(player.code, 3);
    QVERIFY2(player.err.contains(reason), qPrintable(player.err));
    QVERIFY2(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), "a refused lesson wrote a file");
    const Run_Result check = Run(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--check"), path});
    QCOMPARE(check.code, 3);
    QVERIFY2(check.err.contains(reason), qPrintable(check.err));
    QVERIFY(check.out.isEmpty());
}

void TestLessonFile::lesson_at_the_limits_opens()
{
    ContentStore store = Mini_Store();
    for (int k = store.List(Address::Plan_Vedo).Count(); k <= 50; ++k)
        store.List(Address::Plan_Vedo).Append(QStringLiteral("%1 точка").arg(k, 3, 10, QLatin1Char('0')));
    for (int k = store.List(Address::Uslowie_L_0).Count(); k <= 99; ++k)
        store.List(Address::Uslowie_L_0).Append(QStringLiteral("%1 ").arg(k));
    store.List(Address::Spi_GR_2).Set_Row(0, QStringLiteral("Aa0_-bcdefghijk"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limits.lesson"));
    QVERIFY(Write(path, store.Pack()));
    ContentStore opened;
    const Lesson_File_Result result = Open_Lesson_File(path, &opened);
    QVERIFY2(result, qPrintable(result.error));
    QVERIFY(opened == store);
    const Lesson_Summary summary = Summarise(opened);
    QCOMPARE(summary.points, 50);
    QCOMPARE(summary.tasks, 99);
}

// Every text the first screen shows at its bound (the topic and 50 plan rows
// of 250 characters, point texts of 65 535 characters, the first one a single
// word that breaks nowhere, the teacher's material and the authors' texts
// too) and the dictionary at its 500 terms: the player opens the file and
// draws its first screen at once. (README records the figure of a release
// build; here the bound is loose enough for a debug or sanitizer build.)
void TestLessonFile::lesson_at_every_bound_starts_at_once()
{
    ContentStore store = Mini_Store();
    RowList &plan = store.List(Address::Plan_Vedo);
    plan.Set_Row(0, QString(Max_Title_Length, u'Т'));
    QString words;
    while (words.size() < Max_Text_Length)
        words += QStringLiteral("думичка ");
    words.truncate(Max_Text_Length);
    for (int k = 1; k <= Max_Plan_Points; ++k) {
        plan.Set_Row(k, QStringLiteral("%1 ").arg(k, 3, 10, QLatin1Char('0')) + QString(Max_Title_Length - 4, u'П'));
        store.List(Address::Wremena_2).Set_Row(k, QStringLiteral("20"));
        store.List(Address::Spi_GR_3).Set_Row(k, QStringLiteral("0"));
        store.Set_Text(Address::Podtochki(k), k == 1 ? QString(Max_Text_Length, u'а') : words);
    }
    for (int k = 1; k <= 9; ++k)
        store.Set_Text(Address::Dopyln_M(k), words);
    for (int k = 1; k <= 3; ++k)
        store.Set_Text(Address::Reklama_Par(k), words);
    for (int k = store.List(Address::glos_All_0).Count(); k <= Max_Terms; ++k) {
        store.List(Address::glos_All_0).Append(QStringLiteral("термин %1").arg(k));
        store.List(Address::Spi_GR_0).Set_Row(k, QStringLiteral("0"));
        store.Set_Text(Address::Glos(k), QStringLiteral("определение"));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bounds.lesson"));
    QVERIFY(Write(path, store.Pack()));
    ContentStore opened;
    const Lesson_File_Result result = Open_Lesson_File(path, &opened);
    QVERIFY2(result, qPrintable(result.error));

    QTemporaryDir home;
    QElapsedTimer clock;
    clock.start();
    const Run_Result player =
        Run(QStringLiteral(LESSON_PLAYER_PROGRAM), {QStringLiteral("--user-folder"), path}, Fresh_User(home.path()));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(player.code == 0, qPrintable(player.err));
    qInfo("the lesson at every bound drew its first screen after %lld ms", elapsed);
    QVERIFY2(elapsed < 15000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

void TestLessonFile::packed_lesson_opens_and_saves_under_its_base_name()
{
    QTemporaryDir packed_in;
    const QString path = QDir(packed_in.path()).filePath(QStringLiteral("mini-packed.lesson"));
    Packed_Mini(packed_in.path());

    LessonFixture f;
    const ContentStore from_source = f.store;
    f.store = ContentStore();
    QVERIFY(Open_Lesson_File(path, &f.store));
    // The file stays open while the lesson runs, so the lesson is whole even
    // when the file is gone from its folder.
    QVERIFY(QFile::remove(path));
    QVERIFY(f.store == from_source);
    f.Write_Config();
    Vedo &v = f.Start();

    // The first screen: the topic and the plan of the file's lesson.
    QCOMPARE(Text_U(&v, 0)->Text(), QStringLiteral("Тема за проба"));
    QCOMPARE(Plan_List(&v)->count(), 4);
    QVERIFY(v.windowTitle().contains(QStringLiteral("Тема за проба")));

    // A task, and its answer saved under the lesson's own base name.
    Action(&v, QStringLiteral("mnu_Wyprosi"))->trigger();
    Vedo_n &n = f.Tasks();
    f.dialogs.answers = {true, true};
    List_Un(&n, 1)->Select_Row(0);
    f.dialogs.answers.clear();
    Text_Un(&n, 0)->Set_Text(QStringLiteral("I = 2 A"));
    Action(&n, QStringLiteral("mnu_ZapReshen"), 1)->trigger();
    const QStringList written = QDir(f.dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, (QStringList{QStringLiteral("MINI.VFG"), QStringLiteral("MINI_01.TXT")}));
    const QByteArray saved = Read(f.dir.filePath(QStringLiteral("MINI_01.TXT")));
    QVERIFY2(saved.endsWith("I = 2 A"), saved.constData());
    QStringEncoder cp1251("windows-1251");
    QVERIFY2(saved.startsWith(QByteArray(cp1251.encode(QStringLiteral("Условие на задачата:")))), saved.constData());
}

// A teacher copies a new version over the lesson file while a class works
// with it: what the lesson has read stays, what it has not reads empty (and
// says why on the standard error), and the program goes on. Whatever the
// copy's size: a lesson read from a changed file would show garbage.
enum class File_Change { Cut_Short, Larger_Copy, Same_Size_Copy, Same_Bytes_Again, Copy_Keeping_The_Time, Renamed, Permissions };

void TestLessonFile::file_replaced_while_the_lesson_is_open_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("read_on");
    QTest::newRow("cut short") << int(File_Change::Cut_Short) << false;
    QTest::newRow("a larger file copied over it") << int(File_Change::Larger_Copy) << false;
    QTest::newRow("a file of the same size copied over it") << int(File_Change::Same_Size_Copy) << false;
    QTest::newRow("the same bytes written again") << int(File_Change::Same_Bytes_Again) << false;
    QTest::newRow("another lesson of the same size, its time kept (cp -p)") << int(File_Change::Copy_Keeping_The_Time) << false;
    // The same file under another name, or with other permissions, is read on.
    QTest::newRow("renamed") << int(File_Change::Renamed) << true;
    QTest::newRow("permissions changed") << int(File_Change::Permissions) << true;
}

void TestLessonFile::file_replaced_while_the_lesson_is_open()
{
    QFETCH(int, change);
    QFETCH(bool, read_on);
    QTemporaryDir dir;
    const QByteArray packed = Packed_Mini(dir.path());
    const QString path = dir.filePath(QStringLiteral("mini-packed.lesson"));
    ContentStore store;
    QVERIFY(Open_Lesson_File(path, &store));
    const QString topic = store.List(Address::Plan_Vedo).Row(0);
    QVERIFY(!topic.isEmpty());
    QFile file(path);
    struct stat before;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &before), 0);
    QByteArray bytes = packed;
    switch (File_Change(change)) {
    case File_Change::Cut_Short: bytes.truncate(64); break;
    case File_Change::Larger_Copy: bytes += bytes; break;
    case File_Change::Same_Size_Copy: std::reverse(bytes.begin() + bytes.size() / 2, bytes.end()); break;
    case File_Change::Same_Bytes_Again: break;
    case File_Change::Copy_Keeping_The_Time: bytes[40] = char(bytes[40] ^ 0x20); break; // a letter of an address
    case File_Change::Renamed: QVERIFY(QFile::rename(path, path + QStringLiteral(".old"))); break;
    case File_Change::Permissions: QVERIFY(file.setPermissions(QFileDevice::ReadOwner)); break;
    }
    if (File_Change(change) != File_Change::Renamed && File_Change(change) != File_Change::Permissions) {
        // Written into the same file, as cp does.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (File_Change(change) == File_Change::Copy_Keeping_The_Time) { // to the nanosecond, as cp -p
            const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        }
    }

    if (!read_on)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("е променен, докато урокът е отворен")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("е променен")));
    QCOMPARE(store.Text(Address::Podtochki(1)).isEmpty(), !read_on);
    QCOMPARE(store.Text(Address::Glos(1)).isEmpty(), !read_on);
    QCOMPARE(store.List(Address::Plan_Vedo).Row(0), topic);
}

void TestLessonFile::player_starts_from_the_file_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("file name") << QStringList{QStringLiteral("--user-folder"), QStringLiteral("FILE")};
    QTest::newRow("--lesson FILE") << QStringList{QStringLiteral("--lesson"), QStringLiteral("FILE"), QStringLiteral("--user-folder")};
}

void TestLessonFile::player_starts_from_the_file()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    Packed_Mini(dir.path());
    args.replaceInStrings(QStringLiteral("FILE"), dir.filePath(QStringLiteral("mini-packed.lesson")));
    QTemporaryDir home;
    const Run_Result player = Run(QStringLiteral(LESSON_PLAYER_PROGRAM), args, Fresh_User(home.path()));
    QVERIFY2(player.code == 0, qPrintable(player.err));
    // The lesson folder is the file's lesson's, not the built-in one's; no
    // configuration is written into it.
    const QDir lessons(home.path() + QStringLiteral("/Documents/Електронен урок"));
    QCOMPARE(lessons.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("MINI")});
    QCOMPARE(QDir(lessons.filePath(QStringLiteral("MINI"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList());
}

// The teacher puts one file beside the lesson file (a shared folder): two
// students on fresh accounts, started from the menu, both get it, and both
// get the teacher's change at their next start. A file in a student's own
// lesson folder does not override it.
void TestLessonFile::teacher_file_beside_the_lesson_reaches_every_student()
{
    QTemporaryDir shared;
    Packed_Mini(shared.path());
    const QString lesson = shared.filePath(QStringLiteral("mini-packed.lesson"));
    const QString teacher_file = shared.filePath(QStringLiteral("MINI.VFG"));
    Config_Contents teacher;
    QString error;
    QVERIFY(Default_Config(Mini_Store(), &teacher, &error));
    teacher.Flag_Setting(10) = 0; // flag 10: the plan is closed
    teacher.Version_Hundredths() = 123;  // version 1.23
    QVERIFY(Save_File(teacher_file, To_Bytes(teacher)));

    QTemporaryDir first, second;
    for (const QTemporaryDir *home : {&first, &second}) {
        const Menu_Start seen = Start_As_From_The_Menu(lesson, home->path());
        QCOMPARE(seen.boxes, QStringList());
        QVERIFY2(seen.caption.contains(QStringLiteral("Версия  1.23")), qPrintable(seen.caption));
        QVERIFY(!seen.plan_open);
    }

    // The student's own folder holds a file with everything open (one an
    // earlier version wrote there, or the student's own): the teacher's wins.
    Config_Contents everything_open;
    QVERIFY(Default_Config(Mini_Store(), &everything_open, &error));
    everything_open.Version_Hundredths() = 999;
    const QString own = first.filePath(QStringLiteral("Documents/Електронен урок/MINI/MINI.VFG"));
    QVERIFY(Save_File(own, To_Bytes(everything_open)));

    teacher.Flag_Setting(10) = 1;
    teacher.Version_Hundredths() = 250;
    QVERIFY(Save_File(teacher_file, To_Bytes(teacher)));
    for (const QTemporaryDir *home : {&first, &second}) {
        const Menu_Start seen = Start_As_From_The_Menu(lesson, home->path());
        QVERIFY2(seen.caption.contains(QStringLiteral("Версия  2.5 ")), qPrintable(seen.caption));
        QVERIFY(seen.plan_open);
    }
    QCOMPARE(QDir(second.filePath(QStringLiteral("Documents/Електронен урок/MINI"))).entryList(QDir::Files), QStringList());

    // A damaged teacher's file is the teacher's to mend: it is reported, and
    // the student's own file does not stand in for it.
    QVERIFY(Write(teacher_file, QByteArray(599, '\0')));
    const Menu_Start damaged = Start_As_From_The_Menu(lesson, first.path());
    QCOMPARE(damaged.boxes.size(), 1);
    QVERIFY(!damaged.caption.contains(QStringLiteral("9.99")));
    QVERIFY(!damaged.plan_open);
}

// A student at home, with no teacher's file anywhere, gets the lesson as its
// author made it, every activity open, without a message and without a file
// written into the lesson folder; a file of the student's own there is read.
void TestLessonFile::without_a_teacher_file_the_menu_start_opens_everything()
{
    QTemporaryDir shared;
    Packed_Mini(shared.path());
    const QString lesson = shared.filePath(QStringLiteral("mini-packed.lesson"));
    QTemporaryDir home;
    const Menu_Start seen = Start_As_From_The_Menu(lesson, home.path());
    QCOMPARE(seen.boxes, QStringList());
    QVERIFY(seen.plan_open);
    const QString folder = home.filePath(QStringLiteral("Documents/Електронен урок/MINI"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());

    Config_Contents own;
    QString error;
    QVERIFY(Default_Config(Mini_Store(), &own, &error));
    own.Flag_Setting(10) = 0;
    QVERIFY(Save_File(QDir(folder).filePath(QStringLiteral("MINI.VFG")), To_Bytes(own)));
    QVERIFY(!Start_As_From_The_Menu(lesson, home.path()).plan_open);
}

// The author's look: a teacher's file beside the lesson (plan closed) and
// one in the folder the player is started in are both passed over, every
// activity is open, and nothing is written anywhere the author can see.
void TestLessonFile::preview_opens_everything_and_writes_nothing()
{
    QTemporaryDir shared;
    Packed_Mini(shared.path());
    const QString lesson = shared.filePath(QStringLiteral("mini-packed.lesson"));
    Config_Contents closed;
    QString error;
    QVERIFY(Default_Config(Mini_Store(), &closed, &error));
    closed.Flag_Setting(10) = 0; // flag 10: the plan is closed
    QVERIFY(Save_File(shared.filePath(QStringLiteral("MINI.VFG")), To_Bytes(closed)));
    const QStringList before = QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QTemporaryDir home;
    const QString started_in = QDir::currentPath();
    const Menu_Start seen = Start_As_From_The_Menu(lesson, home.path(), Lesson_Folder_Choice::Preview);
    QCOMPARE(seen.boxes, QStringList());
    QVERIFY(seen.plan_open);
    QCOMPARE(QDir::currentPath(), started_in);
    QCOMPARE(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// lesson-pack --preview packs the folder into a temporary file and shows it
// with the player found on the search path; the folder and the temporary
// folder are left as they were.
void TestLessonFile::lesson_pack_previews_a_folder()
{
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("урок"));
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(LESSON_FIXTURES "/mini"), folder}) == 0);
    const auto listing = [&folder] {
        QStringList files;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    };
    const QStringList before = listing();
    QTemporaryDir home, temporary, runtime;
    QProcessEnvironment env = Fresh_User(home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()); // else Qt makes one in TMPDIR
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(LESSON_PLAYER_PROGRAM)).absolutePath()
                                           + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    const Run_Result preview = Run(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--preview"), folder}, env, work.path());
    QVERIFY2(preview.code == 0, qPrintable(preview.err));
    QVERIFY2(preview.err.contains(QStringLiteral("преглед: всички дейности са отворени")), qPrintable(preview.err));
    QCOMPARE(listing(), before);
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("урок")});
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // The player shows its window where the author works: the packer's own
    // offscreen platform does not reach it (without a display it says so).
    QProcessEnvironment no_display = env;
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        no_display.remove(QString::fromLatin1(name));
    const Run_Result headless = Run(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--preview"), folder}, no_display, work.path());
    QVERIFY2(headless.code == 1 && headless.err.contains(QStringLiteral("няма екран")), qPrintable(headless.err));

    // A packed file is shown as it is.
    Packed_Mini(temporary.path());
    const QString file = temporary.filePath(QStringLiteral("mini-packed.lesson"));
    const Run_Result packed = Run(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--preview"), file}, env, work.path());
    QVERIFY2(packed.code == 0 && packed.err.contains(QStringLiteral("преглед:")), qPrintable(packed.err));
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("mini-packed.lesson")});

    // A broken folder is not shown: the packer's own message, and its code.
    QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("plan.txt"))));
    const Run_Result broken = Run(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--preview"), folder}, env, work.path());
    QCOMPARE(broken.code, 1);
    QVERIFY2(broken.err.contains(QStringLiteral("plan.txt")), qPrintable(broken.err));
    QVERIFY2(!broken.err.contains(QStringLiteral("преглед")), qPrintable(broken.err));
}

// Started in a folder without the teacher's file, the box of message 1 keeps
// its words; standard error names the file looked for and the commands that
// make one and that preview the lesson.
void TestLessonFile::missing_configuration_is_explained_on_standard_error()
{
    QTemporaryDir shared, home;
    Packed_Mini(shared.path());
    QVERIFY(QFile::rename(shared.filePath(QStringLiteral("mini-packed.lesson")), shared.filePath(QStringLiteral("my lesson.lesson"))));
    const QString lesson = shared.filePath(QStringLiteral("my lesson.lesson"));
    QProcess player;
    player.setProcessEnvironment(Fresh_User(home.path()));
    player.setWorkingDirectory(home.path());
    player.setReadChannel(QProcess::StandardError);
    player.start(QStringLiteral(LESSON_PLAYER_PROGRAM), {lesson});
    // The box waits for a student; the test reads what came before it.
    QString err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains(QStringLiteral("--preview")) && waited.elapsed() < 20000 && player.waitForReadyRead(1000))
        err += QString::fromUtf8(player.readAllStandardError());
    player.kill();
    player.waitForFinished();
    QVERIFY2(err.contains(QStringLiteral("„%1“ и „%2“").arg(shared.filePath(QStringLiteral("MINI.VFG")),
                                                            QDir(home.path()).filePath(QStringLiteral("MINI.VFG")))),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("„lesson-setup '%1'“").arg(lesson)), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("„lesson-player --preview '%1'“").arg(lesson)), qPrintable(err));
}

void TestLessonFile::check_summarises_the_lesson()
{
    QTemporaryDir dir;
    Packed_Mini(dir.path());
    const Run_Result check = Run(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--check"), dir.filePath(QStringLiteral("mini-packed.lesson"))});
    QCOMPARE(check.code, 0);
    QCOMPARE(check.out, QStringLiteral("Урок: Тема за проба\nИме: MINI\nТочки: 4\nЗадачи: 3\nТермини: 3\nКартинки: 3\n"));
}

void TestLessonFile::command_line_names_one_lesson_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("--lesson without a file") << QStringList{QStringLiteral("--lesson")} << QStringLiteral("липсва файлът");
    QTest::newRow("two files") << QStringList{QStringLiteral("a.lesson"), QStringLiteral("b.lesson")} << QStringLiteral("един урок");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--lessons")} << QStringLiteral("непозната възможност");
    QTest::newRow("--user-folder with --preview") << QStringList{QStringLiteral("--user-folder"), QStringLiteral("--preview")}
                                                  << QStringLiteral("не се дават заедно");
}

void TestLessonFile::folder_given_for_a_lesson_file_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a lesson's folder") << QStringLiteral(LESSON_FIXTURES "/mini")
                                       << QStringLiteral("или я прегледайте с „lesson-pack --preview " LESSON_FIXTURES "/mini“");
    QTest::newRow("another folder") << QStringLiteral(LESSON_FIXTURES) << QStringLiteral("не е обикновен файл");
}

void TestLessonFile::folder_given_for_a_lesson_file()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QTemporaryDir home;
    const Run_Result player = Run(QStringLiteral(LESSON_PLAYER_PROGRAM), {folder}, Fresh_User(home.path()));
    QCOMPARE(player.code, 3);
    QVERIFY2(player.err.contains(reason), qPrintable(player.err));
}

void TestLessonFile::command_line_names_one_lesson()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QTemporaryDir home;
    const Run_Result player = Run(QStringLiteral(LESSON_PLAYER_PROGRAM), args, Fresh_User(home.path()));
    QCOMPARE(player.code, 2);
    QVERIFY2(player.err.contains(reason), qPrintable(player.err));
}

QTEST_MAIN(TestLessonFile)
#include "test_lesson_file.moc"
