// Numbers read from the lesson's rows, the caption's version text, the drive
// type codes and the arithmetic of the reading gauge and the progress ribbon.
#include "lesson/numbers.h"
#include "lesson/caption.h"
#include "lesson/drive_type.h"
#include "lesson/layout.h"
#include "lesson/store_views.h"

#include <QLocale>

#include <QtTest>

#include <limits>

// Qt Test runs each slot once per row that its _data slot adds, fetching the columns with QFETCH;
// slots without a _data partner, such as caption and gaugeStep, run once.
class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void rowValue_data();
    void rowValue();
    void roundHalfEven_data();
    void roundHalfEven();
    void flagValue_data();
    void flagValue();
    void imageNumber_data();
    void imageNumber();
    void textWithSignBlank_data();
    void textWithSignBlank();
    void versionText_data();
    void versionText();
    void caption();
    void driveType_data();
    void driveType();
    void wholeDivision_data();
    void wholeDivision();
    void gaugeGeometry_data();
    void gaugeGeometry();
    void ribbonGeometry_data();
    void ribbonGeometry();
    void gaugeStep();
    void ribbonSteps_data();
    void ribbonSteps();
    void rowTextReadsBack_data();
    void rowTextReadsBack();
    void readingTime_data();
    void readingTime();
};

void TestNumbers::rowValue_data()
{
    // The rows pin how Row_Value reads the start of a row: leading blanks are skipped, then an
    // optional sign, digits and at most one decimal point are taken, and reading stops at the
    // first other character. So "1e3" reads as 1 because no exponent is read, and text with no
    // digit ("", "-", ".", "abc") gives 0.
    QTest::addColumn<QString>("row");
    QTest::addColumn<double>("value");
    QTest::newRow("digits then letters") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("blanks, sign, fraction, letter") << QStringLiteral("  -3.5x") << -3.5;
    QTest::newRow("fraction without whole part") << QStringLiteral(".5") << 0.5;
    QTest::newRow("negative fraction without whole part") << QStringLiteral("-.5") << -0.5;
    QTest::newRow("letters only") << QStringLiteral("abc") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("exponent is not read") << QStringLiteral("1e3") << 1.0;
    QTest::newRow("plus sign") << QStringLiteral("+7") << 7.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("leading blank") << QStringLiteral(" 96") << 96.0;
    QTest::newRow("second point stops") << QStringLiteral("3.25.1") << 3.25;
    QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
    // A settings row carries its meaning after the number, so "1 - няма" must read as 1 with the
    // rest ignored.
    QTest::newRow("settings flag row") << QStringLiteral("1 - няма") << 1.0;
}

void TestNumbers::rowValue()
{
    QFETCH(QString, row);
    QFETCH(double, value);
    QCOMPARE(Row_Value(row), value);
}

void TestNumbers::roundHalfEven_data()
{
    // Round_Half_Even sends ties to the even neighbour (0.5 to 0, 1.5 and 2.5 to 2, -2.5 to -2).
    // It clamps results to -2147483648..2147483647, sends infinity to the top of that range and
    // sends NaN to 0.
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("0.5 to even 0") << 0.5 << qint64(0);
    QTest::newRow("1.5 to even 2") << 1.5 << qint64(2);
    QTest::newRow("2.5 to even 2") << 2.5 << qint64(2);
    QTest::newRow("-2.5 to even -2") << -2.5 << qint64(-2);
    QTest::newRow("-0.5 to 0") << -0.5 << qint64(0);
    QTest::newRow("2.6 up") << 2.6 << qint64(3);
    // 4999.9998 must give 5000, the nearest whole number. The gauge tests rely on this when a
    // float ratio leaves a size a hair below a whole number of twips.
    QTest::newRow("just below a whole") << 4999.9998 << qint64(5000);
    QTest::newRow("huge clamps high") << 1e20 << qint64(2147483647);
    QTest::newRow("huge negative clamps low") << -1e20 << qint64(-2147483648LL);
    QTest::newRow("infinity clamps") << std::numeric_limits<double>::infinity() << qint64(2147483647);
    QTest::newRow("NaN is 0") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TestNumbers::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(Round_Half_Even(value), rounded);
}

