// The player's check of the pictures it draws: what a picture may refer to,
// its size, the pixels its images decode, and a box that stays empty (with
// one line on standard error) for a picture that fails.
#include "picture_bombs.h"

#include "lesson/picture_check.h"
#include "widgets/controls.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Filled by Keep_Warnings only while it is the installed handler; box and lesson_budget clear it
// first, so each count belongs to the test that reads it.
QStringList Warnings;

// Keeps warning-level messages only and drops every other type, so the tests count just the lines
// the player reports as warnings.
void Keep_Warnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        Warnings << message;
}

// Returns at the first pixel that is exactly pure red; used on a grab of the box to tell whether a
// red test picture was actually painted.
bool Has_Red(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red))
                return true;
    return false;
}

// Encodes a 40 x 30 image filled with pure red as PNG bytes in memory, used both as the file
// outside the lesson and as the pictures that should draw.
QByteArray Red_Png()
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// m_dir, m_red_file and m_fifo are set once in initTestCase, which QtTest runs before any _data
// slot, so check_data and box_data can build rows from those paths.
class TestPictures : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_red_file; // a picture outside the lesson
    QString m_fifo;     // nobody ever writes it: opening it blocks

private slots:
    void initTestCase();
    void check_data();
    void check();
    void fault_line_data();
    void fault_line();
    void box_data();
    void box();
    void lesson_budget();
    void decoded_as_checked();
};

void TestPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_red_file = m_dir.filePath(QStringLiteral("secret.png"));
    QFile file(m_red_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Red_Png());
    file.close();
    m_fifo = m_dir.filePath(QStringLiteral("fifo"));
    // mkfifo returns 0 on success; with no writer, a check that opened this path would wait
    // forever instead of returning, so a row that finishes shows the path was refused unopened.
    QCOMPARE(mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
}

