// The appearance window: it opens on the main window's live colours and font,
// its sliders and lists write the appearance store at once and preview on its
// own controls, "Запис" carries the store to exactly the controls that take
// it, and "Отказ" or any other close carries nothing.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_zad.h"
#include "lesson/store_addresses.h"
#include "settings/cwiat.h"
#include "lesson/appearance.h"
#include "widgets/colours.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QSet>
#include <QRadioButton>
#include <QSlider>

namespace {

const QString Code_Prefix = QStringLiteral("Цвят в 10/16-тичен код =");

QString Row(LessonFixture &f, int r)
{
    return f.store.List(Address::List_Un_2).Row(r);
}

// What the appearance can change on a control.
struct Look
{
    QVariant background;
    QVariant text_colour;
    QString family;
    double points = 0;
    QColor ground; // what a list or field without a colour of its own inherits
    friend bool operator==(const Look &, const Look &) = default;
};

Look Look_Of(const QWidget *w)
{
    return {w->property("lesson_background"), w->property("lesson_text_colour"), w->font().family(),
            w->font().pointSizeF(), w->palette().color(QPalette::Base)};
}

// Every control of the windows by "window/control", the client areas as
// "window/client".
QMap<QString, Look> Looks(const QList<QWidget *> &windows)
{
    QMap<QString, Look> looks;
    for (QWidget *window : windows) {
        looks.insert(window->objectName(), Look_Of(window));
        if (auto *main = qobject_cast<QMainWindow *>(window))
            looks.insert(window->objectName() + QStringLiteral("/client"), Look_Of(main->centralWidget()));
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                looks.insert(window->objectName() + QLatin1Char('/') + w->objectName(), Look_Of(w));
        }
    }
    return looks;
}

} // namespace

class TestCwiat : public QObject
{
    Q_OBJECT

    std::unique_ptr<LessonFixture> fixture;

    Vedo &Main() { return fixture->owner->Main_Window(); }

    // "Цвят/шрифт" in the main window.
    Cwiat &Open()
    {
        Action(&Main(), QStringLiteral("mnu_Cwqt"))->trigger();
        if (!fixture->owner->Appearance_Window_Exists())
            qFatal("the appearance window did not open");
        return fixture->owner->Appearance_Window();
    }

    static QSlider *Slider(Cwiat &c, int i) { return Find<QSlider>(&c, QStringLiteral("Slider1_%1").arg(i)); }
    static QRadioButton *Target(Cwiat &c, int k) { return Find<QRadioButton>(&c, QStringLiteral("Option1_%1").arg(k)); }
    static QLabel *Label(Cwiat &c, const QString &name) { return Find<QLabel>(&c, name); }
    static QString Code(Cwiat &c) { return Label(c, QStringLiteral("Label_Cv_3"))->text(); }
    static QWidget *Swatch(Cwiat &c) { return Find<QWidget>(&c, QStringLiteral("picColor")); }
    static TextField *Sample(Cwiat &c) { return Find<TextField>(&c, QStringLiteral("Text_Cv_0")); }
    static ListBox *List(Cwiat &c, int i) { return Find<ListBox>(&c, QStringLiteral("List_font_%1").arg(i)); }
    static QAction *Command(Cwiat &c, const char *name) { return Find<QAction>(&c, QString::fromLatin1(name)); }
    static int Checked_Target(Cwiat &c)
    {
        for (int k = 0; k < 4; ++k) {
            if (Target(c, k)->isChecked())
                return k;
        }
        return -1;
    }
    static QList<int> Sliders(Cwiat &c) { return {Slider(c, 0)->value(), Slider(c, 1)->value(), Slider(c, 2)->value()}; }

