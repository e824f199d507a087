// The lesson-pack program on pictures the program could not show: the packer
// reads an SVG's or a PNG's size and refuses one that would become a pixmap
// of gigabytes in the full-size picture window, or that reads anything outside
// itself. lesson-pack --check refuses a lesson file holding such a picture.
#include "file_helpers.h"
#include "picture_bombs.h"

#include "authoring/lesson_source.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test copies this fixture lesson into a temporary directory or reads it into a store, and
// does not write to the fixture itself.
const QString Mini = QStringLiteral(LESSON_FIXTURES "/mini");

// Width and height go in as raw attribute text, so rows can pass values no number type would hold,
// such as "1e400", "NaN" or "10em". The result is a single line, which the ":1: " location check
// in picture_size depends on.
QByteArray Svg(const QByteArray &width, const QByteArray &height)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height
        + "\"><rect width=\"10\" height=\"10\"/></svg>\n";
}

// A 40 x 30 picture around `body`, with `head` put into the root element.
QByteArray Svg_With(const QByteArray &body, const QByteArray &head = QByteArray())
{
    // head is pasted straight after the height attribute, so it must start with its own blank, as
    // " viewBox=..." does.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
           "height=\"30\"" + head + ">" + body + "</svg>\n";
}

// The packer's message fragment for a reference to something outside the picture, matched against
// standard error as it stands.
const QString Outside = QStringLiteral("извън себе си");

} // namespace

class TestPackPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_size_data();
    void picture_size();
    void lesson_budget_data();
    void lesson_budget();
    void check_refuses_a_file_data();
    void check_refuses_a_file();
};

