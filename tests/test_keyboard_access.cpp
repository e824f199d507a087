// What a keyboard user and a screen reader get from the windows: the amounts
// the gauge, the ribbon and the task clock show, the pictures' text
// alternatives and their opening by key, Escape on the auxiliary windows,
// menu mnemonics, the focus in locked fields and the look of a disabled list.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_gra.h"
#include "auxiliary/vedo_zad.h"
#include "settings/cwiat.h"
#include "widgets/announcer.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

namespace {

QAccessibleInterface *Accessible(QObject *control)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
    if (!a)
        qFatal("no accessible interface");
    return a;
}

double Value_Of(QObject *control)
{
    QAccessibleValueInterface *v = Accessible(control)->valueInterface();
    return v ? v->currentValue().toDouble() : -1;
}

double Maximum_Of(QObject *control)
{
    QAccessibleValueInterface *v = Accessible(control)->valueInterface();
    return v ? v->maximumValue().toDouble() : -1;
}

void Ticks(Vedo &v, int n)
{
    for (int i = 0; i < n; ++i)
        Tick(Timer1(&v));
}

} // namespace

class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    // The time gauge counts the point's seconds down; when the point's time
    // is over, the ribbon counts one more point read.
    void gauge_and_ribbon_values()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        const int points = Plan_List(&v)->Count();
        QVERIFY(points > 1);
        QCOMPARE(Accessible(Shape_Lenta(&v, 3))->role(), QAccessible::ProgressBar);
        QCOMPARE(Accessible(Shape_Lenta(&v, 3))->text(QAccessible::Name), QStringLiteral("Прочетени точки"));
        QCOMPARE(Value_Of(Shape_Lenta(&v, 3)), 0.0);
        QCOMPARE(Maximum_Of(Shape_Lenta(&v, 3)), double(points));

        Plan_List(&v)->Select_Row(0);
        const int full = int(Value_Of(Shape_Lenta(&v, 0)));
        QVERIFY(full > 2);
        QCOMPARE(Accessible(Shape_Lenta(&v, 0))->text(QAccessible::Name), QStringLiteral("Оставащо време"));
        QCOMPARE(Value_Of(Shape_Lenta(&v, 0)), double(full));
        Ticks(v, 20);
        QCOMPARE(Value_Of(Shape_Lenta(&v, 0)), double(full - 2));
        QCOMPARE(Maximum_Of(Shape_Lenta(&v, 0)), double(full));
        QCOMPARE(Accessible(Shape_Lenta(&v, 0))->text(QAccessible::Value), QStringLiteral("%1 секунди").arg(full - 2));
        Ticks(v, 10 * (full - 2));
        QCOMPARE(Value_Of(Shape_Lenta(&v, 0)), 0.0);
        QCOMPARE(Value_Of(Shape_Lenta(&v, 3)), 1.0);
        QCOMPARE(Accessible(Shape_Lenta(&v, 3))->text(QAccessible::Value), QStringLiteral("1 от %1").arg(points));
    }

    void task_clock_value()
    {
        LessonFixture f;
        f.Write_Config();
        Action(&f.Start(), QStringLiteral("mnu_Wyprosi"))->trigger();
        Vedo_n &n = f.Tasks();
        List_Un(&n, 1)->Select_Row(0);
        for (int i = 0; i < 10; ++i)
            Tick(Timer_n(&n));
        const QString shown = Chasownik_Label(&n, 0)->text();
        QVERIFY(!shown.isEmpty());
        QAccessibleInterface *clock = Accessible(Chasownik_Label(&n, 0));
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Оставащо време"));
        QCOMPARE(Value_Of(Chasownik_Label(&n, 0)), shown.toDouble());
        QVERIFY(Maximum_Of(Chasownik_Label(&n, 0)) >= shown.toDouble() + 1);
    }

    // A picture is read by the title of what it illustrates.
    void picture_text_alternative()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        QAccessibleInterface *picture = Accessible(Picture_Ur(&v));
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), Text_U(&v, 0)->Text());
        Plan_List(&v)->Select_Row(2);
        QCOMPARE(picture->text(QAccessible::Name), Plan_List(&v)->Row(2));
        // The design tooltip stays, for the mouse; a screen reader tells the keys.
        QCOMPARE(Picture_Ur(&v)->toolTip(), QStringLiteral(" Щракнете с десен бутон, за да видите изображението в пълен размер "));
        QCOMPARE(picture->text(QAccessible::Description), Picture_Key_Description);

        Action(&v, QStringLiteral("mnu_Wyprosi"))->trigger();
        Vedo_n &n = f.Tasks();
        QCOMPARE(List_Un(&n, 1)->Selected_Row(), 0);
        QCOMPARE(Accessible(Picture_Un(&n, 0))->text(QAccessible::Name), List_Un(&n, 1)->Row(0));
        QCOMPARE(Accessible(Picture_Un(&n, 0))->text(QAccessible::Description), Picture_Key_Description);
        List_Un(&n, 0)->Select_Row(1);
        QCOMPARE(Accessible(Picture_Un(&n, 0))->text(QAccessible::Name), List_Un(&n, 0)->Row(1));
    }

    void picture_opens_by_key_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    // The picture is reached by Tab and opens its full-size view by key.
    void picture_opens_by_key()
    {
        QFETCH(int, key);
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        Plan_List(&v)->Select_Row(2); // a picture larger than its box
        QVERIFY(Picture_Ur(&v)->focusPolicy() & Qt::TabFocus);
        Picture_Ur(&v)->setFocus(Qt::TabFocusReason);
        QVERIFY(Picture_Ur(&v)->hasFocus());
        QTest::keyClick(Picture_Ur(&v), Qt::Key(key));
        QVERIFY(f.owner->Picture_Window_Exists());
        QVERIFY(f.owner->Picture_Window().isVisible());
        QCOMPARE(Grafika_G(&f.owner->Picture_Window(), 0)->Picture(), Picture_Ur(&v)->Picture());
        // The full-size picture is read by the same title.
        QCOMPARE(Accessible(Grafika_G(&f.owner->Picture_Window(), 0))->text(QAccessible::Name), Plan_List(&v)->Row(2));
    }

    void escape_closes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("full-size picture") << QStringLiteral("Vedo_Gra");
        QTest::newRow("enlarged view") << QStringLiteral("Vedo_Zad");
        QTest::newRow("overview") << QStringLiteral("Vedo_Glos");
        QTest::newRow("appearance") << QStringLiteral("Cwiat");
    }

    void escape_closes()
    {
        QFETCH(QString, window);
        LessonFixture f;
        f.Write_Config();
        f.Start();
        QPointer<QWidget> w;
        if (window == QLatin1String("Vedo_Gra"))
            w = &f.owner->Picture_Window();
        else if (window == QLatin1String("Vedo_Zad"))
            w = &f.owner->Task_Sheet_Window();
        else if (window == QLatin1String("Vedo_Glos"))
            w = &f.owner->Overview_Window();
        else
            w = &f.owner->Appearance_Window();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *target = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(target, Qt::Key_Escape);
        QTRY_VERIFY(!w || !w->isVisible());
    }

    // Every menu entry that keeps its caption gets an underlined letter of
    // its own within its menu; the letters shown stay the same.
    void menu_mnemonics()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        const QList<QWidget *> bars = {v.menuBar(), f.Tasks().menuBar(), f.owner->Appearance_Window().menuBar()};
        QList<QWidget *> menus = bars;
        for (QWidget *bar : bars)
            for (QMenu *m : bar->findChildren<QMenu *>())
                menus.append(m);
        // "+ N задачи" changes its caption: checked again as "+0 задачи".
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                QAction *more = Action(&f.Tasks(), QStringLiteral("mnu_All_zadachi"));
                more->trigger();
                QCOMPARE(more->iconText(), QStringLiteral("+0 задачи"));
            }
            int checked = 0;
            for (QWidget *menu : menus) {
                QSet<QChar> letters;
                for (QAction *a : menu->actions()) {
                    if (a->isSeparator())
                        continue;
                    const QString text = a->text();
                    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                    QVERIFY2(at >= 0, qPrintable(text));
                    const QChar letter = text[at + 1].toLower();
                    QVERIFY2(letter.isLetter(), qPrintable(text));
                    QVERIFY2(!letters.contains(letter), qPrintable(text));
                    letters.insert(letter);
                    QString shown = text;
                    shown.remove(at, 1);
                    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
                    QCOMPARE(a->iconText(), shown);
                    ++checked;
                }
            }
            QVERIFY(checked > 15);
        }
        QCOMPARE(Action(&v, QStringLiteral("Sydyrv_pla"), 2)->iconText(), QStringLiteral("Използвана литература & Internet site"));
    }

    // Tab and Shift+Tab leave every multi-line field of every window, an
    // editable one as a locked one, and type nothing into it: a keyboard-only
    // student gets from the answer to the task list.
    void tab_leaves_every_field()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        QStringList fields;
        for (QWidget *w : QList<QWidget *>{&v, &f.Tasks(), &f.owner->Task_Sheet_Window()}) {
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            for (TextField *field : w->findChildren<TextField *>()) {
                if (!field->isVisibleTo(w) || !field->isEnabledTo(w))
                    continue;
                for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                    field->Set_Locked(false);
                    field->Set_Text(QStringLiteral("аб"));
                    field->setFocus(Qt::OtherFocusReason);
                    QVERIFY(field->hasFocus());
                    field->moveCursor(QTextCursor::End);
                    QTest::keyClick(field, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    QVERIFY2(!field->hasFocus(), qPrintable(field->objectName()));
                    QCOMPARE(field->Text(), QStringLiteral("аб"));
                }
                fields << field->objectName();
            }
            w->hide();
        }
        QVERIFY(fields.contains(QStringLiteral("Text_Un_0"))); // the answer
        QVERIFY(fields.contains(QStringLiteral("Obsho_Pole"))); // the enlarged view
    }

    // A locked field takes the focus and its cursor moves, so the focus can
    // be seen; its text cannot be changed.
    void locked_field_shows_the_focus()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        TextField *field = Text_U(&v, 1);
        QVERIFY(field->Locked());
        const QString text = field->Text();
        field->setFocus();
        QVERIFY(field->hasFocus());
        field->moveCursor(QTextCursor::Start);
        QTest::keyClick(field, Qt::Key_Right);
        QCOMPARE(field->textCursor().position(), 1);
        QTest::keyClicks(field, QStringLiteral("x"));
        QCOMPARE(field->Text(), text);
    }

    // A disabled list is drawn otherwise than an enabled one.
    void disabled_list_looks_disabled()
    {
        LessonFixture f;
        f.Write_Config();
        Vedo &v = f.Start();
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        ListBox *list = Plan_List(&v);
        const QImage enabled = list->grab().toImage();
        list->setEnabled(false);
        const QImage disabled = list->grab().toImage();
        QVERIFY(enabled != disabled);
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "test_keyboard_access.moc"
