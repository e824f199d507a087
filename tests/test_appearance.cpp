// The appearance window's colour rules, without a display: composing and
// splitting a colour value, the code display, and what a slider movement
// writes into the appearance store.
#include "lesson/appearance.h"
#include "lesson/store_addresses.h"
#include "lesson/store_design.h"

#include <QtTest>

// The colour rules run without a display, so QTEST_GUILESS_MAIN is enough.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    // A colour value holds red in its lowest byte, green in the next and blue in the third: grey
    // 128 is 128 + 128 × 256 + 128 × 65536 = 8421504, and blue 255 alone is 255 × 65536 =
    // 16711680.
    void composeAndSplit_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("value");
        QTest::newRow("black") << 0 << 0 << 0 << 0;
        QTest::newRow("design window red") << 128 << 0 << 0 << 128;
        QTest::newRow("design field green") << 0 << 128 << 0 << 32768;
        QTest::newRow("grey") << 128 << 128 << 128 << 8421504;
        QTest::newRow("blue alone") << 0 << 0 << 255 << 16711680;
        QTest::newRow("white") << 255 << 255 << 255 << 16777215;
        QTest::newRow("each byte its own") << 1 << 2 << 3 << 0x030201;
    }
    void composeAndSplit()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(int, value);
        QCOMPARE(Compose_Colour(red, green, blue), qint32(value));
        // The braces stand inside parentheses because QCOMPARE is a macro, and the commas of a
        // braced list would otherwise split its arguments.
        QCOMPARE(Split_Colour(value), (Colour_Components{red, green, blue}));
    }

    // The top byte marks a system colour; splitting takes the low three.
    void splitIgnoresTheTopByte_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        // -2147483640 is 0x80000008; dropping the top byte leaves 8 in the red byte and 0 for
        // green and blue.
        QTest::newRow("window text 80000008h") << qint32(-2147483640) << 8 << 0 << 0;
        QTest::newRow("button face 8000000Fh") << qint32(-2147483633) << 15 << 0 << 0;
        QTest::newRow("all bits") << qint32(-1) << 255 << 255 << 255;
        // A top byte that is no system mark is dropped as well, leaving 0x78, 0x56 and 0x34.
        QTest::newRow("stray top byte 12h") << qint32(0x12345678) << 0x78 << 0x56 << 0x34;
    }
    void splitIgnoresTheTopByte()
    {
        QFETCH(qint32, value);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QCOMPARE(Split_Colour(value), (Colour_Components{red, green, blue}));
    }

    // The text gives the signed decimal value, then "/H" and the hex digits in capitals without
    // leading zeros; a negative value shows all eight hex digits of its 32-bit pattern, so -1
    // shows as FFFFFFFF.
    void codeText_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint32(0) << QStringLiteral("Цвят в 10/16-тичен код =0 /H0");
        QTest::newRow("grey") << qint32(8421504) << QStringLiteral("Цвят в 10/16-тичен код =8421504 /H808080");
        QTest::newRow("capital letters, no leading zeros")
            << qint32(0x00ABCDEF - 0xAB0000) << QStringLiteral("Цвят в 10/16-тичен код =52719 /HCDEF");
        QTest::newRow("white") << qint32(16777215) << QStringLiteral("Цвят в 10/16-тичен код =16777215 /HFFFFFF");
        QTest::newRow("system colour, all 8 digits")
            << qint32(-2147483640) << QStringLiteral("Цвят в 10/16-тичен код =-2147483640 /H80000008");
        QTest::newRow("minus one") << qint32(-1) << QStringLiteral("Цвят в 10/16-тичен код =-1 /HFFFFFFFF");
    }
    void codeText()
    {
        QFETCH(qint32, value);
        QFETCH(QString, text);
        QCOMPARE(Colour_Code_Text(value), text);
    }

    // The ratios WCAG gives for these pairs; and the text colour chosen for a
    // ground is the one of black and white that reads at least 4.5 : 1.
    void contrast_data()
    {
        // against_black is the ratio of the ground against black; text is the colour the rules
        // choose to write on that ground.
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("against_black");
        QTest::addColumn<QColor>("text");
        QTest::newRow("white") << QColor(255, 255, 255) << 21.0 << QColor(Qt::black);
        QTest::newRow("black") << QColor(0, 0, 0) << 1.0 << QColor(Qt::white);
        QTest::newRow("almost black 0, 0, 1") << QColor(0, 0, 1) << 1.0004 << QColor(Qt::white);
        QTest::newRow("navy") << QColor(0, 0, 128) << 1.3117 << QColor(Qt::white);
        QTest::newRow("design window red 128, 0, 0") << QColor(128, 0, 0) << 1.9178 << QColor(Qt::white);
        QTest::newRow("pure red") << QColor(255, 0, 0) << 5.252 << QColor(Qt::black);
        QTest::newRow("pure blue") << QColor(0, 0, 255) << 2.444 << QColor(Qt::white);
        QTest::newRow("grey 128") << QColor(128, 128, 128) << 5.3172 << QColor(Qt::black);
        // Grey 117 reads about 4.558 against black and about 4.61 against white, so both pass 4.5
        // and white, the larger, is expected; for grey 118 black reads 4.623 and white about 4.54,
        // and black is expected. The rows thus place the switch where the larger ratio changes
        // sides.
        QTest::newRow("grey 117, the last for white") << QColor(117, 117, 117) << 4.5578 << QColor(Qt::white);
        QTest::newRow("grey 118, the first for black") << QColor(118, 118, 118) << 4.6233 << QColor(Qt::black);
        QTest::newRow("light 255, 255, 200") << QColor(255, 255, 200) << 20.39 << QColor(Qt::black);
    }
    void contrast()
    {
        QFETCH(QColor, ground);
        QFETCH(double, against_black);
        QFETCH(QColor, text);
        // The ratio must match to within 0.001; on failure the message shows the ratio that was
        // computed.
        QVERIFY2(qAbs(Contrast_Ratio(ground, QColor(0, 0, 0)) - against_black) < 0.001,
                 qPrintable(QString::number(Contrast_Ratio(ground, QColor(0, 0, 0)))));
        // Swapping the two colours must not change the ratio.
        QCOMPARE(Contrast_Ratio(QColor(0, 0, 0), ground), Contrast_Ratio(ground, QColor(0, 0, 0)));
        QCOMPARE(Legible_Text_Colour(ground), text);
        // Whichever colour is chosen must reach Legible_Contrast against its ground.
        QVERIFY(Contrast_Ratio(Legible_Text_Colour(ground), ground) >= Legible_Contrast);
    }

    // A trailing bracketed foundry tag is dropped, names that then repeat are kept once at the
    // place they first appear, and brackets inside a name are left as they are.
    void font_family_names_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one foundry each") << QStringList{"DejaVu Sans", "Liberation Serif"}
                                          << QStringList{"DejaVu Sans", "Liberation Serif"};
        QTest::newRow("foundries of one family")
            << QStringList{"C059 [UKWN]", "C059 [urw]", "D050000L"} << QStringList{"C059", "D050000L"};
        QTest::newRow("plain name and foundries")
            << QStringList{"Nimbus Sans", "Nimbus Sans [UKWN]", "Nimbus Sans [urw]", "Nimbus Sans Narrow"}
            << QStringList{"Nimbus Sans", "Nimbus Sans Narrow"};
        QTest::newRow("first place kept")
            << QStringList{"B [x]", "A", "B [y]"} << QStringList{"B", "A"};
        QTest::newRow("brackets inside a name stay") << QStringList{"Font [Test] Sans"}
                                                     << QStringList{"Font [Test] Sans"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void font_family_names()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, names);
        QCOMPARE(Font_Family_Names(families), names);
    }

    // A movement writes its own component row and the target's colour row,
    // and nothing of the other targets.
    void sliderMoveWritesTheTarget()
    {
        // The appearance list starts from its design rows; the snapshot taken next is a copy, so
        // later writes to the store don't change it.
        ContentStore store;
        store.Set_List(Address::List_Un_2, RowList(Design_Appearance_Rows(), false));
        const QStringList before = store.List(Address::List_Un_2).Rows();
        const int positions[3] = {255, 128, 0};
        // Red of the field target is moved, with positions 255, 128 and 0, so the returned colour
        // is 255 + 128 × 256 = 33023.
        QCOMPARE(Store_Slider_Move(store, Colour_Target::Field, 0, positions), qint32(33023));
        const RowList &rows = store.List(Address::List_Un_2);
        // Row 8 takes the moved component and row 7 the composed colour; the other 17 of the 19
        // rows must keep their design text.
        QCOMPARE(rows.Row(8), QStringLiteral("255"));
        QCOMPARE(rows.Row(7), QStringLiteral("33023"));
        for (int r = 0; r < 19; ++r) {
            if (r != 7 && r != 8)
                QCOMPARE(rows.Row(r), before.at(r));
        }
        // Blue of the caption target: row 18 and row 15.
        const int blue[3] = {0, 0, 200};
        // The colour is composed from all three positions passed in, with red and green at 0, so
        // it is 200 × 65536 even though the stored red of this target stays 192; only the moved
        // component's row and the colour row are written.
        QCOMPARE(Store_Slider_Move(store, Colour_Target::Caption, 2, blue), qint32(200 * 65536));
        QCOMPARE(rows.Row(18), QStringLiteral("200"));
        QCOMPARE(rows.Row(15), QStringLiteral("13107200"));
        QCOMPARE(rows.Row(16), QStringLiteral("192")); // red row of a component not moved stays
    }
};

QTEST_GUILESS_MAIN(TestAppearance)
#include "test_appearance.moc"