void TestPackPictures::picture_size_data()
{
    QTest::addColumn<QString>("picture");   // replaces pictures/01.svg
    QTest::addColumn<QByteArray>("svg");    // empty: a PNG of png_width x 1
    QTest::addColumn<int>("png_width");
    QTest::addColumn<QString>("fault");     // empty: the lesson packs
    // Each side may be at most 4096 pixels: 4096 packs and 4097 is refused, for SVG and PNG alike.
    // The fault quotes the size as read.
    QTest::newRow("SVG of 4096 x 4096") << "01.svg" << Svg("4096", "4096") << 0 << QString();
    QTest::newRow("SVG of 10^8 x 10^8") << "01.svg" << Svg("100000000", "100000000") << 0 << "100000000 x 100000000";
    QTest::newRow("SVG of 4097 x 10") << "01.svg" << Svg("4097", "10") << 0 << "4097 x 10";
    QTest::newRow("PNG of 4096 x 1") << "01.png" << QByteArray() << 4096 << QString();
    QTest::newRow("PNG of 4097 x 1") << "01.png" << QByteArray() << 4097 << "4097 x 1";
    // The sponsor picture gets the same size check as the lesson's numbered pictures.
    QTest::newRow("sponsor SVG of 10^8 x 1") << "sponsor.svg" << Svg("100000000", "1") << 0 << "100000000 x 1";

    // Sizes a reader would turn into some integer the limit cannot see.
    const QString not_a_length = QStringLiteral("не е положителна дължина");
    // The fault prints the parsed double, so "1e308" appears as "1e+308". Values past a double,
    // NaN, negative values, zero and ems get the not-a-positive-length message instead.
    QTest::newRow("width 1e308") << "01.svg" << Svg("1e308", "10") << 0 << "1e+308 x 10";
    QTest::newRow("width 1e23") << "01.svg" << Svg("1e23", "10") << 0 << "1e+23 x 10";
    QTest::newRow("width 1e400, past a double") << "01.svg" << Svg("1e400", "10") << 0 << not_a_length;
    QTest::newRow("width NaN") << "01.svg" << Svg("NaN", "10") << 0 << not_a_length;
    QTest::newRow("height -500") << "01.svg" << Svg("10", "-500") << 0 << not_a_length;
    QTest::newRow("width 0") << "01.svg" << Svg("0", "10") << 0 << not_a_length;
    QTest::newRow("width in ems") << "01.svg" << Svg("10em", "10") << 0 << not_a_length;
    // Centimetres are converted at about 35.43 pixels each, so 100 cm becomes 3543 pixels and
    // packs, while 200 cm becomes 7086.614 and is refused.
    QTest::newRow("width 100 cm, 3543 pixels") << "01.svg" << Svg("100cm", "10") << 0 << QString();
    QTest::newRow("width 200 cm") << "01.svg" << Svg("200cm", "10") << 0 << "7086.614 x 10";
    QTest::newRow("viewBox of zero width") << "01.svg" << Svg_With("", " viewBox=\"0 0 0 10\"") << 0 << "viewBox";
    QTest::newRow("viewBox with NaN") << "01.svg" << Svg_With("", " viewBox=\"0 0 NaN 10\"") << 0 << "viewBox";
    QTest::newRow("viewBox of three numbers") << "01.svg" << Svg_With("", " viewBox=\"0 0 10\"") << 0 << "viewBox";
    // With no width or height, the viewBox gives the size, and its numbers may be separated by
    // commas. A width of 50% takes half the viewBox width, so 1e308 becomes 5e+307.
    QTest::newRow("viewBox alone of 10^8") << "01.svg"
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0,0,1e8,10\"/>") << 0 << "100000000 x 10";
    QTest::newRow("percent of a viewBox of 1e308") << "01.svg"
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50%\" height=\"10\" viewBox=\"0 0 1e308 10\"/>")
        << 0 << "5e+307 x 10";

    // What a picture refers to must be inside it.
    QTest::newRow("image of file:///etc/passwd") << "01.svg"
        << Svg_With("<image xlink:href=\"file:///etc/passwd\" width=\"10\" height=\"10\"/>") << 0 << "„file:///etc/passwd“";
    // References reaching outside the picture are refused. These include a file beside it, an http
    // address even with a leading blank, another picture's part, and url() in attributes, in style
    // attributes whatever its case, quotes or padding, and in style elements. Where the fault
    // names the reference, it quotes it between „ and “.
    QTest::newRow("image of a file beside it") << "01.svg" << Svg_With("<image href=\"02.png\" width=\"9\" height=\"9\"/>")
                                               << 0 << "„02.png“ " + Outside;
    QTest::newRow("sponsor's image over http") << "sponsor.svg"
        << Svg_With("<image xlink:href=\" http://example.org/a.png\" width=\"9\" height=\"9\"/>") << 0 << Outside;
    QTest::newRow("use of another picture's part") << "01.svg" << Svg_With("<use xlink:href=\"02.svg#a\"/>") << 0 << Outside;
    QTest::newRow("fill from another file") << "01.svg" << Svg_With("<rect width=\"9\" height=\"9\" fill=\"url(x.svg#g)\"/>")
                                            << 0 << "„x.svg#g“";
    QTest::newRow("style attribute url() in quotes") << "01.svg"
        << Svg_With("<rect width=\"9\" height=\"9\" style=\"fill: URL( 'file:///etc/group' )\"/>") << 0 << "„file:///etc/group“";
    QTest::newRow("style element url()") << "01.svg"
        << Svg_With("<style><![CDATA[rect { fill: url(/etc/passwd) }]]></style><rect width=\"9\" height=\"9\"/>") << 0
        << "„/etc/passwd“";
    QTest::newRow("style element @import") << "01.svg" << Svg_With("<style>@import \"/etc/passwd\";</style>") << 0 << Outside;
    // The escape \72 stands for the r of url, so a backslash escape in a style element is refused
    // with a message naming the backslash.
    QTest::newRow("style escape hiding url") << "01.svg" << Svg_With("<style>rect { fill: u\\72l(/x) }</style>") << 0
                                             << "обратна наклонена черта";
    // Stylesheet processing instructions are refused, and so are external entities, the latter by
    // the file they name.
    QTest::newRow("xml-stylesheet") << "01.svg" << QByteArray("<?xml-stylesheet href=\"/etc/a.css\"?>") + Svg_With("") << 0 << Outside;
    QTest::newRow("external entity") << "01.svg"
        << QByteArray("<!DOCTYPE svg [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>") + Svg_With("<text>&e;</text>") << 0
        << "„file:///etc/passwd“";
    // References that stay inside the picture are accepted: data: URIs, and #id targets of fill
    // and use.
    QTest::newRow("data: and #id references") << "01.svg"
        << Svg_With("<defs><linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient></defs>"
                    "<rect id=\"r\" width=\"9\" height=\"9\" style=\"fill:url(#g)\"/><use xlink:href=\"#r\"/>"
                    "<image width=\"1\" height=\"1\" xlink:href=\"" + Data_Uri("image/png", Png_Of(1, 1)) + "\"/>",
                    " viewBox=\"0 0 40 30\"")
        << 0 << QString();
    // An image pointing at #id is refused, because Qt opens such an href as a file.
    QTest::newRow("image of #id, which Qt opens as a file") << "01.svg" << Svg_With("<image xlink:href=\"#r\"/>") << 0
                                                            << Outside;

    // What a picture decodes.
    QTest::newRow("SVG of 30000 x 30000") << "01.svg" << Svg("30000", "30000") << 0 << "30000 x 30000";
    // Embedded PNGs are checked one by one against the 4096 side limit, so 5600 fails. They are
    // also checked together against a pixel total: five of 2000 x 2000 make 20000000 pixels and
    // are refused, while four make 16000000 and pack.
    QTest::newRow("SVG with twelve embedded PNGs of 5600 x 5600") << "01.svg" << Svg_With_Pngs(12, 5600, 5600) << 0
                                                                  << "5600 x 5600";
    QTest::newRow("SVG with five embedded PNGs of 2000 x 2000") << "01.svg" << Svg_With_Pngs(5, 2000, 2000) << 0
                                                                << "20000000 пиксела";
    QTest::newRow("SVG with four embedded PNGs of 2000 x 2000") << "01.svg" << Svg_With_Pngs(4, 2000, 2000) << 0
                                                                << QString();
    // From a data URI, only PNG, JPEG and GIF are decoded, so an embedded SVG is refused. A .png
    // file is judged by its content, not its name.
    QTest::newRow("embedded SVG") << "01.svg" << Svg_With(Image_Of(Data_Uri("image/png", Svg("9", "9")))) << 0
                                  << "не е PNG, JPEG или GIF";
    QTest::newRow("PNG file holding an SVG") << "01.png" << Svg("9", "9") << 0 << "не е изображение PNG";
    // A DOCTYPE naming a public DTD, with no entity declared, does not stop a picture of 10 x 5.5
    // cm from packing.
    QTest::newRow("size in centimetres and a DOCTYPE") << "01.svg"
        << QByteArray("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10cm\" height=\"5.5cm\"/>")
        << 0 << QString();
}