    // A window destroyed by a command is gone once its event handling is over.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        fixture = std::make_unique<LessonFixture>();
        fixture->Write_Config();
        fixture->Start();
    }
    void cleanup()
    {
        fixture.reset();
        Settle();
    }

    void opens_on_the_design_appearance()
    {
        Cwiat &c = Open();
        QVERIFY(c.isVisible());
        QCOMPARE(Row(*fixture, 1), QStringLiteral("Times New Roman"));
        QCOMPARE(Row(*fixture, 2), QStringLiteral("12"));
        QCOMPARE(Row(*fixture, 3), QStringLiteral("128"));
        QCOMPARE(Row(*fixture, 7), QStringLiteral("32768"));
        QCOMPARE(Row(*fixture, 11), QStringLiteral("8"));
        QCOMPARE(Row(*fixture, 15), QStringLiteral("192"));
        QCOMPARE(Checked_Target(c), 0);
        QCOMPARE(Sliders(c), (QList<int>{128, 0, 0}));
        const qint32 targets[4] = {128, 32768, 8, 192};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(Background_Value(Target(c, k)), targets[k]);
        QCOMPARE(Background_Value(Swatch(c)), 128);
        QCOMPARE(Background_Value(Sample(c)), 32768);
        QCOMPARE(Text_Colour_Value(Sample(c)), 8);
        // Placing the sliders on opening is not a movement: the numbers keep
        // their design captions until the user moves a slider or picks a target.
        QCOMPARE(Label(c, QStringLiteral("Label_ST_0"))->text(), QStringLiteral("R"));
        QCOMPARE(Code(c), QStringLiteral("Цвят"));
        QCOMPARE(Row(*fixture, 8), QStringLiteral("0"));
        QCOMPARE(Row(*fixture, 9), QStringLiteral("128"));
        QCOMPARE(Row(*fixture, 16), QStringLiteral("192"));
    }

    // A movement of slider `component` on target `target` shows at once on
    // the target's own preview and nowhere else of the other targets'.
    void movement_previews_its_target_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("component");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("colour_row");
        QTest::addColumn<qint32>("colour");
        QTest::addColumn<QString>("preview"); // control and what of it shows the colour
        QTest::newRow("window red") << 0 << 0 << 10 << 3 << qint32(10) << "client background";
        QTest::newRow("field red to 255") << 1 << 0 << 255 << 7 << qint32(33023) << "sample background";
        QTest::newRow("field text blue") << 2 << 2 << 1 << 11 << qint32(65536 + 8) << "sample text";
        QTest::newRow("caption green") << 3 << 1 << 1 << 15 << qint32(192 + 256) << "button only";
    }
    void movement_previews_its_target()
    {
        QFETCH(int, target);
        QFETCH(int, component);
        QFETCH(int, position);
        QFETCH(int, colour_row);
        QFETCH(qint32, colour);
        QFETCH(QString, preview);
        Cwiat &c = Open();
        Target(c, target)->click();
        QCOMPARE(Checked_Target(c), target);
        Slider(c, component)->setValue(position);
        QCOMPARE(Row(*fixture, 4 + 4 * target + component), QString::number(position));
        QCOMPARE(Row(*fixture, colour_row), QString::number(colour));
        QCOMPARE(Background_Value(Swatch(c)), colour);
        QCOMPARE(Background_Value(Target(c, target)), colour);
        QCOMPARE(Label(c, QStringLiteral("Label_ST_%1").arg(component))->text(), QString::number(position));
        QCOMPARE(Code(c), Code_Prefix + QString::number(colour) + QStringLiteral(" /H") +
                                            QString::number(colour, 16).toUpper());
        const QVariant client = c.centralWidget()->property("lesson_background");
        QCOMPARE(preview == QLatin1String("client background"), client.isValid() && client.toInt() == colour);
        QCOMPARE(Background_Value(Sample(c)), preview == QLatin1String("sample background") ? colour : 32768);
        QCOMPARE(Text_Colour_Value(Sample(c)), preview == QLatin1String("sample text") ? colour : 8);
        // The other targets' buttons keep their colours.
        const qint32 design[4] = {128, 32768, 8, 192};
        for (int k = 0; k < 4; ++k) {
            if (k != target)
                QCOMPARE(Background_Value(Target(c, k)), design[k]);
        }
        // Nothing reaches the lesson's windows before "Запис".
        QCOMPARE(Background_Value(Main().centralWidget()), 128);
        QCOMPARE(Background_Value(Text_U(&Main(), 0)), 32768);
    }

    void choosing_a_target_shows_its_components()
    {
        Cwiat &c = Open();
        Target(c, 1)->click();
        QCOMPARE(Sliders(c), (QList<int>{0, 128, 0}));
        QCOMPARE(Label(c, QStringLiteral("Label_ST_1"))->text(), QStringLiteral("128"));
        QCOMPARE(Code(c), Code_Prefix + QStringLiteral("32768 /H8000"));
        Target(c, 2)->click();
        QCOMPARE(Sliders(c), (QList<int>{8, 0, 0}));
        QCOMPARE(Code(c), Code_Prefix + QStringLiteral("8 /H8"));
        Slider(c, 0)->setValue(0);
        Slider(c, 2)->setValue(0);
        QCOMPARE(Code(c), Code_Prefix + QStringLiteral("0 /H0"));
        Target(c, 0)->click();
        Slider(c, 1)->setValue(128);
        Slider(c, 2)->setValue(128);
        QCOMPARE(Code(c), Code_Prefix + QStringLiteral("8421504 /H808080"));
        // Choosing a target writes nothing.
        QCOMPARE(Row(*fixture, 11), QStringLiteral("0"));
        QCOMPARE(Row(*fixture, 7), QStringLiteral("32768"));
    }

    // The target follows the checked button whatever checked it: a screen
    // reader's toggle checks the button without a click.
    void every_way_of_checking_a_target_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click") << "click";
        QTest::newRow("Space") << "Space";
        QTest::newRow("screen reader toggle") << "toggle";
        QTest::newRow("screen reader press") << "press";
    }
    void every_way_of_checking_a_target()
    {
        QFETCH(QString, way);
        Cwiat &c = Open();
        QRadioButton *text_colour = Target(c, 2);
        if (way == QLatin1String("click")) {
            text_colour->click();
        } else if (way == QLatin1String("Space")) {
            c.show();
            QVERIFY(QTest::qWaitForWindowActive(&c));
            text_colour->setFocus(Qt::TabFocusReason);
            QTest::keyClick(text_colour, Qt::Key_Space);
        } else {
            QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(text_colour)->actionInterface();
            QVERIFY(actions);
            actions->doAction(way == QLatin1String("toggle") ? QAccessibleActionInterface::toggleAction()
                                                             : QAccessibleActionInterface::pressAction());
            QTRY_VERIFY(text_colour->isChecked()); // a press is an animated click
        }
        QCOMPARE(Checked_Target(c), 2);
        QCOMPARE(Sliders(c), (QList<int>{8, 0, 0}));
        Slider(c, 0)->setValue(255);
        QCOMPARE(Row(*fixture, 12), QStringLiteral("255"));
        QCOMPARE(Row(*fixture, 11), QStringLiteral("255"));
        QCOMPARE(Row(*fixture, 3), QStringLiteral("128")); // the window's colour is untouched
    }

    // Opening splits the captured colours into the component rows and puts
    // the sliders on target 0's.
    void opening_splits_the_live_colours()
    {
        Set_Background(Main().centralWidget(), 0x030201);
        Set_Background(Label_U(&Main(), 3), 0x0C0B0A);
        Cwiat &c = Open();
        QCOMPARE(Sliders(c), (QList<int>{1, 2, 3}));
        QCOMPARE(Background_Value(Swatch(c)), qint32(0x030201));
        QStringList components;
        for (int r : {4, 5, 6, 16, 17, 18})
            components.append(Row(*fixture, r));
        QCOMPARE(components, (QStringList{"1", "2", "3", "10", "11", "12"}));
    }

    // The main window's text colour as a system colour (window text,
    // 80000008h): it reaches the store as its 32-bit value, choosing its
    // target keeps it, and only a movement replaces it.
    void a_system_colour_survives_until_a_movement()
    {
        Set_Text_Colour(Text_U(&Main(), 0), qint32(-2147483640));
        Cwiat &c = Open();
        QCOMPARE(Row(*fixture, 11), QStringLiteral("-2147483640"));
        QCOMPARE(Row(*fixture, 12), QStringLiteral("8"));
        QCOMPARE(Row(*fixture, 13), QStringLiteral("0"));
        QCOMPARE(Row(*fixture, 14), QStringLiteral("0"));
        QCOMPARE(Background_Value(Target(c, 2)), qint32(-2147483640));
        Target(c, 2)->click();
        QCOMPARE(Sliders(c), (QList<int>{8, 0, 0}));
        QCOMPARE(Row(*fixture, 11), QStringLiteral("-2147483640"));
        Slider(c, 1)->setValue(16);
        QCOMPARE(Row(*fixture, 11), QStringLiteral("4104"));
    }

    void the_stored_font_size_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("selected");
        QTest::newRow("smallest in the list") << 8.0 << "8" << 0;
        QTest::newRow("design 12") << 12.0 << "12" << 4;
        QTest::newRow("largest in the list") << 14.0 << "14" << 6;
        QTest::newRow("below the list") << 7.0 << "7" << -1;
        QTest::newRow("above the list") << 20.0 << "20" << -1;
        QTest::newRow("fraction") << 10.5 << "10.5" << -1;
    }
    void the_stored_font_size()
    {
        QFETCH(double, points);
        QFETCH(QString, row);
        QFETCH(int, selected);
        QFont font = Text_U(&Main(), 0)->font();
        font.setPointSizeF(points);
        Text_U(&Main(), 0)->setFont(font);
        Cwiat &c = Open();
        QCOMPARE(Row(*fixture, 2), row);
        QCOMPARE(List(c, 1)->Selected_Row(), selected);
        QCOMPARE(Sample(c)->font().pointSizeF(), points);
    }

    void choosing_font_and_size()
    {
        Cwiat &c = Open();
        Click_Row(List(c, 1), 6);
        QCOMPARE(Row(*fixture, 2), QStringLiteral("14"));
        QCOMPARE(Sample(c)->font().pointSizeF(), 14.0);
        QVERIFY(List(c, 0)->Count() > 1);
        const int r = List(c, 0)->Selected_Row() == 0 ? 1 : 0;
        const QString family = List(c, 0)->Row(r);
        Click_Row(List(c, 0), r);
        QCOMPARE(Row(*fixture, 1), family);
        QCOMPARE(Sample(c)->font().family(), family);
    }

    // Each family once, by its name alone; the stored font is selected.
    void the_font_list()
    {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() > 1);
        const QString last = families.last().section(QStringLiteral(" ["), 0, 0);
        Set_Field_Font(Text_U(&Main(), 0), last, 12);
        Cwiat &c = Open();
        QStringList rows;
        for (int r = 0; r < List(c, 0)->Count(); ++r)
            rows.append(List(c, 0)->Row(r));
        QCOMPARE(rows, Font_Family_Names(families));
        QCOMPARE(QSet<QString>(rows.cbegin(), rows.cend()).size(), rows.size());
        QCOMPARE(rows.filter(QStringLiteral(" [")), QStringList());
        QCOMPARE(List(c, 0)->Selected_Row(), rows.indexOf(last));
        QVERIFY(!Label(c, QStringLiteral("Font_Note"))->isVisible());
    }

    // A stored font that is not installed: the window says so and selects
    // the font the text fields really show. The store keeps the name it held
    // until the user picks a font, so "Запис" hands that back.
    void a_font_not_installed_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("a plain name") << QStringLiteral("Без такъв шрифт") << QStringLiteral("Без такъв шрифт");
        // The name comes from the lesson: shown as text, never as a heading.
        QTest::newRow("a name in markup") << QStringLiteral("<h1>Шрифт</h1>") << QStringLiteral("<h1>Шрифт</h1>");
    }
    void a_font_not_installed()
    {
        QFETCH(QString, missing);
        QFETCH(QString, quoted);
        Set_Field_Font(Text_U(&Main(), 0), missing, 12);
        const QString used = QFontInfo(Text_U(&Main(), 0)->font()).family();
        QVERIFY(used != missing);
        Cwiat &c = Open();
        QLabel *note = Label(c, QStringLiteral("Font_Note"));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 QStringLiteral("Шрифтът „%1“ не е инсталиран; вместо него се използва „%2“.").arg(quoted, used));
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QVERIFY(c.centralWidget()->rect().contains(note->geometry()));
        QCOMPARE(List(c, 0)->Row(List(c, 0)->Selected_Row()), used);
        QCOMPARE(QFontInfo(Sample(c)->font()).family(), used);
        QCOMPARE(Row(*fixture, 1), missing);
        Command(c, "mnu_zapis")->trigger();
        QCOMPARE(Row(*fixture, 1), missing);
        QCOMPARE(Text_U(&Main(), 1)->font().family(), missing);
    }

    // The code and the three numbers show whole at every value: the width
    // each text needs in its font is within its label.
    void the_numbers_show_whole_data()
    {
        QTest::addColumn<QList<int>>("rgb");
        QTest::newRow("grey 128") << QList<int>{128, 128, 128};
        QTest::newRow("255, 255, 200") << QList<int>{255, 255, 200};
        QTest::newRow("white") << QList<int>{255, 255, 255};
        QTest::newRow("black") << QList<int>{0, 0, 0};
    }
    void the_numbers_show_whole()
    {
        QFETCH(QList<int>, rgb);
        Cwiat &c = Open();
        for (int i = 0; i < 3; ++i)
            Slider(c, i)->setValue(rgb[i]);
        QCOMPARE(Code(c), Colour_Code_Text(Compose_Colour(rgb[0], rgb[1], rgb[2])));
        for (const char *name : {"Label_Cv_3", "Label_ST_0", "Label_ST_1", "Label_ST_2"}) {
            const QLabel *label = Label(c, QString::fromLatin1(name));
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->contentsRect().width(),
                     qPrintable(QStringLiteral("%1 needs %2 px for \"%3\", has %4")
                                    .arg(QLatin1String(name)).arg(needed).arg(label->text())
                                    .arg(label->contentsRect().width())));
        }
    }

    // Whatever the window's colour, its texts and the swatch's edge stand out
    // from what they stand on, read from the drawn window: the ink of each
    // label (the pixel furthest from its ground) against its ground (its
    // commonest pixel).
    void texts_stay_legible_data()
    {
        QTest::addColumn<QList<int>>("rgb");
        QTest::newRow("almost black 0, 0, 1") << QList<int>{0, 0, 1};
        QTest::newRow("navy") << QList<int>{0, 0, 128};
        QTest::newRow("dark red") << QList<int>{128, 0, 0};
        QTest::newRow("light 255, 255, 200") << QList<int>{255, 255, 200};
        QTest::newRow("white") << QList<int>{255, 255, 255};
    }
    void texts_stay_legible()
    {
        QFETCH(QList<int>, rgb);
        Cwiat &c = Open();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        Target(c, 0)->click(); // the window previews its own colour from here on
        for (int i = 0; i < 3; ++i)
            Slider(c, i)->setValue(rgb[i]);
        const QImage shot = c.grab().toImage();
        const auto at = [&](const QWidget *w, QPoint p) { return shot.pixelColor(w->mapTo(&c, p)); };
        for (QLabel *label : c.findChildren<QLabel *>()) {
            if (label->objectName().isEmpty() || !label->isVisible() || label->text().isEmpty())
                continue;
            QHash<QRgb, int> counts;
            for (int y = 0; y < label->height(); ++y) {
                for (int x = 0; x < label->width(); ++x)
                    ++counts[at(label, {x, y}).rgb()];
            }
            QRgb ground = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.value() > counts.value(ground))
                    ground = it.key();
            }
            double best = 1;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                best = std::max(best, Contrast_Ratio(QColor(it.key()), QColor(ground)));
            QVERIFY2(best >= Legible_Contrast, qPrintable(QStringLiteral("%1 \"%2\" reads %3 : 1")
                                                              .arg(label->objectName(), label->text()).arg(best)));
        }
        // The swatch is the window's colour here; its edge is what shows it.
        const QWidget *swatch = Swatch(c);
        const QColor edge = at(swatch, {swatch->width() / 2, 0});
        const QColor outside = at(swatch, {swatch->width() / 2, -2});
        QCOMPARE(outside, QColor(rgb[0], rgb[1], rgb[2]));
        QVERIFY2(Contrast_Ratio(edge, outside) >= Legible_Contrast, "the swatch's edge is lost on the window");
    }

    // "Запис" straight after opening gives the controls that take the
    // appearance the live values of the main window, and changes nothing else.
    void save_carries_to_exactly_the_listed_controls()
    {
        Vedo &v = Main();
        Vedo_n &n = fixture->Tasks();
        Vedo_Zad &zad = fixture->owner->Task_Sheet_Window();
        Vedo_Glos &glos = fixture->owner->Overview_Window();
        const QString family = Font_Family_Names(QFontDatabase::families()).value(0);
        Set_Background(v.centralWidget(), 0x010203);
        Set_Background(Text_U(&v, 0), 0x112233);
        Set_Text_Colour(Text_U(&v, 0), 0x445566);
        Set_Field_Font(Text_U(&v, 0), family, 14);
        Set_Background(Label_U(&v, 3), 0x0A0B0C);
        const QList<QWidget *> windows{&v, &n, &zad, &glos};
        const QMap<QString, Look> before = Looks(windows);

        Command(Open(), "mnu_zapis")->trigger();
        QVERIFY(!fixture->owner->Appearance_Window_Exists());

        const Look window{0x010203, {}, {}, 0, {}};
        const Look field{0x112233, 0x445566, family, 14, {}};
        const Look caption{0x0A0B0C, {}, {}, 0, {}};
        struct Expect { const char *control; Look look; bool font; };
        const Expect carried[] = {
            {"Vedo/client", window, false},      {"Vedo_n/client", window, false},
            {"Vedo_Zad", window, false},         {"Vedo/Label_U_1", window, false},
            {"Vedo/Label_U_2", window, false},   {"Vedo/Picture_Ur_0", window, false},
            {"Vedo_n/Picture_Un_0", window, false}, {"Vedo/Label_U_0", caption, false},
            {"Vedo/Label_U_3", caption, false},  {"Vedo/Text_U_0", field, true},
            {"Vedo/Text_U_1", field, true},      {"Vedo/List_Ur_0", field, true},
            {"Vedo_Zad/Obsho_Pole", field, false}, {"Vedo_n/Text_Un_0", field, true},
            {"Vedo_n/Text_Un_1", field, true},   {"Vedo_n/Text_Un_2", field, true},
            {"Vedo_n/Text_Un_3", field, true},   {"Vedo_n/Text_Un_4", field, true},
        };
        QMap<QString, Look> after = Looks(windows);
        for (const Expect &e : carried) {
            const QString name = QString::fromUtf8(e.control);
            QVERIFY2(after.contains(name), e.control);
            const Look &got = after[name];
            QVERIFY2(got.background == e.look.background, e.control);
            if (e.look.text_colour.isValid())
                QVERIFY2(got.text_colour == e.look.text_colour, e.control);
            if (e.font) {
                QVERIFY2(got.family == e.look.family, e.control);
                QVERIFY2(got.points == 14.0, e.control);
            }
            after.remove(name);
        }
        // Every other control, the glossary's and the task sheet's font
        // included, is as it was.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QVERIFY2(before.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
        // The task sheet's text keeps its own font.
        QCOMPARE(Obsho_Pole(&zad)->font().pointSizeF(), before.value(QStringLiteral("Vedo_Zad/Obsho_Pole")).points);
    }

    // Without a task sheet yet, "Запис" makes one, hidden, in the new colours.
    void save_creates_the_task_sheet_hidden()
    {
        Cwiat &c = Open();
        Target(c, 1)->click();
        Slider(c, 0)->setValue(255);
        QVERIFY(!fixture->owner->Task_Sheet_Window_Exists());
        Command(c, "mnu_zapis")->trigger();
        QVERIFY(fixture->owner->Task_Sheet_Window_Exists());
        Vedo_Zad &zad = fixture->owner->Task_Sheet_Window();
        QVERIFY(!zad.isVisible());
        QCOMPARE(Background_Value(Obsho_Pole(&zad)), 33023);
        for (QWidget *field : {static_cast<QWidget *>(Text_U(&Main(), 0)), static_cast<QWidget *>(Text_U(&Main(), 1))})
            QCOMPARE(Background_Value(field), 33023);
        QCOMPARE(Background_Value(Text_Un(&fixture->Tasks(), 3)), 33023);
    }

    void cancel_and_other_closes_carry_nothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Отказ") << true;
        QTest::newRow("window closed") << false;
    }
    void cancel_and_other_closes_carry_nothing()
    {
        QFETCH(bool, cancel);
        Cwiat &c = Open();
        QPointer<Cwiat> window(&c);
        Target(c, 1)->click();
        Slider(c, 0)->setValue(255);
        if (cancel)
            Command(c, "mnu_Otkaz")->trigger();
        else
            c.close();
        Settle();
        QVERIFY(window.isNull());
        QVERIFY(!fixture->owner->Appearance_Window_Exists());
        QCOMPARE(Background_Value(Text_U(&Main(), 0)), 32768);
        QCOMPARE(Background_Value(Text_Un(&fixture->Tasks(), 0)), 32768);
        // The store keeps the abandoned choice: a task sheet made now shows it.
        QCOMPARE(Row(*fixture, 7), QStringLiteral("33023"));
        QCOMPARE(Background_Value(Obsho_Pole(&fixture->owner->Task_Sheet_Window())), 33023);
        // Opening again starts from the live colours.
        Cwiat &again = Open();
        QCOMPARE(Row(*fixture, 7), QStringLiteral("32768"));
        QCOMPARE(Row(*fixture, 8), QStringLiteral("0"));
        QCOMPARE(Background_Value(Target(again, 1)), 32768);
    }

    // "Цвят/шрифт" while the window is open brings the same window forward;
    // the store takes the live values again, the sliders stay where they are.
    void opening_twice_keeps_the_window()
    {
        Cwiat &c = Open();
        Slider(c, 0)->setValue(50);
        QCOMPARE(Row(*fixture, 3), QStringLiteral("50"));
        Cwiat &same = Open();
        QCOMPARE(&same, &c);
        QCOMPARE(Row(*fixture, 3), QStringLiteral("128"));
        QCOMPARE(Slider(c, 0)->value(), 50);
    }
};

QTEST_MAIN(TestCwiat)
#include "test_cwiat.moc"
