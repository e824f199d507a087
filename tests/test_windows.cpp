// Every window of the program exists with its design controls, found by the
// names tests and tools use, with their design texts and states.
#include "window_fixture.h"
#include "window_controls.h"
#include "main_window_controls.h"

#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_gra.h"
#include "auxiliary/vedo_zad.h"
#include "settings/cwiat.h"
#include "widgets/twips.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>

// Checks that every window the fixture's owner builds carries its design state: captions,
// screen-reader names, controls found by object name with their shown text, tooltip, enabled and
// visible state, rectangles in twips, list rows and timer settings, plus the ordering rule of a
// sorted list box. One LessonFixture is made in initTestCase and shared by every test until
// cleanupTestCase deletes it, so each test sees the windows as earlier tests left them. Window
// turns a window name into the owner's accessor, and Shown_Text reads a control's text by its
// kind; design_controls joins both with Find.
class TestWindows : public QObject
{
    Q_OBJECT

    LessonFixture *fixture = nullptr;

    // Compares the name against five window names in turn; any other name, "Vedo_Gra" among them,
    // gets the picture window, so that name is never spelt out here.
    QWidget *Window(const QString &name)
    {
        // Relies on the fixture made and started in initTestCase; no test may call this earlier.
        WindowOwner &o = *fixture->owner;
        if (name == QLatin1String("Vedo"))
            return &o.Main_Window();
        if (name == QLatin1String("Vedo_n"))
            return &o.Tasks_Window();
        if (name == QLatin1String("Cwiat"))
            return &o.Appearance_Window();
        if (name == QLatin1String("Vedo_Glos"))
            return &o.Overview_Window();
        if (name == QLatin1String("Vedo_Zad"))
            return &o.Task_Sheet_Window();
        return &o.Picture_Window();
    }

    // The text a control shows: caption, menu text or field text.
    static QString Shown_Text(QObject *control)
    {
        // QAction is tried first; for a menu the text comes from its menuAction, so both kinds
        // compare equal to the caption without the mnemonic marker.
        if (auto *a = qobject_cast<QAction *>(control))
            return a->iconText(); // the caption as shown, "&&" read as "&"
        if (auto *m = qobject_cast<QMenu *>(control))
            return m->menuAction()->iconText(); // without the mnemonic marker
        if (auto *l = qobject_cast<QLabel *>(control))
            return l->text();
        if (auto *t = qobject_cast<TextField *>(control))
            return t->Text();
        // Any other kind yields an empty string, which is what the design rows for lists, sliders,
        // shapes and pictures expect.
        return QString();
    }

private slots:
    void initTestCase()
    {
        // No Write_Config here, unlike the other test files, so the windows keep the design flags;
        // that is why so many rows below expect a disabled control.
        fixture = new LessonFixture;
        fixture->Start();
    }
    // Deleting the fixture also releases the windows its owner made.
    void cleanupTestCase() { delete fixture; }

    void captions()
    {
        // Only a prefix is compared: the main caption joins the design caption, the lesson topic
        // and then a version text.
        QVERIFY(Window("Vedo")->windowTitle().startsWith(Vedo::Design_Caption + QStringLiteral(" Тема за проба  Версия ")));
        QCOMPARE(Window("Vedo_n")->windowTitle(), Vedo_n::Design_Caption);
        QCOMPARE(Window("Cwiat")->windowTitle(), QStringLiteral("Формиране на цвят/избор на шрифт"));
        QCOMPARE(Window("Vedo_Glos")->windowTitle(), QStringLiteral("Тип и сложност на задачи"));
        QCOMPARE(Window("Vedo_Zad")->windowTitle(), QStringLiteral("Изберете желана стойност за размер на шрифта"));
        QCOMPARE(Window("Vedo_Gra")->windowTitle(), QStringLiteral("Пълен размер на графиката"));
        // The tasks window exists from the start but is not shown until asked for.
        QVERIFY(!Window("Vedo_n")->isVisible());
    }