void TestPictures::check_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    // Empty fault means the picture must pass with the given size and pixel count; otherwise only
    // the fault text is compared, and size and pixels are ignored.
    QTest::addColumn<QString>("fault"); // empty: drawn
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("pixels");

    const QString outside = QStringLiteral("извън себе си");
    const QByteArray fifo = QFile::encodeName(m_fifo);
    QTest::newRow("SVG image of a file outside") << "svg" << Svg_Of(Image_Of(QFile::encodeName(m_red_file))) << outside
                                                 << QSize() << qint64(0);
    QTest::newRow("SVG image of a FIFO") << "svg" << Svg_Of(Image_Of(fifo)) << outside << QSize() << qint64(0);
    QTest::newRow("SVG image of /dev/stdin") << "svg" << Svg_Of(Image_Of("/dev/stdin")) << outside << QSize() << qint64(0);
    // Qt's SVG reader opens an <image>'s "#id" as a file, and " data:" too.
    QTest::newRow("SVG image of #id") << "svg" << Svg_Of(Image_Of("#fifo")) << outside << QSize() << qint64(0);
    QTest::newRow("SVG image of data: after a blank")
        << "svg" << Svg_Of(Image_Of(" " + Data_Uri("image/png", Png_Of(4, 4)))) << outside << QSize() << qint64(0);
    QTest::newRow("SVG image of DATA:") << "svg" << Svg_Of(Image_Of("DATA:image/png;base64,")) << outside << QSize()
                                        << qint64(0);
    // The url() sits in a style placed after a rect, and the row expects it refused like an image
    // reference.
    QTest::newRow("style element after another element")
        << "svg" << Svg_Of("<rect width=\"9\" height=\"9\"/><style>rect { fill: url(/etc/passwd) }</style>") << outside
        << QSize() << qint64(0);
    QTest::newRow("SVG of 30000 x 30000") << "svg" << Svg_Of("<rect width=\"9\" height=\"9\"/>", "30000", "30000")
                                          << "30000 x 30000" << QSize() << qint64(0);
    QTest::newRow("SVG with twelve embedded PNGs of 5600 x 5600")
        << "svg" << Svg_With_Pngs(12, 5600, 5600) << "5600 x 5600" << QSize() << qint64(0);
    // Pixels add up over embedded images: four of 2000 x 2000 give 16,000,000 and pass, five give
    // 20,000,000 and are refused; one of 4096 x 4096 gives 16,777,216, reported as
    // Max_Picture_Pixels.
    QTest::newRow("SVG with five embedded PNGs of 2000 x 2000, 20 million pixels")
        << "svg" << Svg_With_Pngs(5, 2000, 2000) << "20000000 пиксела" << QSize() << qint64(0);
    QTest::newRow("SVG with four embedded PNGs of 2000 x 2000")
        << "svg" << Svg_With_Pngs(4, 2000, 2000) << QString() << QSize(40, 30) << qint64(16000000);
    QTest::newRow("SVG with one embedded PNG of 4096 x 4096")
        << "svg" << Svg_With_Pngs(1, 4096, 4096) << QString() << QSize(40, 30) << Max_Picture_Pixels;
    // The bytes decide, whatever the media type says.
    QTest::newRow("embedded SVG that reads /dev/stdin")
        << "svg" << Svg_Of(Image_Of(Data_Uri("image/png", Svg_Of(Image_Of("/dev/stdin"))))) << "не е PNG, JPEG или GIF"
        << QSize() << qint64(0);
    QTest::newRow("embedded PNG whose first bytes Qt takes for SVG")
        << "svg" << Svg_Of(Image_Of(Data_Uri("image/png", Png_Of(4, 4, "<svg")))) << "не е PNG, JPEG или GIF" << QSize()
        << qint64(0);
    // Read one way only, so that what is checked is what Qt decodes.
    const QByteArray small = Png_Of(4, 4).toBase64(), large = Png_Of(5600, 5600).toBase64();
    // A reader splitting at the first marker would decode the 5600 x 5600 image, one splitting at
    // the last the 4 x 4 one; the row expects the URI refused rather than either.
    QTest::newRow("data: with a second base64,")
        << "svg" << Svg_Of(Image_Of("data:image/png;base64," + large + "base64," + small)) << "data:...;base64,"
        << QSize() << qint64(0);
    QTest::newRow("data: with %-escapes") << "svg" << Svg_Of(Image_Of("data:image/png;base64,%69" + small.mid(1)))
                                          << "data:...;base64," << QSize() << qint64(0);
    // A data URI not marked base64, here UTF-8 SVG text, gets the same refusal.
    QTest::newRow("data: not in base64")
        << "svg" << Svg_Of(Image_Of("data:image/svg+xml;utf8,&lt;svg xmlns='http://www.w3.org/2000/svg'/&gt;"))
        << "data:...;base64," << QSize() << qint64(0);
    QTest::newRow("embedded PNG header without its image")
        << "svg" << Svg_Of(Image_Of(Data_Uri("image/png", Png_Of(4, 4).left(20)))) << "не може да се прочете" << QSize()
        << qint64(0);
    // The format column decides the decoder: SVG bytes declared png are refused as not PNG, so
    // their /dev/stdin reference is never followed.
    QTest::newRow("PNG format holding an SVG") << "png" << Svg_Of(Image_Of("/dev/stdin")) << "не е изображение PNG" << QSize()
                                               << qint64(0);
    QTest::newRow("PNG of 5600 x 5600") << "png" << Png_Of(5600, 5600) << "5600 x 5600" << QSize() << qint64(0);
    // The limit is inclusive: 4096 x 4096 passes with exactly Max_Picture_Pixels, while 5600 x
    // 5600 (31,360,000) is refused.
    QTest::newRow("PNG of 4096 x 4096") << "png" << Png_Of(4096, 4096) << QString() << QSize(4096, 4096)
                                        << Max_Picture_Pixels;
    QTest::newRow("format jpeg") << "jpeg" << Png_Of(4, 4) << "не е svg или png" << QSize() << qint64(0);
    // qCompress output starts with a 4-byte length; dropping it and prepending the gzip signature
    // makes a compressed SVG, which the row expects refused as unreadable.
    QTest::newRow("SVG that starts as gzip") << "svg" << qCompress(Svg_Of("")).mid(4).prepend("\x1f\x8b") << "не може да се прочете"
                                         << QSize() << qint64(0);
    // 3 << 20 is 3,145,728 blanks inside an otherwise valid SVG, refused on byte count alone.
    QTest::newRow("SVG of 3 MiB") << "svg" << Svg_Of(QByteArray(3 << 20, ' ')) << "байта" << QSize() << qint64(0);
    // What a picture draws: <use> repeats what it names; nested elements are
    // drawn by a reader that calls itself.
    QByteArray fan_out = "<rect id=\"e0\" width=\"1\" height=\"1\"/>";
    // Each level is a group that uses the level below ten times, so level k expands to 10^k rects;
    // ten levels reach 10^10, far past 100000.
    for (int level = 1; level <= 10; ++level)
        fan_out += "<g id=\"e" + QByteArray::number(level) + "\">"
            + ("<use xlink:href=\"#e" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
    QTest::newRow("use ten times ten levels deep") << "svg" << Svg_Of(fan_out) << "повече от 100000 елемента" << QSize()
                                                   << qint64(0);
    // Cutting before e5 keeps levels 0 to 4, whose largest group expands to 10^4 = 10000 rects,
    // and that passes.
    QTest::newRow("use ten times four levels deep")
        << "svg" << Svg_Of(fan_out.left(fan_out.indexOf("<g id=\"e5\""))) << QString() << QSize(40, 30) << qint64(0);
    QTest::newRow("use inside what it repeats")
        << "svg" << Svg_Of("<g id=\"g\"><rect width=\"1\" height=\"1\"/><use xlink:href=\"#g\"/></g>") << "повтаря сам себе си"
        << QSize() << qint64(0);
    // 99 groups inside the root make 100 levels and pass, 100 make 101 and fail, so the root
    // counts as a level.
    QTest::newRow("groups nested 100 deep") << "svg" << Svg_Of(QByteArray("<g>").repeated(99) + QByteArray("</g>").repeated(99))
                                            << QString() << QSize(40, 30) << qint64(0);
    QTest::newRow("groups nested 101 deep") << "svg" << Svg_Of(QByteArray("<g>").repeated(100) + QByteArray("</g>").repeated(100))
                                            << "вложени повече от 100 нива" << QSize() << qint64(0);
    QTest::newRow("plain SVG") << "svg" << Svg_Of("<rect width=\"9\" height=\"9\"/>") << QString() << QSize(40, 30)
                               << qint64(0);
}

