// The appearance window: it opens on the main window's live colours and font,
// its sliders and lists write the appearance store at once and preview on its
// own controls, "Запис" carries the store to exactly the controls that take
// it, and "Отказ" or any other close carries nothing.
#include "window_fixture.h"

#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_zad.h"
#include "lesson/store_addresses.h"
#include "settings/cwiat.h"

#include <QFontDatabase>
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
        Main().mnu_Cwqt->trigger();
        if (!fixture->owner->Appearance_Window_Exists())
            qFatal("the appearance window did not open");
        return fixture->owner->Appearance_Window();
    }

    static QList<int> Sliders(const Cwiat &c)
    {
        return {c.Slider1[0]->value(), c.Slider1[1]->value(), c.Slider1[2]->value()};
    }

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
        QCOMPARE(c.Current_Target, quint8(0));
        QVERIFY(c.Option1[0]->isChecked());
        QCOMPARE(Sliders(c), (QList<int>{128, 0, 0}));
        const qint32 targets[4] = {128, 32768, 8, 192};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(Background_Value(c.Option1[size_t(k)]), targets[k]);
        QCOMPARE(Background_Value(c.picColor), 128);
        QCOMPARE(Background_Value(c.Text_Cv[0]), 32768);
        QCOMPARE(Text_Colour_Value(c.Text_Cv[0]), 8);
        // Placing the sliders on opening is not a movement: the numbers keep
        // their design captions until the user moves a slider or picks a target.
        QCOMPARE(c.Label_ST[0]->text(), QStringLiteral("R"));
        QCOMPARE(c.Label_Cv[3]->text(), QStringLiteral("Цвят"));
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
        c.Option1[size_t(target)]->click();
        QCOMPARE(c.Current_Target, quint8(target));
        c.Slider1[size_t(component)]->setValue(position);
        QCOMPARE(Row(*fixture, 4 + 4 * target + component), QString::number(position));
        QCOMPARE(Row(*fixture, colour_row), QString::number(colour));
        QCOMPARE(c.Current_Colour, colour);
        QCOMPARE(Background_Value(c.picColor), colour);
        QCOMPARE(Background_Value(c.Option1[size_t(target)]), colour);
        QCOMPARE(c.Label_ST[size_t(component)]->text(), QString::number(position));
        QCOMPARE(c.Label_Cv[3]->text(), Code_Prefix + QString::number(colour) + QStringLiteral(" /H") +
                                            QString::number(colour, 16).toUpper());
        const QVariant client = c.centralWidget()->property("lesson_background");
        QCOMPARE(preview == QLatin1String("client background"), client.isValid() && client.toInt() == colour);
        QCOMPARE(Background_Value(c.Text_Cv[0]), preview == QLatin1String("sample background") ? colour : 32768);
        QCOMPARE(Text_Colour_Value(c.Text_Cv[0]), preview == QLatin1String("sample text") ? colour : 8);
        // The other targets' buttons keep their colours.
        const qint32 design[4] = {128, 32768, 8, 192};
        for (int k = 0; k < 4; ++k) {
            if (k != target)
                QCOMPARE(Background_Value(c.Option1[size_t(k)]), design[k]);
        }
        // Nothing reaches the lesson's windows before "Запис".
        QCOMPARE(Background_Value(Main().Client()), 128);
        QCOMPARE(Background_Value(Main().Text_U[0]), 32768);
    }

    void choosing_a_target_shows_its_components()
    {
        Cwiat &c = Open();
        c.Option1[1]->click();
        QCOMPARE(Sliders(c), (QList<int>{0, 128, 0}));
        QCOMPARE(c.Label_ST[1]->text(), QStringLiteral("128"));
        QCOMPARE(c.Label_Cv[3]->text(), Code_Prefix + QStringLiteral("32768 /H8000"));
        c.Option1[2]->click();
        QCOMPARE(Sliders(c), (QList<int>{8, 0, 0}));
        QCOMPARE(c.Label_Cv[3]->text(), Code_Prefix + QStringLiteral("8 /H8"));
        c.Slider1[0]->setValue(0);
        c.Slider1[2]->setValue(0);
        QCOMPARE(c.Label_Cv[3]->text(), Code_Prefix + QStringLiteral("0 /H0"));
        c.Option1[0]->click();
        c.Slider1[1]->setValue(128);
        c.Slider1[2]->setValue(128);
        QCOMPARE(c.Label_Cv[3]->text(), Code_Prefix + QStringLiteral("8421504 /H808080"));
        // Choosing a target writes nothing.
        QCOMPARE(Row(*fixture, 11), QStringLiteral("0"));
        QCOMPARE(Row(*fixture, 7), QStringLiteral("32768"));
    }

    // Opening splits the captured colours into the component rows and puts
    // the sliders on target 0's.
    void opening_splits_the_live_colours()
    {
        Set_Background(Main().Client(), 0x030201);
        Set_Background(Main().Label_U[3], 0x0C0B0A);
        Cwiat &c = Open();
        QCOMPARE(Sliders(c), (QList<int>{1, 2, 3}));
        QCOMPARE(c.Current_Colour, qint32(0x030201));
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
        Set_Text_Colour(Main().Text_U[0], qint32(-2147483640));
        Cwiat &c = Open();
        QCOMPARE(Row(*fixture, 11), QStringLiteral("-2147483640"));
        QCOMPARE(Row(*fixture, 12), QStringLiteral("8"));
        QCOMPARE(Row(*fixture, 13), QStringLiteral("0"));
        QCOMPARE(Row(*fixture, 14), QStringLiteral("0"));
        QCOMPARE(Background_Value(c.Option1[2]), qint32(-2147483640));
        c.Option1[2]->click();
        QCOMPARE(Sliders(c), (QList<int>{8, 0, 0}));
        QCOMPARE(Row(*fixture, 11), QStringLiteral("-2147483640"));
        c.Slider1[1]->setValue(16);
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
        QFont font = Main().Text_U[0]->font();
        font.setPointSizeF(points);
        Main().Text_U[0]->setFont(font);
        Cwiat &c = Open();
        QCOMPARE(Row(*fixture, 2), row);
        QCOMPARE(c.List_font[1]->Selected_Row(), selected);
        QCOMPARE(c.Text_Cv[0]->font().pointSizeF(), points);
    }

    void choosing_font_and_size()
    {
        Cwiat &c = Open();
        Click_Row(c.List_font[1], 6);
        QCOMPARE(Row(*fixture, 2), QStringLiteral("14"));
        QCOMPARE(c.Text_Cv[0]->font().pointSizeF(), 14.0);
        QVERIFY(c.List_font[0]->Count() > 1);
        const int r = c.List_font[0]->Selected_Row() == 0 ? 1 : 0;
        const QString family = c.List_font[0]->Row(r);
        Click_Row(c.List_font[0], r);
        QCOMPARE(Row(*fixture, 1), family);
        QCOMPARE(c.Text_Cv[0]->font().family(), family);
    }

    void the_font_list()
    {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() > 1);
        // A listed font is selected.
        Set_Field_Font(Main().Text_U[0], families.last(), 12);
        Cwiat &c = Open();
        QCOMPARE(c.List_font[0]->Count(), families.size());
        QCOMPARE(c.List_font[0]->Row(0), families.first());
        QCOMPARE(c.List_font[0]->Selected_Row(), families.size() - 1);
        c.mnu_Otkaz->trigger();
        Settle();
        // A font the system does not list selects nothing, and "Запис" hands
        // back the name the store held.
        Set_Field_Font(Main().Text_U[0], QStringLiteral("Без такъв шрифт"), 12);
        Cwiat &again = Open();
        QCOMPARE(again.List_font[0]->Selected_Row(), -1);
        again.mnu_zapis->trigger();
        QCOMPARE(Row(*fixture, 1), QStringLiteral("Без такъв шрифт"));
        QCOMPARE(Main().Text_U[1]->font().family(), QStringLiteral("Без такъв шрифт"));
    }

    // "Запис" straight after opening gives the controls that take the
    // appearance the live values of the main window, and changes nothing else.
    void save_carries_to_exactly_the_listed_controls()
    {
        Vedo &v = Main();
        Vedo_n &n = fixture->Tasks();
        Vedo_Zad &zad = fixture->owner->Task_Sheet_Window();
        Vedo_Glos &glos = fixture->owner->Overview_Window();
        const QString family = QFontDatabase::families().value(0);
        Set_Background(v.Client(), 0x010203);
        Set_Background(v.Text_U[0], 0x112233);
        Set_Text_Colour(v.Text_U[0], 0x445566);
        Set_Field_Font(v.Text_U[0], family, 14);
        Set_Background(v.Label_U[3], 0x0A0B0C);
        const QList<QWidget *> windows{&v, &n, &zad, &glos};
        const QMap<QString, Look> before = Looks(windows);

        Open().mnu_zapis->trigger();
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
        QCOMPARE(zad.Obsho_Pole->font().pointSizeF(), before.value(QStringLiteral("Vedo_Zad/Obsho_Pole")).points);
    }

    // Without a task sheet yet, "Запис" makes one, hidden, in the new colours.
    void save_creates_the_task_sheet_hidden()
    {
        Cwiat &c = Open();
        c.Option1[1]->click();
        c.Slider1[0]->setValue(255);
        QVERIFY(!fixture->owner->Task_Sheet_Window_Exists());
        c.mnu_zapis->trigger();
        QVERIFY(fixture->owner->Task_Sheet_Window_Exists());
        Vedo_Zad &zad = fixture->owner->Task_Sheet_Window();
        QVERIFY(!zad.isVisible());
        QCOMPARE(Background_Value(zad.Obsho_Pole), 33023);
        for (QWidget *field : {static_cast<QWidget *>(Main().Text_U[0]), static_cast<QWidget *>(Main().Text_U[1])})
            QCOMPARE(Background_Value(field), 33023);
        QCOMPARE(Background_Value(fixture->Tasks().Text_Un[3]), 33023);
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
        c.Option1[1]->click();
        c.Slider1[0]->setValue(255);
        if (cancel)
            c.mnu_Otkaz->trigger();
        else
            c.close();
        Settle();
        QVERIFY(window.isNull());
        QVERIFY(!fixture->owner->Appearance_Window_Exists());
        QCOMPARE(Background_Value(Main().Text_U[0]), 32768);
        QCOMPARE(Background_Value(fixture->Tasks().Text_Un[0]), 32768);
        // The store keeps the abandoned choice: a task sheet made now shows it.
        QCOMPARE(Row(*fixture, 7), QStringLiteral("33023"));
        QCOMPARE(Background_Value(fixture->owner->Task_Sheet_Window().Obsho_Pole), 33023);
        // Opening again starts from the live colours.
        Cwiat &again = Open();
        QCOMPARE(Row(*fixture, 7), QStringLiteral("32768"));
        QCOMPARE(Row(*fixture, 8), QStringLiteral("0"));
        QCOMPARE(Background_Value(again.Option1[1]), 32768);
    }

    // "Цвят/шрифт" while the window is open brings the same window forward;
    // the store takes the live values again, the sliders stay where they are.
    void opening_twice_keeps_the_window()
    {
        Cwiat &c = Open();
        c.Slider1[0]->setValue(50);
        QCOMPARE(Row(*fixture, 3), QStringLiteral("50"));
        Cwiat &same = Open();
        QCOMPARE(&same, &c);
        QCOMPARE(Row(*fixture, 3), QStringLiteral("128"));
        QCOMPARE(c.Slider1[0]->value(), 50);
    }
};

QTEST_MAIN(TestCwiat)
#include "test_cwiat.moc"