void TestNumbers::flagValue_data()
{
    // Flag_Value looks only at the first character. A digit gives its own value, so "7x" is 7, and
    // anything else, including a leading blank, a minus or a missing row, gives 0.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("flag");
    QTest::newRow("on with meaning") << QStringLiteral("1 - няма") << 1;
    QTest::newRow("off with blanks") << QStringLiteral("0  - ") << 0;
    QTest::newRow("leading blank is off") << QStringLiteral(" 1") << 0;
    QTest::newRow("missing row") << QString() << 0;
    QTest::newRow("minus is off") << QStringLiteral("-1") << 0;
    QTest::newRow("first digit only") << QStringLiteral("7x") << 7;
}

void TestNumbers::flagValue()
{
    QFETCH(QString, row);
    QFETCH(int, flag);
    QCOMPARE(Flag_Value(row), flag);
}

void TestNumbers::imageNumber_data()
{
    // Image_Number_Of rounds the read value down, not toward zero: 2.9 gives 2 but -0.5 gives -1.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("image");
    QTest::newRow("whole") << QStringLiteral("3") << 3;
    QTest::newRow("fraction rounds down") << QStringLiteral("2.9") << 2;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("negative fraction rounds down") << QStringLiteral("-0.5") << -1;
}

void TestNumbers::imageNumber()
{
    QFETCH(QString, row);
    QFETCH(int, image);
    QCOMPARE(Image_Number_Of(row), image);
}

void TestNumbers::textWithSignBlank_data()
{
    // Zero and positive values get a blank where a minus would stand, so 96 is written " 96" and 0
    // is " 0", while -3 stays "-3".
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << qint64(96) << QStringLiteral(" 96");
    QTest::newRow("negative") << qint64(-3) << QStringLiteral("-3");
    QTest::newRow("zero") << qint64(0) << QStringLiteral(" 0");
}

void TestNumbers::textWithSignBlank()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(Text_With_Sign_Blank(value), text);
}

void TestNumbers::versionText_data()
{
    // Version_Text takes the row value in hundredths. 96 becomes .96 with its leading zero
    // dropped, and 5 becomes .05. Trailing zeros go, so 150 is 1.5 and 200 is 2, and the sign
    // position is blank unless the value is negative.
    QTest::addColumn<double>("row_value");
    QTest::addColumn<QString>("text");
    QTest::newRow("below one") << 96.0 << QStringLiteral(" .96");
    QTest::newRow("one decimal") << 150.0 << QStringLiteral(" 1.5");
    QTest::newRow("whole") << 200.0 << QStringLiteral(" 2");
    QTest::newRow("negative") << -150.0 << QStringLiteral("-1.5");
    QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
    QTest::newRow("leading zero decimal") << 5.0 << QStringLiteral(" .05");
}

void TestNumbers::versionText()
{
    QFETCH(double, row_value);
    QFETCH(QString, text);
    QCOMPARE(Version_Text(row_value), text);
}

void TestNumbers::caption()
{
    // The doubled blanks come from the pieces. Version_Text(96) starts with its sign blank ("
    // .96"), and the last argument is passed with its own leading blank, so each follows a single
    // blank of the caption's fixed text.
    QCOMPARE(Compose_Caption(QStringLiteral("Урок"), QStringLiteral("Тема"), 96, QStringLiteral(" 20261213")),
             QStringLiteral("Урок Тема  Версия  .96 от  20261213"));
}