void TestPictures::check()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    QFETCH(QSize, size);
    QFETCH(qint64, pixels);
    QElapsedTimer clock;
    clock.start();
    // Timed so that a row whose check opens a file or decodes a large image would exceed the 1000
    // ms bound.
    const Picture_Check check = Check_Picture(StoredPicture{bytes, format});
    // A bomb is refused from its headers: the tasks window's clock loses nothing.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    if (fault.isEmpty()) {
        // A Picture_Check tests true when it passed; on failure its fault text is printed.
        QVERIFY2(check, qPrintable(check.fault));
        QCOMPARE(check.size, size);
        QCOMPARE(check.pixels, pixels);
    } else {
        QVERIFY2(check.fault.contains(fault), qPrintable(check.fault));
    }
}

// An SVG's fault names the line of the file where it is, as an author's
// editor shows it; a fault of the picture as a whole names none.
void TestPictures::fault_line_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    const QByteArray root = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"30\">\n";
    QTest::newRow("a reference outside, on line 3")
        << "svg" << root + "<rect width=\"9\" height=\"9\"/>\n<image width=\"9\" height=\"9\" xlink:href=\"/etc/passwd\"/>\n</svg>\n" << 3;
    QTest::newRow("an element closed by another's tag, on line 4")
        << "svg" << root + "<g>\n<rect width=\"9\" height=\"9\"/>\n</svg>\n" << 4;
    QTest::newRow("groups nested 101 deep, on line 1")
        << "svg" << Svg_Of(QByteArray("<g>").repeated(100) + QByteArray("</g>").repeated(100)) << 1;
    QTest::newRow("the root's size, on line 2")
        << "svg" << QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"NaN\" height=\"9\"/>\n") << 2;
    QByteArray fan_out = "<rect id=\"e0\" width=\"1\" height=\"1\"/>\n";
    for (int level = 1; level <= 10; ++level)
        fan_out += "<g id=\"e" + QByteArray::number(level) + "\">"
            + ("<use xlink:href=\"#e" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>\n";
    // The fan-out spans many lines, yet its fault concerns the whole picture, so line is 0.
    QTest::newRow("too many elements drawn: the whole picture") << "svg" << root + fan_out + "</svg>\n" << 0;
    QTest::newRow("a PNG that is not one: the whole picture") << "png" << root + "</svg>\n" << 0;
}

void TestPictures::fault_line()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    const Picture_Check check = Check_Picture(StoredPicture{bytes, format});
    QVERIFY(!check);
    QCOMPARE(check.line, line);
    // Text() prefixes the line only when it is above 0; otherwise it is the fault alone.
    QCOMPARE(check.Text(), line > 0 ? QStringLiteral("ред %1: %2").arg(line).arg(check.fault) : check.fault);
}

void TestPictures::box_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("drawn");
    const QByteArray outside = Svg_Of(Image_Of(QFile::encodeName(m_red_file)));
    QTest::newRow("SVG image of a file outside") << "svg" << outside << false;
    QTest::newRow("PNG format holding that SVG") << "png" << outside << false;
    QTest::newRow("embedded SVG holding that SVG") << "svg" << Svg_Of(Image_Of(Data_Uri("image/svg+xml", outside))) << false;
    // The rect is red so that a box that painted the refused picture anyway would fail Has_Red.
    QTest::newRow("SVG of 30000 x 30000") << "svg" << Svg_Of("<rect width=\"9\" height=\"9\" fill=\"red\"/>", "30000", "30000")
                                          << false;
    QTest::newRow("embedded red PNG") << "svg" << Svg_Of(Image_Of(Data_Uri("image/png", Red_Png()))) << true;
    QTest::newRow("red PNG") << "png" << Red_Png() << true;
}

