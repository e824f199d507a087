// The tasks window is not on the first screen, so the start-up does not make
// it; made later, it must look exactly as if it had been made at start-up.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"
#include "lesson/store_views.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QMenu>

namespace {

// Everything of the tasks window a student can see or use, and the rows of
// the store its load writes.
QStringList Snapshot(Vedo_n &n, const ContentStore &store)
{
    QStringList s;
    for (QWidget *w : n.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        const TwipsRect r = Twips_Of(w);
        QString line = QStringLiteral("%1 enabled=%2 hidden=%3 at %4,%5 %6x%7")
                           .arg(w->objectName())
                           .arg(w->isEnabled())
                           .arg(w->isHidden())
                           .arg(r.left)
                           .arg(r.top)
                           .arg(r.width)
                           .arg(r.height);
        if (auto *t = qobject_cast<TextField *>(w))
            line += QStringLiteral(" locked=%1 text=%2").arg(t->Locked()).arg(t->Text());
        if (auto *l = qobject_cast<QLabel *>(w))
            line += QStringLiteral(" text=") + l->text();
        if (auto *list = qobject_cast<ListBox *>(w)) {
            line += QStringLiteral(" selected=%1 rows=").arg(list->Selected_Row());
            for (int k = 0; k < list->Count(); ++k)
                line += list->Row(k) + QLatin1Char('|');
        }
        s.append(line);
    }
    for (QAction *a : n.findChildren<QAction *>()) {
        if (!a->objectName().isEmpty())
            s.append(QStringLiteral("%1 '%2' enabled=%3 visible=%4")
                         .arg(a->objectName(), a->text())
                         .arg(a->isEnabled())
                         .arg(a->isVisible()));
    }
    s.append(QStringLiteral("Запис enabled=%1").arg(Menu(&n, QStringLiteral("zap_resheshenie"))->isEnabled()));
    s.append(QStringLiteral("task %1 clock %2 of %3").arg(List_Un(&n, 1)->Selected_Row()).arg(Clock_Seconds(&n)).arg(Clock_Full_Time(&n)));
    s.append(store.List(Address::Wremena_0).Row(0) + QLatin1Char('/') + store.List(Address::Wremena_1).Row(0));
    return s;
}

} // namespace

class TestTasksWindowMadeLater : public QObject
{
    Q_OBJECT

    // The start-up of `f` with the tasks window made before it (as the
    // program once did) or only when asked for after it; the main window's
    // client is resized in between.
    static QStringList Made(LessonFixture &f, bool at_start_up)
    {
        f.owner = std::make_unique<WindowOwner>(f.store, f.dialogs, f.platform);
        if (at_start_up)
            f.owner->Tasks_Window();
        Vedo &v = f.owner->Main_Window();
        v.show();
        v.centralWidget()->resize(Twips_To_Px(2 * 11880), Twips_To_Px(8190 / 2));
        return Snapshot(f.Tasks(), f.store);
    }

private slots:
    void start_up_does_not_make_it()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(!f.owner->Tasks_Window_Exists());
    }

    void made_later_as_at_start_up_data()
    {
        QTest::addColumn<int>("drive");
        QTest::addColumn<QList<int>>("closed_flags");
        QTest::addColumn<int>("offered");
        QTest::newRow("everything open") << 2 << QList<int>{} << 0;
        QTest::newRow("saving forbidden, fewer tasks offered") << 3 << QList<int>{} << 1;
        QTest::newRow("lists, clock, dictionary, saving, focus and more tasks closed")
            << 1 << QList<int>{1, 3, 4, 11, 14, 15, 24} << 2;
    }
    void made_later_as_at_start_up()
    {
        QFETCH(int, drive);
        QFETCH(QList<int>, closed_flags);
        QFETCH(int, offered);
        QStringList shots[2];
        for (int at_start_up = 0; at_start_up < 2; ++at_start_up) {
            LessonFixture f;
            f.platform.drive = drive;
            // The configuration changes the first task's hint and time rows,
            // which the window's load copies only before it is read.
            f.Write_Config([&](Config_Contents &c) {
                for (int flag : closed_flags)
                    c.Flag_Setting(flag) = 0;
                if (offered > 0)
                    c.Tasks_Offered() = qint16(offered);
                c.Task_Hint_Seconds(1) = 77;
                c.Task_Limit_Seconds(1) = 99;
            });
            Set_Remembered_Term(f.store, 2);
            shots[at_start_up] = Made(f, at_start_up == 1);
        }
        QCOMPARE(shots[0], shots[1]);
    }
};

QTEST_MAIN(TestTasksWindowMadeLater)
#include "test_tasks_window_made_later.moc"