void TestNumbers::driveType_data()
{
    // Drive_Type_From decides by the file system name first and by the device only after. tmpfs
    // and ramfs are RAM, iso9660 and udf are CD-ROM whatever the removable flag, and nfs, nfs4,
    // cifs, smb3, sshfs, fuse.sshfs and 9p are network.
    QTest::addColumn<QString>("file_system");
    QTest::addColumn<bool>("has_device");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<int>("code");
    QTest::newRow("tmpfs") << QStringLiteral("tmpfs") << false << false << int(Drive_Ram);
    QTest::newRow("ramfs") << QStringLiteral("ramfs") << false << false << int(Drive_Ram);
    QTest::newRow("iso9660") << QStringLiteral("iso9660") << true << true << int(Drive_Cdrom);
    QTest::newRow("udf") << QStringLiteral("udf") << true << false << int(Drive_Cdrom);
    QTest::newRow("nfs") << QStringLiteral("nfs") << false << false << int(Drive_Network);
    QTest::newRow("nfs4") << QStringLiteral("nfs4") << false << false << int(Drive_Network);
    QTest::newRow("cifs") << QStringLiteral("cifs") << false << false << int(Drive_Network);
    QTest::newRow("smb3") << QStringLiteral("smb3") << false << false << int(Drive_Network);
    QTest::newRow("sshfs") << QStringLiteral("sshfs") << false << false << int(Drive_Network);
    QTest::newRow("fuse.sshfs") << QStringLiteral("fuse.sshfs") << false << false << int(Drive_Network);
    QTest::newRow("9p") << QStringLiteral("9p") << false << false << int(Drive_Network);
    // Other names fall to the device: a removable device gives Drive_Removable and a fixed one
    // gives Drive_Fixed, for ext4 and vfat alike.
    QTest::newRow("ext4 on a removable device") << QStringLiteral("ext4") << true << true << int(Drive_Removable);
    QTest::newRow("ext4 on a fixed device") << QStringLiteral("ext4") << true << false << int(Drive_Fixed);
    QTest::newRow("vfat on a removable device") << QStringLiteral("vfat") << true << true << int(Drive_Removable);
    // Having no device does not always mean unknown: an empty name and proc give Drive_Unknown,
    // while overlay gives Drive_Fixed.
    QTest::newRow("no file system") << QString() << false << false << int(Drive_Unknown);
    QTest::newRow("proc without device") << QStringLiteral("proc") << false << false << int(Drive_Unknown);
    QTest::newRow("overlay without device") << QStringLiteral("overlay") << false << false << int(Drive_Fixed);
}

void TestNumbers::driveType()
{
    QFETCH(QString, file_system);
    QFETCH(bool, has_device);
    QFETCH(bool, removable);
    QFETCH(int, code);
    QCOMPARE(Drive_Type_From(file_system, has_device, removable), code);
}

void TestNumbers::wholeDivision_data()
{
    // Whole_Division truncates toward zero as C++ integer division does, so -7/2 and 7/-2 are both
    // -3. A zero divisor yields 0 instead of trapping.
    QTest::addColumn<qint64>("dividend");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("quotient");
    QTest::newRow("7/2") << qint64(7) << qint64(2) << qint64(3);
    QTest::newRow("-7/2 toward zero") << qint64(-7) << qint64(2) << qint64(-3);
    QTest::newRow("7/-2 toward zero") << qint64(7) << qint64(-2) << qint64(-3);
    QTest::newRow("zero divisor") << qint64(7) << qint64(0) << qint64(0);
}

void TestNumbers::wholeDivision()
{
    QFETCH(qint64, dividend);
    QFETCH(qint64, divisor);
    QFETCH(qint64, quotient);
    QCOMPARE(Whole_Division(dividend, divisor), quotient);
}

// The layout ratios are floats, so a yellow part of 5000 twips comes back a
// hair off (client 5016: 4999.9995, client 9000: 5000.0001); it must round to
// the nearest twip before the division, not truncate.
void TestNumbers::gaugeGeometry_data()
{
    // Each ratio is set to the client height over the wanted part size, so dividing the client
    // height by a ratio gives that part back. The increment is the rounded yellow height over the
    // divisor, truncated: 5000 / 20 = 250, and 5000 / 30 = 166 with 20 twips left. A divisor of 0
    // gives 0.
    QTest::addColumn<double>("client_height");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("increment");
    QTest::newRow("20 steps") << 7500.0 << 20 << 250;
    QTest::newRow("20 steps, yellow a hair short") << 5016.0 << 20 << 250;
    QTest::newRow("20 steps, yellow a hair long") << 9000.0 << 20 << 250;
    QTest::newRow("30 steps leave 20 twips") << 7500.0 << 30 << 166;
    QTest::newRow("no reading time") << 7500.0 << 0 << 0;
}

void TestNumbers::gaugeGeometry()
{
    QFETCH(double, client_height);
    QFETCH(int, divisor);
    QFETCH(int, increment);
    // Compute_Gauge_Geometry reads the yellow height from row g, column 3, and the grey top and
    // height from row g + 1, columns 1 and 3.
    const int g = 6;
    Layout_State layout;
    layout.Layout_Ratio[g][3] = float(client_height / 5000.0);     // yellow height 5000
    layout.Layout_Ratio[g + 1][1] = float(client_height / 5200.0); // grey top 5200
    layout.Layout_Ratio[g + 1][3] = float(client_height / 1800.0); // grey height 1800

    Lenta_Geometry lenta;
    Compute_Gauge_Geometry(lenta, layout, g, client_height, qint16(divisor));
    QCOMPARE(qRound(lenta.Gauge_Yellow_Height), 5000);
    QCOMPARE(qRound(lenta.Gauge_Grey_Top), 5200);
    QCOMPARE(qRound(lenta.Gauge_Grey_Height), 1800);
    QCOMPARE(lenta.Gauge_Increment, float(increment));
}

