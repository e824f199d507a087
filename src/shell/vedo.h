#pragma once
// Vedo: the main lesson window, the start-up window. It shows the topic, the
// plan, the text and picture of the selected point, and the reading-time
// gauge and progress ribbon.
#include <QMainWindow>
#include <QSizeF>
#include <QTimer>
#include <array>
#include <optional>

#include "widgets/controls.h"
#include "widgets/seams.h"
#include "lesson/caption.h"
#include "lesson/layout.h"
#include "lesson/permissions.h"
#include "lesson/reading_clock.h"
#include "lesson/settings_flags.h"
#include "lesson/start_lesson.h"

class QAction;
class QMenu;
class ContentStore;
class Announcer;

class Vedo : public QMainWindow
{
    Q_OBJECT
public:
    explicit Vedo(const Window_Context &context);

    // The caption the lesson's topic and version are appended to.
    static inline const QString Design_Caption = Main_Window_Design_Caption;
    static inline const QString Content_Design_Text = QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n");

    // The start-up's steps of this window, once the configuration has been
    // applied (`start`, which also says what this window may open).
    void Form_Load(const Lesson_Start &start);
    // "Запис" of the appearance window: the store's colours and font on
    // this window's own controls.
    void Apply_Appearance();
    // The way back from the tasks window: the plan's countdown runs again
    // and the window takes input.
    void Resume_Lesson();

signals:
    // "Задачи/Речник": the plan has paused and the tasks window is to open.
    void Tasks_Asked();
    // "Фокус": the content text, enlarged and read-only.
    void Text_Enlarged(const QString &text, bool editable);
    // A right click on a picture the box does not show whole.
    void Full_Size_Asked(const StoredPicture &picture, QSize size_twips, QSize margins_twips, const QString &title);
    // "Цвят/шрифт": the window's look is about to go into the appearance
    // store, and then the appearance window is to open.
    void Appearance_Capturing();
    void Appearance_Asked();
    // The client size (twips) the layout was measured at, and every later
    // one: the tasks window's controls follow it by the same rule.
    void Layout_Captured(QSizeF client);
    void Client_Resized(QSizeF client);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the window does itself: its handlers, under their given names,
    // run by its controls, menus and timer.
    double Settings_Flag(int k) const;
    double Settings_Flag(Flag flag) const { return Settings_Flag(int(flag)); }
    QString Greska_Otgowor1(quint8 &Ot_kyde);
    int Lesson_Drive_Type();

    // Plan and content.
    void List_Ur_Click();
    void Sydyrv_pla_Click(int k);
    void awtori_Click(int k);
    void Picture_Ur_Click();
    void Form_MouseDown(Qt::MouseButton button, const QPoint &global_pos);
    void mnu_Fokus_Click();

    // The flags' part for this window.
    void Apply_Permissions(const Permissions &permissions);

    // Timed reading, gauge and ribbon: one tick of the 100 ms timer.
    void Timer1_Timer();

    // Ending the lesson (vedo_exit.cpp).
    void Izhod_Click();
    void Write_Exit_Report();
    // Appearance ("Цвят/шрифт").
    void mnu_Cwqt_Click();
    void Capture_Appearance();
    // The tasks window (vedo_tasks.cpp): "Задачи/Речник".
    void mnu_Wyprosi_Click();

    // Layout.
    void Capture_Layout();
    void Form_Resize();
    QSizeF Client_Twips() const;

    // Controls, under their design names.
    std::array<TextField *, 3> Text_U{};
    std::array<ListBox *, 1> List_Ur{};
    std::array<PictureBox *, 1> Picture_Ur{};
    std::array<QLabel *, 4> Label_U{};
    std::array<ShapeBox *, 4> Shape_Lenta{};
    QMenu *mnu_Sydyrv_plan = nullptr;
    std::array<QAction *, 10> Sydyrv_pla{}; // entries 1 to 9
    QMenu *awtor0 = nullptr;
    std::array<QAction *, 4> awtori{};       // entries 1 to 3
    QAction *mnu_Wyprosi = nullptr;
    QAction *mnu_Fokus = nullptr;
    QAction *mnu_Cwqt = nullptr;
    QAction *Izhod = nullptr;
    QTimer Timer1;

    // Window state.
    qint16 Last_Plan_Index = 0;
    quint8 Image_Store = 0;
    double Image_Number = 0;
    Layout_State Layout;
    Lenta_Geometry Lenta;

    void Build_Controls();
    void Build_Plan_View();
    void Countdown_Step();
    void Start_Point_Timing(int k);
    void End_Point_Timing();
    void Advance_Ribbon();
    void Compute_Gauge(int g);
    void Compute_Ribbon(int b);
    void Setup_Ribbon();
    void Build_Menus();
    void Show_Illustration(int image_number, const QString &title);
    void Show_Points_Read();
    // What a screen reader hears unasked, and the key that tells the time
    // left (vedo_timing.cpp).
    void Build_Announcer();
    void Say_Time_Left();
    ContentStore &Store();
    const ContentStore &Store() const;

    Window_Context m_context;
    Reading_Clock m_reading;
    QWidget *m_client = nullptr;
    bool m_layout_captured = false;
    Announcer *m_announcer = nullptr;
};
