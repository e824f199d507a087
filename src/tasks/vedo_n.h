#pragma once
// Vedo_n: the tasks-and-dictionary window. The student picks a task or a
// term, reads the condition or definition, types an answer against the task's
// clock, and receives the hint and the author's solution.
#include <QMainWindow>
#include <QTimer>
#include <array>

#include "widgets/controls.h"
#include "widgets/seams.h"
#include "lesson/permissions.h"
#include "lesson/settings_flags.h"
#include "lesson/task_clock.h"
#include "lesson/task_overview.h"

class QAction;
class QMenu;
class ContentStore;
class Task_Session;
class Announcer;

class Vedo_n : public QMainWindow
{
    Q_OBJECT
public:
    Vedo_n(const Window_Context &context, Task_Session &session);

    static inline const QString Design_Caption = QStringLiteral("Задачи и речник");
    // Background of the text field that holds the focus: RGB(125, 110, 105).
    static constexpr qint32 Focus_Colour = 125 + 256 * 110 + 65536 * 105;

    void Form_Load();
    // The main window's client, measured at `measured_client` (twips), is
    // now `client`: this window's covered controls take the places the
    // proportional rule gives them, from their design places.
    void Follow_Main_Window(QSizeF measured_client, QSizeF client);

    // What the start-up sets here: the flags' part for this window (with the
    // dictionary's term list), the tasks offered by the configuration,
    // "Допълнително" opened by flag 14, saving closed on an unsuitable drive.
    void Apply_Permissions(const Permissions &permissions);
    void Offer_Tasks(const Task_Offer &offer);
    void Offer_More_Tasks();
    void Forbid_Saving();
    // "Запис" of the appearance window: the store's colours and font on
    // this window's own controls.
    void Apply_Appearance();

    // What "Задачи/Речник" of the main window asks of this window; the way
    // back announces Lesson_Resumed once the window is hidden.
    void Open_Tasks();
    // A pick in the overview: the task at `position` of the task list is
    // shown with its clock started afresh (a position the list does not
    // have picks nothing).
    void Pick_Task(int position);

signals:
    // The student went back to the lesson ("Връщане към урока" or the frame).
    void Lesson_Resumed();
    // "Ниво/Вид на задачи": the overview of the listed tasks is to be shown.
    void Overview_Asked(const Task_Overview &overview);
    // "Фокус": the text of the last used field, enlarged; only the answer
    // may be worked on there.
    void Text_Enlarged(const QString &text, bool editable);
    // A click on a picture the box does not show whole: the picture, its
    // size and the window's margins (twips), and the title it is read by.
    void Full_Size_Asked(const StoredPicture &picture, QSize size_twips, QSize margins_twips, const QString &title);

protected:
    // The frame's close button returns to the lesson, as "Връщане към урока".
    void closeEvent(QCloseEvent *event) override;

private:
    // What the window does itself: its handlers, under their given names,
    // run by its controls, menus and timer.
    double Settings_Flag(int k) const;
    double Settings_Flag(Flag flag) const { return Settings_Flag(int(flag)); }
    QString Fn_Decrypt(const QString &Tekst_za_dekodirane) const;
    // The window's two questions (2: switch to another task, 3: a hard
    // task); true when the student answered Yes.
    bool Greska_Otgowor2(quint8 Ot_kyde);
    void Text_Un_GotFocus(int Index);
    void Fill_Term_List();

    // Answer files (vedo_n_files.cpp): "Запис" items 1 to 3 write the task's
    // file in the lesson folder.
    void mnu_ZapReshen_Click(int Index);
    void Answer_File_Name();
    void Write_Answer_File(int mode);

    // Task and term selection and display (vedo_n_select.cpp).
    void List_Un_Click(int Index);
    int Confirm_Switch();
    void Show_Task();
    void Show_Picture(int i);
    void Picture_Un_Click();

    // The task clock, hint and solution (vedo_n_clock.cpp).
    void Timer_n_Timer();
    void Task_Time(quint8 mode);
    void Show_Hint();
    void Show_Solution();
    void Time_Up();
    // Whether task k's solution is withheld at the end of its time: the lesson
    // withholds solutions (flag 6) and the consultant has not released it.
    bool Solution_Withheld_For(int k) const;
    // "Допълнително" with its caption and an underlined letter.
    void Caption_More_Tasks(const QString &caption);
    void mnu_zashita_Click(int Index);

    // Commands (vedo_n_commands.cpp).
    void mnu_All_zadachi_Click();
    void mnu_IzhodN_Click();

    // "Ниво/Вид на задачи" and "Фокус" (vedo_n_views.cpp).
    void mnu_Tip_Wid_Click();
    void mnu_Pylen_Ekran_Click();

    // Controls, under their design names.
    std::array<TextField *, 6> Text_Un{};
    std::array<ListBox *, 2> List_Un{};  // 0 terms, 1 task numbers; 2 to 4 live in the content store
    std::array<PictureBox *, 1> Picture_Un{};
    std::array<QLabel *, 2> Chasownik_Label{};
    QAction *mnu_IzhodN = nullptr;
    QAction *mnu_Tip_Wid = nullptr;
    std::array<QAction *, 2> mnu_zashita{}; // entry 1: "Консултант"
    QAction *mnu_Pylen_Ekran = nullptr;
    QAction *mnu_All_zadachi = nullptr;
    QMenu *zap_resheshenie = nullptr;
    std::array<QAction *, 4> mnu_ZapReshen{}; // entries 1 to 3
    // A child of the window, so it can be found by its name.
    QTimer Timer_n{this};

    // Window state; it survives hiding and showing again.
    double Remaining_Time = 10;
    double Hint_Time = 0;
    int Picture_Source = 0;
    int Last_Term = 0; // a dictionary may hold more than 255 terms
    quint8 Focused_Field = 0;
    QString Answer_File;

    void Connect_Task_Handlers();
    void Read_Task_Times(int k);
    void Show_Clock(double remaining);
    void Colour_Clock(qint32 window);
    void Clear_Clock();
    // What a screen reader hears unasked, and the key that tells the time
    // left (vedo_n_clock.cpp).
    void Build_Announcer();
    void Say_Time_Left();
    void Say_Task_Shown(int k);
    QString Solution_Words() const;

    // The rows of the task on show, read when it is shown; the clock's ticks
    // use these and keep them in step with what they write to the rows.
    Task_Times m_times;
    int m_task_count = 0;
    bool m_answer_over_done = false; // the locked task's hint and solution were released
    bool m_hint_release = false;    // flag 5, read when a task is shown
    bool m_clock_empty = true;
    qint64 m_shown_seconds = 0;

    ContentStore &Store();
    const ContentStore &Store() const;

    Window_Context m_context;
    Task_Session &m_session;
    QWidget *m_client = nullptr;
    bool m_opened_before = false;
    bool m_saving_forbidden = false; // the lesson's drive takes no files
    Announcer *m_announcer = nullptr;
};