void TestNumbers::ribbonGeometry_data()
{
    // The ribbon increment is the rounded red width over the last plan index, truncated. 11000 / 7
    // = 1571.43 gives 1571 with 3 twips left over. 11000 / 8 gives exactly 1375 only if the float
    // width, a hair under 11000, is rounded first. A last index of 0 gives 0.
    QTest::addColumn<double>("client_width");
    QTest::addColumn<int>("last_plan_index");
    QTest::addColumn<int>("increment");
    QTest::newRow("7 points, 3 twips left") << 12000.0 << 7 << 1571;
    QTest::newRow("7 points, wider window") << 14400.0 << 7 << 1571;
    QTest::newRow("8 points, red width a hair short") << 12000.0 << 8 << 1375;
    QTest::newRow("no plan points") << 12000.0 << 0 << 0;
}

void TestNumbers::ribbonGeometry()
{
    QFETCH(double, client_width);
    QFETCH(int, last_plan_index);
    QFETCH(int, increment);
    // Compute_Ribbon_Geometry reads the red left and red width from row b, columns 0 and 2, and
    // the green width from row b + 1, column 2, each as client width over the ratio.
    const int b = 9;
    Layout_State layout;
    layout.Layout_Ratio[b][0] = float(client_width / 300.0);     // red left 300
    layout.Layout_Ratio[b][2] = float(client_width / 11000.0);   // red width 11000
    layout.Layout_Ratio[b + 1][2] = float(client_width / 400.0); // green width 400

    Lenta_Geometry lenta;
    // Ribbon_Done starts at 5, so the check below shows that computing the geometry resets the
    // done count to 0.
    lenta.Ribbon_Done = 5;
    Compute_Ribbon_Geometry(lenta, layout, b, client_width, qint16(last_plan_index));
    QCOMPARE(qRound(lenta.Ribbon_Red_Left), 300);
    QCOMPARE(qRound(lenta.Ribbon_Red_Width), 11000);
    QCOMPARE(qRound(lenta.Ribbon_Green_Width), 400);
    QCOMPARE(lenta.Ribbon_Done, 0);
    QCOMPARE(lenta.Ribbon_Increment, float(increment));
}

// The grey part grows upward: its top moves up by the step as its height grows.
void TestNumbers::gaugeStep()
{
    // One step moves the increment from yellow to grey. The top goes 5500 - 250 = 5250, the grey
    // height 15 + 250 = 265 and the yellow height 400 - 250 = 150.
    Lenta_Geometry lenta;
    lenta.Gauge_Grey_Top = 5500;
    lenta.Gauge_Grey_Height = 15;
    lenta.Gauge_Yellow_Height = 400;
    lenta.Gauge_Increment = 250;
    Step_Gauge(lenta);
    QCOMPARE(lenta.Gauge_Grey_Top, 5250.0f);
    QCOMPARE(lenta.Gauge_Grey_Height, 265.0f);
    QCOMPARE(lenta.Gauge_Yellow_Height, 150.0f);
    Step_Gauge(lenta); // 150 - 250 is below 1: the yellow part is gone, not negative
    QCOMPARE(lenta.Gauge_Yellow_Height, 0.0f);
    // On the second call the top still moves by the full 250, even though the yellow part had only
    // 150 left to give.
    QCOMPARE(lenta.Gauge_Grey_Top, 5000.0f);
}

void TestNumbers::ribbonSteps_data()
{
    // Step_Ribbon with last plan index 7 moves only while Ribbon_Done is below 7. Each move adds
    // the increment to the red left (300 + 1571 = 1871) and to the green width (15 + 1571 = 1586),
    // takes it from the red width (11000 - 1571 = 9429) and counts one more point done.
    QTest::addColumn<int>("red_width");
    QTest::addColumn<int>("done");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("red_after");
    QTest::newRow("a step") << 11000 << 0 << true << 9429;
    QTest::newRow("the last point") << 11000 << 6 << true << 9429;
    // Once done reaches 7, the call returns false and leaves every part and the count as they
    // were.
    QTest::newRow("every point counted") << 11000 << 7 << false << 11000;
    // A red width left under 10 twips drops to 0: 1581 - 1571 = 10 stays, while 1580 - 1571 = 9
    // becomes 0.
    QTest::newRow("10 twips of red stay") << 1581 << 0 << true << 10;
    QTest::newRow("9 twips of red are gone") << 1580 << 0 << true << 0;
}