void TestPackPictures::picture_size()
{
    QFETCH(QString, picture);
    QFETCH(QByteArray, svg);
    QFETCH(int, png_width);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(Mini, lesson));
    const QString pictures = QDir(lesson).filePath(QStringLiteral("pictures"));
    // The file removed is the fixture's SVG that the row replaces, sponsor.svg or 01.svg, even
    // when the replacement is a PNG named 01.png.
    QVERIFY(QFile::remove(QDir(pictures).filePath(picture.startsWith(QLatin1String("sponsor")) ? QStringLiteral("sponsor.svg")
                                                                                                : QStringLiteral("01.svg"))));
    const QString path = QDir(pictures).filePath(picture);
    // Rows with a PNG width get a real white PNG one pixel high from QImage. Other rows write
    // their bytes as they are, which is how a PNG-named file can hold an SVG.
    if (png_width > 0) {
        QImage image(png_width, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(path, "PNG"));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(svg) == svg.size());
    }

    QProcess pack;
    pack.start(QStringLiteral(LESSON_PACK_PROGRAM), {lesson, dir.filePath(QStringLiteral("lesson.pack"))});
    // waitForFinished returns false if the program has not ended within 60 seconds, which fails
    // the test instead of hanging it.
    QVERIFY(pack.waitForFinished(60000));
    const QString err = QString::fromUtf8(pack.readAllStandardError());
    if (fault.isEmpty()) {
        QVERIFY2(pack.exitCode() == 0, qPrintable(err));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("lesson.pack"))));
        return;
    }
    // A refused lesson exits with 1. Its message starts with the picture's path and location, and
    // no pack file is left behind.
    QCOMPARE(pack.exitCode(), 1);
    // An SVG's fault names its line (each SVG here is one line); a PNG's the whole file.
    const QString where = picture.endsWith(QLatin1String(".png")) ? QStringLiteral(": целият файл: ") : QStringLiteral(":1: ");
    QVERIFY2(err.startsWith(QDir(lesson).filePath(QStringLiteral("pictures/") + picture) + where), qPrintable(err));
    QVERIFY2(err.contains(fault), qPrintable(err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("lesson.pack"))));
}

void TestPackPictures::lesson_budget_data()
{
    QTest::addColumn<int>("pictures"); // of 4096 x 4096, beside the fixture's SVGs
    QTest::addColumn<bool>("last_repeats_first");
    QTest::addColumn<QString>("fault");
    // Each 4096 x 4096 picture is 16777216 pixels, and eight fit beside the fixture's SVGs. A
    // ninth pushes past the budget, and the fault names pictures/18.png, the one that did so. A
    // ninth that repeats the first is accepted, so repeated pictures do not count twice.
    QTest::newRow("eight pictures at the limit") << 8 << false << QString();
    QTest::newRow("nine pictures at the limit") << 9 << false
                                                << "pictures/18.png: целият файл: с тази картинка картинките на урока";
    QTest::newRow("nine pictures at the limit, one there twice") << 9 << true << QString();
}

