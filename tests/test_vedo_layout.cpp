// The proportional layout: both working windows follow the main window's
// client size, and nothing else moves.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"
#include "widgets/twips.h"

namespace {

// One element checked by the layout tests: `tasks_window` says whether it is looked up in the
// tasks window or in the main window, and `design` is its rectangle in twips (left, top, width,
// height) at the design client size of 11880 by 8190.
struct Covered
{
    bool tasks_window;
    const char *name;
    TwipsRect design;
};

// Every element named here must scale with the client size; elements left out of this table are
// expected to stay put.
const Covered Covered_Elements[] = {
    {false, "Text_U_0", {1150, 160, 10000, 900}},     {false, "Text_U_1", {1845, 2505, 9360, 4305}},
    {true, "Text_Un_0", {480, 6150, 11050, 1500}},    {true, "Text_Un_1", {3820, 1000, 7700, 1605}},
    {true, "Text_Un_2", {1680, 2650, 9850, 1035}},    {true, "Text_Un_3", {480, 4245, 11055, 1890}},
    {true, "Text_Un_4", {1680, 3720, 9850, 450}},     {false, "Label_U_0", {100, 1200, 735, 420}},
    {false, "Label_U_1", {360, 7200, 11000, 355}},    {false, "Label_U_2", {11400, 495, 1195, 5000}},
    {false, "Label_U_3", {100, 165, 735, 420}},       {true, "Chasownik_Label_0", {480, 3750, 1095, 375}},
    {false, "Picture_Ur_0", {150, 2520, 1545, 2160}}, {true, "Picture_Un_0", {480, 50, 3300, 2580}},
    {false, "List_Ur_0", {1150, 1200, 10000, 1200}},  {true, "List_Un_0", {3820, 50, 7700, 915}},
    {true, "List_Un_1", {480, 2650, 1125, 915}},      {false, "Shape_Lenta_0", {11500, 495, 195, 5000}},
    {false, "Shape_Lenta_1", {11500, 5500, 195, 15}}, {false, "Shape_Lenta_2", {360, 7200, 11000, 195}},
    {false, "Shape_Lenta_3", {360, 7200, 15, 195}},
};

} // namespace

class TestVedoLayout : public QObject
{
    Q_OBJECT

    LessonFixture *f = nullptr;
    Vedo *v = nullptr;

    // Looks the element up by its object name in the window that owns it.
    QWidget *Element(const Covered &c)
    {
        return Find<QWidget>(c.tasks_window ? static_cast<QWidget *>(&f->Tasks()) : v, QString::fromUtf8(c.name));
    }

    // The size is given in twips and converted to pixels. Because `init` shows the window, the
    // layout follows at once.
    void Resize_Client(int width_twips, int height_twips)
    {
        v->centralWidget()->resize(Twips_To_Px(width_twips), Twips_To_Px(height_twips));
    }

private slots:
    // Each test gets its own fixture, so a size left by one test never reaches the next.
    void init()
    {
        f = new LessonFixture;
        f->Write_Config();
        v = &f->Start();
        // A shown client area gets its resize events at once.
        v->show();
    }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // At the design size the scale factor is 1, so every rectangle must equal its design value.
    void design_size_keeps_design_rectangles()
    {
        Resize_Client(11880, 8190);
        for (const Covered &c : Covered_Elements)
            QCOMPARE(Twips_Of(Element(c)), c.design);
    }

    // Only the horizontal values scale. For example, Text_U_0 {1150, 160, 10000, 900} becomes
    // {2300, 160, 20000, 900}.
    void width_alone_doubles_lefts_and_widths()
    {
        Resize_Client(2 * 11880, 8190);
        for (const Covered &c : Covered_Elements) {
            const TwipsRect r = Twips_Of(Element(c));
            QCOMPARE(r, (TwipsRect{2 * c.design.left, c.design.top, 2 * c.design.width, c.design.height}));
        }
    }

    // Going back from zero must give the design rectangles again. If the layout scaled the current
    // rectangles instead of the design ones, zero would stay zero.
    void zero_size_and_back()
    {
        Resize_Client(0, 0);
        for (const Covered &c : Covered_Elements)
            QCOMPARE(Twips_Of(Element(c)), TwipsRect{});
        Resize_Client(11880, 8190);
        for (const Covered &c : Covered_Elements)
            QCOMPARE(Twips_Of(Element(c)), c.design);
    }

    // The tasks window is hidden, yet it still follows the main window's height: Text_Un_0's top
    // goes from 6150 to 12300 and its height from 1500 to 3000.
    void only_the_main_window_drives_the_tasks_window()
    {
        Vedo_n &n = f->Tasks();
        QVERIFY(!n.isVisible());
        Resize_Client(11880, 2 * 8190);
        QCOMPARE(Twips_Of(Text_Un(&n, 0)), (TwipsRect{480, 2 * 6150, 11050, 2 * 1500}));
        const TwipsRect before = Twips_Of(Text_Un(&n, 0));
        // Resizing the tasks window itself must not re-lay it out.
        n.resize(n.width() / 2, n.height() / 2);
        QCOMPARE(Twips_Of(Text_Un(&n, 0)), before);
    }

    // Text_U_2, Text_Un_5 and Chasownik_Label_1 are not in the table, so an extreme client size
    // must leave them and both fonts unchanged.
    void service_elements_and_fonts_stay()
    {
        const TwipsRect buffer = Twips_Of(Text_U(v, 2));
        const TwipsRect transfer = Twips_Of(Text_Un(&f->Tasks(), 5));
        const TwipsRect spare = Twips_Of(Chasownik_Label(&f->Tasks(), 1));
        const QFont font = Text_U(v, 1)->font();
        const QFont answer = Text_Un(&f->Tasks(), 0)->font();
        Resize_Client(3000, 20000);
        QCOMPARE(Twips_Of(Text_U(v, 2)), buffer);
        QCOMPARE(Twips_Of(Text_Un(&f->Tasks(), 5)), transfer);
        QCOMPARE(Twips_Of(Chasownik_Label(&f->Tasks(), 1)), spare);
        QCOMPARE(Text_U(v, 1)->font(), font);
        QCOMPARE(Text_Un(&f->Tasks(), 0)->font(), answer);
    }

    // Selecting point 0 and running 200 ticks makes ribbon part 3 grow wider than its design width
    // of 15. A resize to the design size then puts parts 3 and 1 back at their design values.
    void ribbon_parts_return_to_their_design_size()
    {
        Plan_List(v)->Select_Row(0);
        for (int i = 0; i < 200; ++i)
            Tick(Timer1(v));
        QVERIFY(Twips_Of(Shape_Lenta(v, 3)).width > 15);
        Resize_Client(11880, 8190 * 2);
        Resize_Client(11880, 8190);
        QCOMPARE(Twips_Of(Shape_Lenta(v, 3)).width, 15);
        QCOMPARE(Twips_Of(Shape_Lenta(v, 1)), (TwipsRect{11500, 5500, 195, 15}));
    }
};

QTEST_MAIN(TestVedoLayout)
#include "test_vedo_layout.moc"