void TestNumbers::ribbonSteps()
{
    QFETCH(int, red_width);
    QFETCH(int, done);
    QFETCH(bool, moves);
    QFETCH(int, red_after);
    Lenta_Geometry lenta;
    lenta.Ribbon_Red_Left = 300;
    lenta.Ribbon_Red_Width = float(red_width);
    lenta.Ribbon_Green_Width = 15;
    lenta.Ribbon_Increment = 1571;
    lenta.Ribbon_Done = done;
    QCOMPARE(Step_Ribbon(lenta, 7), moves);
    QCOMPARE(lenta.Ribbon_Done, moves ? done + 1 : done);
    QCOMPARE(lenta.Ribbon_Red_Width, float(red_after));
    QCOMPARE(lenta.Ribbon_Red_Left, moves ? 1871.0f : 300.0f);
    QCOMPARE(lenta.Ribbon_Green_Width, moves ? 1586.0f : 15.0f);
}

// Whatever the locale (this test also runs under bg_BG.UTF-8, whose decimal
// mark is a comma), a number written into a row reads back as the same number.
void TestNumbers::rowTextReadsBack_data()
{
    // Row_Text writes a point as the decimal mark, with no group separators and no exponent, and
    // with as many digits as reading back needs (a third takes 16). Negative zero is written "0".
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 152.0 << "152";
    QTest::newRow("fraction") << 24.75 << "24.75";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("negative fraction") << -0.5 << "-0.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("thousands, no separator") << 21474838.47 << "21474838.47";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.3333333333333333";
    // Having no exponent matters because Row_Value stops at an "e": 1e21 written as "1e+21" would
    // read back as 1.
    QTest::newRow("tiny, no exponent") << 1e-7 << "0.0000001";
    QTest::newRow("huge, no exponent") << 1e21 << "1000000000000000000000";
}

void TestNumbers::rowTextReadsBack()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Row_Text(value), text);
    // The round trip ties writing to reading. A locale's decimal comma would stop Row_Value, so
    // "24,75" would read back as only 24.
    QCOMPARE(Row_Value(Row_Text(value)), value);
}

// A point's reading time: characters * factor / 100 + 2, rounded to whole seconds.
void TestNumbers::readingTime_data()
{
    // Worked rows: 91 * 25 / 100 + 2 = 24.75 rounds to 25, and 137 * 13 / 100 + 2 = 19.81 rounds
    // to 20. 2.5 and 3.5 go to the even 2 and 4, and a factor of 0 leaves only the 2 seconds
    // added.
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("seconds");
    QTest::newRow("91 at 25: 24.75 s") << 91 << 25 << 25;
    QTest::newRow("137 at 13: 19.81 s") << 137 << 13 << 20;
    QTest::newRow("300 at 50: 152 s") << 300 << 50 << 152;
    QTest::newRow("50 at 1: 2.5 s, ties to even") << 50 << 1 << 2;
    QTest::newRow("150 at 1: 3.5 s, ties to even") << 150 << 1 << 4;
    QTest::newRow("factor 0") << 500 << 0 << 2;
    // A negative result, here 1000 * -1 / 100 + 2 = -8, comes back as 0. 100000 * 32767 / 100 + 2
    // comes back as 32767, the qint16 maximum that Reading_Seconds returns.
    QTest::newRow("negative factor") << 1000 << -1 << 0;
    QTest::newRow("beyond 16 bits") << 100000 << 32767 << 32767;
}

void TestNumbers::readingTime()
{
    QFETCH(int, characters);
    QFETCH(int, factor);
    QFETCH(int, seconds);
    ContentStore store;
    // Point 1's time goes into the store and is read back out of it, so the expected seconds cover
    // every limit along that path, not just Reading_Time_Of's arithmetic.
    store.Set_List(Address::Wremena_2, RowList(QStringList{QStringLiteral("heading")}, false));
    Set_Reading_Time(store, 1, Reading_Time_Of(characters, factor));
    QCOMPARE(Reading_Seconds(store, 1), qint16(seconds));
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, since none of these tests needs a GUI.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
