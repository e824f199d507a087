// The lesson-pack program on pictures the program could not show: the packer
// reads an SVG's or a PNG's size and refuses one that would become a pixmap
// of gigabytes in the full-size picture window.
#include "file_helpers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Mini = QStringLiteral(LESSON_FIXTURES "/mini");

QByteArray Svg(const QByteArray &width, const QByteArray &height)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height
        + "\"><rect width=\"10\" height=\"10\"/></svg>\n";
}

} // namespace

class TestPackPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_size_data();
    void picture_size();
};

void TestPackPictures::picture_size_data()
{
    QTest::addColumn<QString>("picture");   // replaces pictures/01.svg
    QTest::addColumn<QByteArray>("svg");    // empty: a PNG of png_width x 1
    QTest::addColumn<int>("png_width");
    QTest::addColumn<QString>("fault");     // empty: the lesson packs
    QTest::newRow("SVG of 4096 x 4096") << "01.svg" << Svg("4096", "4096") << 0 << QString();
    QTest::newRow("SVG of 10^8 x 10^8") << "01.svg" << Svg("100000000", "100000000") << 0 << "100000000 x 100000000";
    QTest::newRow("SVG of 4097 x 10") << "01.svg" << Svg("4097", "10") << 0 << "4097 x 10";
    QTest::newRow("PNG of 4096 x 1") << "01.png" << QByteArray() << 4096 << QString();
    QTest::newRow("PNG of 4097 x 1") << "01.png" << QByteArray() << 4097 << "4097 x 1";
    QTest::newRow("sponsor SVG of 10^8 x 1") << "sponsor.svg" << Svg("100000000", "1") << 0 << "100000000 x 1";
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
    QVERIFY(QFile::remove(QDir(pictures).filePath(picture.startsWith(QLatin1String("sponsor")) ? QStringLiteral("sponsor.svg")
                                                                                                : QStringLiteral("01.svg"))));
    const QString path = QDir(pictures).filePath(picture);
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
    QVERIFY(pack.waitForFinished(60000));
    const QString err = QString::fromUtf8(pack.readAllStandardError());
    if (fault.isEmpty()) {
        QVERIFY2(pack.exitCode() == 0, qPrintable(err));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("lesson.pack"))));
        return;
    }
    QCOMPARE(pack.exitCode(), 1);
    QVERIFY2(err.startsWith(QDir(lesson).filePath(QStringLiteral("pictures/") + picture) + QStringLiteral(": whole file: ")),
             qPrintable(err));
    QVERIFY2(err.contains(fault), qPrintable(err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("lesson.pack"))));
}

QTEST_GUILESS_MAIN(TestPackPictures)
#include "test_pack_pictures.moc"