void TestPictures::box()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, drawn);
    const StoredPicture picture{bytes, format};
    Warnings.clear();
    // The previous handler is saved and restored before any comparison, so later messages go where
    // they went before.
    const QtMessageHandler before = qInstallMessageHandler(Keep_Warnings);
    // As the tasks window shows a condition's picture, and its full-size view.
    QWidget window;
    PictureBox box(&window);
    box.setGeometry(0, 0, 220, 172);
    box.Set_Show_Natural_Size(true);
    box.Set_Picture(picture);
    const QImage shown = box.grab().toImage();
    // Clearing and setting the same picture again, then grabbing, shows it a second time; the
    // warning must still appear only once.
    box.Set_Picture(StoredPicture{});
    box.Set_Picture(picture);
    box.grab();
    // Empty exactly when the picture is not drawn, so the full-size view gets no size from a
    // refused picture.
    const QSizeF natural = Natural_Size_Twips(picture);
    qInstallMessageHandler(before);

    QCOMPARE(Has_Red(shown), drawn);
    QCOMPARE(natural.isEmpty(), !drawn);
    // Told once, however often the picture is shown.
    const QStringList told = Warnings.filter(QStringLiteral("картинка от урока не се показва"));
    QCOMPARE(told.size(), drawn ? 0 : 1);
}

void TestPictures::lesson_budget()
{
    // Eight pictures at the limit are a lesson's whole budget; a ninth is not
    // shown, while those already shown still are, and count once.
    Picture_Budget budget(true);
    Warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(Keep_Warnings);
    // Each PNG gets a different extra byte sequence, so the eight are distinct and each adds 4096
    // x 4096 = 16,777,216 pixels.
    for (int n = 1; n <= 8; ++n)
        QVERIFY(budget.Check(StoredPicture{Png_Of(4096, 4096, QByteArray::number(n)), QStringLiteral("png")}));
    // Repeating the first picture passes and adds nothing; the total stays at 8 x 16,777,216 =
    // 134,217,728, Max_Lesson_Picture_Pixels.
    QVERIFY(budget.Check(StoredPicture{Png_Of(4096, 4096, "1"), QStringLiteral("png")}));
    QCOMPARE(budget.Pixels_Used(), Max_Lesson_Picture_Pixels);
    // An SVG with no embedded images adds 0 pixels, so it still passes with the budget full.
    QVERIFY(budget.Check(StoredPicture{Svg_Of(""), QStringLiteral("svg")}));
    const Picture_Check ninth = budget.Check(StoredPicture{Png_Of(1, 1), QStringLiteral("png")});
    qInstallMessageHandler(before);
    QVERIFY(!ninth);
    QVERIFY2(ninth.fault.contains(QStringLiteral("картинките на урока")), qPrintable(ninth.fault));
    // Only the refused ninth picture writes a warning; the eight that passed write none.
    QCOMPARE(Warnings.size(), 1);
}

void TestPictures::decoded_as_checked()
{
    // The largest picture the budget allows draws, even at eight bytes a
    // pixel: the decoders' allocation limit leaves room for it.
    const StoredPicture largest{Png_Of(4096, 4096, QByteArray(), true), QStringLiteral("png")};
    // At eight bytes a pixel, 4096 x 4096 needs 134,217,728 bytes (128 MiB) to decode.
    const Picture_Check check = Check_Picture(largest);
    QVERIFY2(check, qPrintable(check.fault));
    QCOMPARE(Draw_Picture(largest, check, QSize(103, 103)).size(), QSize(103, 103));

    // PNG bytes are decoded as PNG only, whatever the check said of them.
    const StoredPicture svg{Svg_Of("<rect width=\"40\" height=\"30\" fill=\"red\"/>"), QStringLiteral("png")};
    // Even a check claiming success does not make Draw_Picture render SVG bytes declared png; the
    // result is a null image.
    QVERIFY(Draw_Picture(svg, Picture_Check{QString(), QSize(40, 30), 0}, QSize(40, 30)).isNull());
    QVERIFY(Draw_Picture(svg, Check_Picture(svg), QSize(40, 30)).isNull());
}

// QTEST_MAIN rather than the GUI-less form, because box creates and grabs widgets.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