void TestPackPictures::lesson_budget()
{
    QFETCH(int, pictures);
    QFETCH(bool, last_repeats_first);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lesson = dir.filePath(QStringLiteral("lesson"));
    QVERIFY(Copy_Tree(Mini, lesson));
    // Added pictures are numbered from 10. The third argument to Png_Of is the picture's own
    // number, except that with last_repeats_first the last picture gets 10, making its PNG built
    // exactly as the first.
    for (int n = 10; n < 10 + pictures; ++n) {
        const int note = last_repeats_first && n == 10 + pictures - 1 ? 10 : n;
        QVERIFY(Write(QDir(lesson).filePath(QStringLiteral("pictures/%1.png").arg(n)), Png_Of(4096, 4096, QByteArray::number(note))));
    }
    QProcess pack;
    // Only the lesson directory is passed here; the test checks the exit code and the message, not
    // where a pack file goes.
    pack.start(QStringLiteral(LESSON_PACK_PROGRAM), {lesson});
    QVERIFY(pack.waitForFinished(60000));
    const QString err = QString::fromUtf8(pack.readAllStandardError());
    QCOMPARE(pack.exitCode(), fault.isEmpty() ? 0 : 1);
    QVERIFY2(err.contains(fault), qPrintable(err));
}

// A hand-made lesson file that lesson-pack never saw, holding the picture.
void TestPackPictures::check_refuses_a_file_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("picture"); // empty: the fixture's own
    QTest::addColumn<int>("copies");         // at Grafika_G(1), (2), ...; the last names the fault
    QTest::addColumn<QString>("fault");      // empty: accepted
    // The store is filled and packed directly, so each picture reaches --check without first
    // passing the packer's own checks.
    QTest::newRow("the fixture's own picture") << "svg" << QByteArray() << 1 << QString();
    QTest::newRow("SVG image of a file outside") << "svg" << Svg_Of(Image_Of("/etc/passwd")) << 1 << "извън себе си";
    QTest::newRow("SVG of 30000 x 30000") << "svg" << Svg("30000", "30000") << 1 << "30000 x 30000";
    QTest::newRow("SVG with twelve embedded PNGs of 5600 x 5600") << "svg" << Svg_With_Pngs(12, 5600, 5600) << 1
                                                                  << "5600 x 5600";
    QTest::newRow("PNG format holding an SVG") << "png" << Svg_Of(Image_Of("/dev/stdin")) << 1 << "не е изображение PNG";
    // With nine copies, address 1 gets the row's PNG and addresses 2 to 9 get PNGs built with
    // their own number, so the ninth pushes past the budget. With -9, the same PNG sits at all
    // nine addresses and is accepted.
    QTest::newRow("nine PNGs of 4096 x 4096") << "png" << Png_Of(4096, 4096) << 9 << "картинките на урока";
    QTest::newRow("one PNG of 4096 x 4096 at nine addresses") << "png" << Png_Of(4096, 4096) << -9 << QString();
}

void TestPackPictures::check_refuses_a_file()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, picture);
    QFETCH(int, copies); // below 0: the same picture at each address
    QFETCH(QString, fault);
    ContentStore store;
    LessonError error;
    QVERIFY2(Build_Lesson_Store(Mini, &store, &error), qPrintable(error.Text()));
    // An empty picture skips the loop and leaves the fixture's own picture in place. std::abs
    // turns -9 into nine addresses.
    for (int n = 1; !picture.isEmpty() && n <= std::abs(copies); ++n)
        store.Set_Picture(Address::Grafika_G(n), StoredPicture{copies < 0 || n == 1 ? picture : Png_Of(4096, 4096, QByteArray::number(n)), format});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("hand-made.lesson"));
    QVERIFY(Write(file, store.Pack()));
    QProcess check;
    check.start(QStringLiteral(LESSON_PACK_PROGRAM), {QStringLiteral("--check"), file});
    QVERIFY(check.waitForFinished(60000));
    const QString err = QString::fromUtf8(check.readAllStandardError());
    if (fault.isEmpty()) {
        QVERIFY2(check.exitCode() == 0, qPrintable(err));
        return;
    }
    // --check exits with 3 for a refused file, where the packer exits with 1. The message names
    // the address Grafika_G(copies), the last one written, which for nine copies is the one past
    // the budget.
    QCOMPARE(check.exitCode(), 3);
    QVERIFY2(err.contains(QStringLiteral("Grafika_G(%1): ").arg(copies)) && err.contains(fault), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestPackPictures)
#include "test_pack_pictures.moc"
