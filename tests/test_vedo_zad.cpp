// The enlarged text view: "Фокус" of the main window and of the tasks
// window, the remembered font size, the field following the window.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "auxiliary/vedo_zad.h"
#include "lesson/store_views.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace {

// Closes the view through its frame and lets the closed window go.
void Close_View(WindowOwner &owner)
{
    owner.Task_Sheet_Window().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestVedoZad : public QObject
{
    Q_OBJECT

    std::unique_ptr<LessonFixture> f;

    Vedo_Zad &View() { return f->owner->Task_Sheet_Window(); }

private slots:
    void init()
    {
        f = std::make_unique<LessonFixture>();
        f->Write_Config();
        f->Start();
    }
    void cleanup() { f.reset(); }

    void main_focus_shows_a_read_only_copy()
    {
        Vedo &vedo = f->owner->Main_Window();
        QVERIFY(!f->owner->Task_Sheet_Window_Exists());
        Action(&vedo, QStringLiteral("mnu_Fokus"))->trigger();
        QVERIFY(f->owner->Task_Sheet_Window_Exists());
        // Before any point the content field's design text is shown.
        QCOMPARE(Obsho_Pole(&View())->Text(), Vedo::Content_Design_Text);
        QVERIFY(Obsho_Pole(&View())->Locked());
        QVERIFY(View().isVisible());
        QVERIFY(Timer1(&vedo)->isActive());

        // A point chosen afterwards does not reach the copy; the next "Фокус" shows it.
        Plan_List(&vedo)->Select_Row(1);
        const QString point = Text_U(&vedo, 1)->Text();
        QVERIFY(point != Vedo::Content_Design_Text);
        QCOMPARE(Obsho_Pole(&View())->Text(), Vedo::Content_Design_Text);
        Action(&vedo, QStringLiteral("mnu_Fokus"))->trigger();
        QCOMPARE(Obsho_Pole(&View())->Text(), point);
    }

    void chosen_size_is_remembered_for_the_next_view()
    {
        Vedo &vedo = f->owner->Main_Window();
        Action(&vedo, QStringLiteral("mnu_Fokus"))->trigger();
        // The design rows: size "12" at position "0"; the view opens at row 0.
        QCOMPARE(List_Font(&View())->Selected_Row(), 0);
        QCOMPARE(Obsho_Pole(&View())->font().pointSizeF(), 10.0);

        Click_Row(List_Font(&View()), 7);
        QCOMPARE(List_Font(&View())->Row(7), QStringLiteral("24"));
        QCOMPARE(Focus_Font_Size(f->store), QStringLiteral("24"));
        QCOMPARE(f->store.List(Address::List_Ur_1).Row(5), QStringLiteral("7"));
        QCOMPARE(Obsho_Pole(&View())->font().pointSizeF(), 24.0);

        // Closed through its frame, the view and its text are gone; the next
        // use makes a new one at the size chosen last, from either window.
        Obsho_Pole(&View())->Set_Text(QStringLiteral("набрано"));
        Close_View(*f->owner);
        QVERIFY(!f->owner->Task_Sheet_Window_Exists());
        Action(&f->Tasks(), QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        QCOMPARE(List_Font(&View())->Selected_Row(), 7);
        QCOMPARE(Obsho_Pole(&View())->font().pointSizeF(), 24.0);
        QVERIFY(!Obsho_Pole(&View())->Text().contains(QStringLiteral("набрано")));
    }

    void fresh_view_uses_the_stored_appearance()
    {
        Set_Appearance_Colour(f->store, Colour_Target::Window, 0x102030);
        Set_Appearance_Colour(f->store, Colour_Target::Field, 0x405060);
        Set_Appearance_Colour(f->store, Colour_Target::Field_Text, 0x708090);
        Vedo_Zad &view = View();
        QCOMPARE(Obsho_Pole(&view)->font().pointSizeF(), 10.0);
        QCOMPARE(List_Font(&view)->Selected_Row(), -1);
        QCOMPARE(view.property("lesson_background").toInt(), 0x102030);
        QCOMPARE(Obsho_Pole(&view)->property("lesson_background").toInt(), 0x405060);
        QCOMPARE(Obsho_Pole(&view)->property("lesson_text_colour").toInt(), 0x708090);
        QCOMPARE(Find<ListBox>(&view, QStringLiteral("List_Font")), List_Font(&view));
        QCOMPARE(Find<TextField>(&view, QStringLiteral("Obsho_Pole")), Obsho_Pole(&view));
        QCOMPARE(Twips_Of(List_Font(&view)), (TwipsRect{120, 120, 1815, 330}));
        QCOMPARE(List_Font(&view)->font().family(), QStringLiteral("Arial"));
        QCOMPARE(List_Font(&view)->font().pointSize(), 12);
        QCOMPARE(List_Font(&view)->Count(), 16);
        QCOMPARE(List_Font(&view)->Row(15), QStringLiteral("40"));
    }

    void field_follows_the_window()
    {
        Vedo_Zad &view = View();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto outer = [&view] {
            return QSizeF(Px_To_Twips(view.frameGeometry().width()), Px_To_Twips(view.frameGeometry().height()));
        };
        view.resize(Twips_To_Px(9000), Twips_To_Px(6000));
        QCoreApplication::processEvents();
        TwipsRect field = Twips_Of(Obsho_Pole(&view));
        QCOMPARE(field.width, int(outer().width() * 0.95));
        QCOMPARE(field.height, int(outer().height() - 1320));
        QCOMPARE(field.left, 120);
        QCOMPARE(field.top, 600);

        // A window at most four list heights high keeps the field's height;
        // the width still follows.
        const int kept = field.height;
        view.resize(Twips_To_Px(6000), Twips_To_Px(1200));
        QCoreApplication::processEvents();
        field = Twips_Of(Obsho_Pole(&view));
        QCOMPARE(field.width, int(outer().width() * 0.95));
        QCOMPARE(field.height, kept);
    }

    void tasks_focus_shows_the_last_used_field()
    {
        Vedo_n &tasks = f->Tasks();
        Text_Un(&tasks, 2)->Set_Text(QStringLiteral("\r\nУсловие на задачата"));
        // Right after load the condition field holds the focus.
        Action(&tasks, QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        QCOMPARE(Obsho_Pole(&View())->Text(), QStringLiteral("\r\nУсловие на задачата"));
        QVERIFY(Obsho_Pole(&View())->Locked());

        // After typing in the answer field, the answer is shown editable.
        tasks.show();
        QVERIFY(QTest::qWaitForWindowActive(&tasks));
        Text_Un(&tasks, 0)->Set_Locked(false);
        Text_Un(&tasks, 0)->setFocus();
        QTest::keyClicks(Text_Un(&tasks, 0), QStringLiteral("R = 5"));
        Action(&tasks, QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        QCOMPARE(Obsho_Pole(&View())->Text(), QStringLiteral("R = 5"));
        QVERIFY(!Obsho_Pole(&View())->Locked());

        // What is typed in the view stays there.
        Obsho_Pole(&View())->Set_Text(QStringLiteral("R = 5 Ом"));
        QCOMPARE(Text_Un(&tasks, 0)->Text(), QStringLiteral("R = 5"));

        // Another field used last (the hint) shows read-only again.
        Text_Un(&tasks, 4)->setFocus();
        Text_Un(&tasks, 4)->Set_Text(QStringLiteral("Упътване"));
        Action(&tasks, QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        QCOMPARE(Obsho_Pole(&View())->Text(), QStringLiteral("Упътване"));
        QVERIFY(Obsho_Pole(&View())->Locked());
    }
};

QTEST_MAIN(TestVedoZad)
#include "test_vedo_zad.moc"