    // Each window is a window to a screen reader, named by its caption, so
    // that it is announced when it opens.
    void windows_to_a_screen_reader()
    {
        // Covers all six windows; "Vedo_Gra" reaches the picture window through Window's fallback.
        for (const char *name : {"Vedo", "Vedo_n", "Cwiat", "Vedo_Glos", "Vedo_Zad", "Vedo_Gra"}) {
            QWidget *window = Window(QString::fromLatin1(name));
            QAccessibleInterface *side = QAccessible::queryAccessibleInterface(window);
            QVERIFY2(side, name);
            // A window opened as a dialog is accepted too, since either role is announced when it
            // opens.
            QVERIFY2(side->role() == QAccessible::Window || side->role() == QAccessible::Dialog, name);
            // The accessible name must equal the caption exactly, so a caption change needs no
            // second update.
            QCOMPARE(side->text(QAccessible::Name), window->windowTitle());
        }
    }

    void design_controls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        // Rows are enabled and visible unless stated; the control name doubles as the row tag, and
        // the texts go through UTF-8 because the literals hold Cyrillic.
        const auto row = [](const char *w, const char *n, const char *text, const char *tip, bool enabled = true,
                            bool visible = true) {
            QTest::newRow(n) << QString::fromUtf8(w) << QString::fromUtf8(n) << QString::fromUtf8(text)
                             << QString::fromUtf8(tip) << enabled << visible;
        };
        row("Vedo", "Text_U_0", "Тема за проба", " Тема на урока");
        row("Vedo", "Text_U_1", "Достъпът до учебния материал е забранен!",
            " Имате ограничено време да запишете темата и плана на урока! Използвайте бутон \"Фокус\"");
        row("Vedo", "List_Ur_0", "", "План на урока - точка/подточка ", false);
        row("Vedo", "Picture_Ur_0", "", " Щракнете с десен бутон, за да видите изображението в пълен размер ");
        row("Vedo", "Label_U_0", "План", " Планът на урока, трябва да бъде записан. ");
        row("Vedo", "Label_U_1", "", "");
        row("Vedo", "Label_U_2", "", "Показва оставащащото време, за което трябва да се напише заглавието и плана на урока");
        row("Vedo", "Label_U_3", "Тема", " Ако нямате къде или с какво да пишете, моля заповядайте на дъската. Там има и място, и тебешир.");
        // The two ribbon parts start hidden; the timing tests show them only after points are
        // read.
        row("Vedo", "Shape_Lenta_0", "", "", true, false);
        row("Vedo", "Shape_Lenta_3", "", "", true, false);
        row("Vedo", "mnu_Sydyrv_plan", "Информация за урока", "");
        row("Vedo", "Sydyrv_pla_2", "Използвана литература & Internet site", "");
        row("Vedo", "Sydyrv_pla_9", "Ход на урока", "", false);
        row("Vedo", "awtor0", "Автори", "");
        row("Vedo", "awtori_1", "Спонсор", "");
        row("Vedo", "awtori_3", "За програмата", "");
        // "Задачи/Речник", "Фокус" and "Цвят/шрифт" start disabled under the design flags.
        row("Vedo", "mnu_Wyprosi", "Задачи/Речник", "", false);
        row("Vedo", "mnu_Fokus", "Фокус", "", false);
        row("Vedo", "mnu_Cwqt", "Цвят/шрифт", "", false);
        row("Vedo", "Izhod", "Изход", "");
        row("Vedo_n", "Text_Un_0", "", " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ");
        row("Vedo_n", "Text_Un_1", "Достъпът до речника е забранен!", " Определения, дефиниции за използваната терминология  ");
        row("Vedo_n", "Text_Un_2", "", " Съдържание на въпроси/условия на задачи  ");
        row("Vedo_n", "Text_Un_3", "", " Решение на задача/обяснения на въпроса  ");
        row("Vedo_n", "Text_Un_4", "", " Указания за текущия въпрос/задача  ");
        row("Vedo_n", "List_Un_0", "", " Списък с използваната терминология ", false);
        row("Vedo_n", "List_Un_1", "", " Изберете от списъка желан номер въпрос/задача ", false);
        row("Vedo_n", "Picture_Un_0", "", "Илюстрация към съдържанието на термините, условието/решението на задача. Щракнете с левия клавиш на мишката за мащаб.");
        row("Vedo_n", "Chasownik_Label_0", "", " Оставащо време ", true, false);
        row("Vedo_n", "mnu_IzhodN", "Връщане към урока", "");
        row("Vedo_n", "mnu_Tip_Wid", "Ниво/Вид на задачи", "");
        row("Vedo_n", "mnu_zashita_1", "Консултант", "");
        row("Vedo_n", "mnu_Pylen_Ekran", "Фокус", "", false);
        row("Vedo_n", "mnu_All_zadachi", "Допълнително", "", false);
        row("Vedo_n", "zap_resheshenie", "Запис", "");
        row("Vedo_n", "mnu_ZapReshen_1", "Запис условие+решение", "", false, false);
        row("Vedo_n", "mnu_ZapReshen_2", "Запис само решение", "", false);
        // A hidden action also counts as disabled.
        row("Vedo_n", "mnu_ZapReshen_3", "Решение на автора", "", false, false);
        row("Cwiat", "picColor", "", "Получен изходен цвят");
        row("Cwiat", "Label_Cv_3", "Цвят", "Показва цифровата стойност на формирания цвят в 16-ична бройна система ");
        row("Cwiat", "Label_Cv_0", "Ч", "");
        row("Cwiat", "Label_Cv_4", "Размер  шрифт", "");
        row("Cwiat", "Label_Cv_8", "Цвят бутон", "");
        row("Cwiat", "Slider1_1", "", "Промяна на стойн остта на зелената съставка ");
        row("Cwiat", "Label_ST_2", "B", "Цифрова стойност на синия цвят в обхвата [0 - 255] ");
        row("Cwiat", "Option1_3", "", " За настройване цвета на фона на бутоните ");
        row("Cwiat", "List_font_0", "", " Определя избрания шрифт ");
        row("Cwiat", "List_font_1", "", " Определя размера на буквите ");
        row("Cwiat", "Text_Cv_0", "Шрифт", "Полето илюстрира шрифт, размер на букви, цвят и фон на букви ");
        row("Cwiat", "mnu_zapis", "Запис", "");
        row("Cwiat", "mnu_Otkaz", "Отказ", "");
        row("Vedo_Glos", "Wremena_3", "", " Описва във възходящ ред сложността на задачите ", false);
        row("Vedo_Glos", "Wremena_5", "", "  Описва във във взъходящ ред типа решение  на задачите ", false);
        row("Vedo_Zad", "List_Font", "", " Изберете желан размер на шрифта");
        row("Vedo_Zad", "Obsho_Pole", "", "Настройте размерите на цялата форма чрез мишката");
        row("Vedo_Gra", "Grafika_G_0", "", "");
    }

    // Without a configuration file the design flags close most activities.
    void design_controls()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        // Find looks the control up by object name under the given window and returns null when
        // none matches, which the next check turns into a failure.
        QObject *control = Find<QObject>(Window(window), name);
        QVERIFY(control);
        QCOMPARE(Shown_Text(control), text);
        // The QMenu branch must come before the QWidget one, since a menu is also a widget; its
        // state is read from menuAction, and the tooltip column is not compared for menus or
        // actions.
        if (auto *m = qobject_cast<QMenu *>(control)) {
            QCOMPARE(m->menuAction()->isEnabled(), enabled);
            QCOMPARE(m->menuAction()->isVisible(), visible);
        } else if (auto *w = qobject_cast<QWidget *>(control)) {
            QCOMPARE(w->toolTip(), tooltip);
            QCOMPARE(w->isEnabled(), enabled);
            // Visibility is judged relative to the control's own window, so a hidden window still
            // reports the design visibility of its controls.
            QCOMPARE(w->isVisibleTo(w->window()), visible);
        } else if (auto *a = qobject_cast<QAction *>(control)) {
            QCOMPARE(a->isEnabled(), enabled);
            QCOMPARE(a->isVisible(), visible);
        }
    }

    void design_rectangles_in_twips_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("rect");
        // Each list is left, top, width, height in twips; the tags keep the design's array
        // notation.
        QTest::newRow("Vedo Text_U(&1)") << "Vedo" << "Text_U_1" << QList<int>{1845, 2505, 9360, 4305};
        QTest::newRow("Vedo Label_U(&2)") << "Vedo" << "Label_U_2" << QList<int>{11400, 495, 1195, 5000};
        QTest::newRow("Vedo Shape_Lenta(&1)") << "Vedo" << "Shape_Lenta_1" << QList<int>{11500, 5500, 195, 15};
        QTest::newRow("Vedo_n Text_Un(3)") << "Vedo_n" << "Text_Un_3" << QList<int>{480, 4245, 11055, 1890};
        QTest::newRow("Vedo_n List_Un(1)") << "Vedo_n" << "List_Un_1" << QList<int>{480, 2650, 1125, 915};
        QTest::newRow("Cwiat Slider1(2)") << "Cwiat" << "Slider1_2" << QList<int>{440, 2520, 3000, 315};
        QTest::newRow("Cwiat Option1(3)") << "Cwiat" << "Option1_3" << QList<int>{3860, 3000, 345, 285};
        QTest::newRow("Vedo_Glos Wremena(5)") << "Vedo_Glos" << "Wremena_5" << QList<int>{100, 1080, 7260, 915};
        QTest::newRow("Vedo_Zad List_Font") << "Vedo_Zad" << "List_Font" << QList<int>{120, 120, 1815, 330};
    }

    void design_rectangles_in_twips()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QList<int>, rect);
        QWidget *w = Find<QWidget>(Window(window), name);
        QVERIFY(w);
        // Twips_Of converts the widget's pixel geometry back to twips; rounding must give the
        // exact design numbers for the comparison to hold.
        const TwipsRect r = Twips_Of(w);
        QCOMPARE((QList<int>{r.left, r.top, r.width, r.height}), rect);
    }

    void design_lists()
    {
        auto &zad = fixture->owner->Task_Sheet_Window();
        // The font size list holds sixteen rows from "10" to "40", the rows test_vedo_zad picks
        // from.
        QCOMPARE(List_Font(&zad)->Count(), 16);
        QCOMPARE(List_Font(&zad)->Row(0), QStringLiteral("10"));
        QCOMPARE(List_Font(&zad)->Row(15), QStringLiteral("40"));
        auto &cwiat = fixture->owner->Appearance_Window();
        QCOMPARE(Find<ListBox>(&cwiat, QStringLiteral("List_font_1"))->Count(), 7);
        QCOMPARE(Find<ListBox>(&cwiat, QStringLiteral("List_font_1"))->Row(6), QStringLiteral("14"));
        QCOMPARE(Find<QSlider>(&cwiat, QStringLiteral("Slider1_0"))->maximum(), 255);
        auto &glos = fixture->owner->Overview_Window();
        QCOMPARE(Wremena(&glos, 3)->Row(0), QStringLiteral("      Описание ниво сложност на задачи"));
        QCOMPARE(Wremena(&glos, 5)->Row(0), QStringLiteral("    Описание тип решение  на задачи"));
        auto &vedo = fixture->owner->Main_Window();
        // A 100 ms interval makes ten ticks one second, the ratio the timing test's Seconds helper
        // uses.
        QCOMPARE(Timer1(&vedo)->interval(), 100);
        QVERIFY(Timer1(&vedo)->isActive());
        QCOMPARE(Timer_n(&fixture->Tasks())->interval(), 100);
        // The tasks window's timer stays idle at start, unlike the main window's.
        QVERIFY(!Timer_n(&fixture->Tasks())->isActive());
    }

    // A sorted list box finds each new row's place itself: case does not
    // count, and a row equal to others but for case goes after them.
    void sorted_list_box_data()
    {
        // Each row lists what is added in order and the order read back afterwards.
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("case does not count")
            << QStringList{"ом", "Волт", "ампер", "Ампер-час", "volt", "Ampere"}
            << QStringList{"Ampere", "volt", "ампер", "Ампер-час", "Волт", "ом"};
        // Trace: "ампер" and "АМПЕР" sort before the three spellings of "ом", and each group keeps
        // its arrival order, since a row equal but for case goes after the ones already there.
        QTest::newRow("equal but for case keep arrival order")
            << QStringList{"ОМ", "ом", "ампер", "Ом", "АМПЕР"} << QStringList{"ампер", "АМПЕР", "ОМ", "ом", "Ом"};
        QTest::newRow("reversed arrivals") << QStringList{"е", "Д", "г", "В", "б", "А"}
                                           << QStringList{"А", "б", "В", "г", "Д", "е"};
    }
    void sorted_list_box()
    {
        QFETCH(QStringList, arrivals);
        QFETCH(QStringList, expected);
        ListBox list(nullptr, true);
        // Each Add_Row places its row on arrival; there is no separate sort afterwards, so the
        // result shows the insertion rule alone.
        for (const QString &row : arrivals)
            list.Add_Row(row);
        // Rows are read back by index from 0 to Count, giving the order the box now holds.
        QStringList rows;
        for (int i = 0; i < list.Count(); ++i)
            rows.append(list.Row(i));
        QCOMPARE(rows, expected);
    }
};

// QTEST_MAIN supplies main and the application; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestWindows)
#include "test_windows.moc"
