/*
 * Builds each lesson window on its first access and connects the windows' signals to one another,
 * so no window calls another directly. Main_Window runs the start-up: it reads the teacher's
 * configuration and hands its settings to the tasks and overview windows. Settings for a window
 * not made yet are kept in members and applied, in the order they came, the moment it is built.
 * The main window's resize sizes are held the same way until a tasks window exists. The appearance
 * and task-sheet windows are held by QPointer, so once one is deleted it reads as absent and the
 * next access makes a new one.
 */
#include "window_owner.h"

#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_gra.h"
#include "auxiliary/vedo_zad.h"
#include "settings/cwiat.h"
#include "shell/vedo.h"
#include "tasks/vedo_n.h"
#include "lesson/config_file.h"
#include "lesson/store_views.h"
#include "shell/message_catalogue.h"

WindowOwner::WindowOwner(ContentStore &store, Dialogs &dialogs, Platform &platform)
    : m_context{store, dialogs, platform}, m_session(store)
{
}

WindowOwner::~WindowOwner()
{
    // These two have no smart pointer, so they are deleted here; a QPointer whose window was
    // already destroyed yields null, and deleting null does nothing.
    delete m_cwiat.data();
    delete m_vedo_zad.data();
}

Vedo &WindowOwner::Main_Window()
{
    // Only the first call builds the window, connects it and runs the start-up; later calls return
    // the same window.
    if (m_vedo)
        return *m_vedo;
    m_vedo = std::make_unique<Vedo>(m_context);
    Vedo *main = m_vedo.get();
    // The window is the connection's context, so each connection ends when the window is
    // destroyed.
    QObject::connect(main, &Vedo::Tasks_Asked, main, [this] { Tasks_Window().Open_Tasks(); });
    QObject::connect(main, &Vedo::Text_Enlarged, main,
                     [this](const QString &text, bool editable) { Task_Sheet_Window().Show_Text(text, editable); });
    QObject::connect(main, &Vedo::Full_Size_Asked, main, [this](auto &&...request) { Show_Full_Size(request...); });
    QObject::connect(main, &Vedo::Appearance_Capturing, main, [this] { Keep_Tasks_Appearance(); });
    QObject::connect(main, &Vedo::Appearance_Asked, main, [this] {
        // Already on show, it is brought forward.
        Cwiat &appearance = Appearance_Window();
        appearance.show();
        appearance.raise();
        appearance.activateWindow();
    });
    QObject::connect(main, &Vedo::Layout_Captured, main, [this](QSizeF client) { m_measured_client = client; });
    // Each resize overwrites m_pending_client, so a tasks window made later follows only the
    // latest size.
    QObject::connect(main, &Vedo::Client_Resized, main, [this](QSizeF client) {
        if (m_vedo_n)
            m_vedo_n->Follow_Main_Window(m_measured_client, client);
        else
            m_pending_client = client;
    });
    // The order matters: the configuration is read first, its settings are handed on (kept if
    // their windows are not made yet), and only then does the main window load with the same
    // start.
    const Lesson_Start start = Read_Configuration();
    Hand_To_Tasks_Windows(start);
    main->Form_Load(start);
    return *main;
}

Lesson_Start WindowOwner::Read_Configuration()
{
    ContentStore &store = m_context.store;
    Platform &platform = m_context.platform;
    const QString name = Config_File_Name(Lesson_Base_Name(store));
    // The teacher's file beside the lesson file, else the lesson folder's.
    // Its mode is left as it is: the file is only read.
    const Config_Read read = Read_Config_File(platform.Config_File(name));
    // Asked only when it matters: no file of that name anywhere.
    const bool open_without_config = read.fault == Config_Fault::Missing && platform.All_Open_Without_Config();
    const Lesson_Start start = Start_Lesson(store, read, platform.Drive_Type(), open_without_config);
    // The platform hears only of a missing file or one of another lesson; the bool tells it which.
    if (start.config == Config_Outcome::Missing || start.config == Config_Outcome::Of_Another_Lesson)
        platform.Config_Not_Used(name, start.config == Config_Outcome::Of_Another_Lesson, start.other_lesson);
    // A zero message means nothing to show.
    if (const quint8 message = start.Message())
        Message_Catalogue_Answer(m_context.dialogs, message);
    return start;
}

void WindowOwner::Hand_To_Tasks_Windows(const Lesson_Start &start)
{
    if (start.tasks_offered)
        Set_Tasks([offer = *start.tasks_offered](Vedo_n &tasks) { tasks.Offer_Tasks(offer); });
    if (!start.saving_allowed)
        Set_Tasks([](Vedo_n &tasks) { tasks.Forbid_Saving(); });
    Set_Tasks([permissions = start.permissions](Vedo_n &tasks) { tasks.Apply_Permissions(permissions); });
    Apply_Overview_Permissions(start.permissions);
    if (start.more_tasks)
        Set_Tasks([](Vedo_n &tasks) { tasks.Offer_More_Tasks(); });
}

Vedo_n &WindowOwner::Tasks_Window()
{
    if (m_vedo_n)
        return *m_vedo_n;
    m_vedo_n = std::make_unique<Vedo_n>(m_context, m_session);
    Vedo_n *tasks = m_vedo_n.get();
    QObject::connect(tasks, &Vedo_n::Lesson_Resumed, tasks, [this] { Resume_Lesson(); });
    QObject::connect(tasks, &Vedo_n::Overview_Asked, tasks,
                     [this](const Task_Overview &overview) { Overview_Window().Show_Overview(overview); });
    QObject::connect(tasks, &Vedo_n::Text_Enlarged, tasks,
                     [this](const QString &text, bool editable) { Task_Sheet_Window().Show_Text(text, editable); });
    QObject::connect(tasks, &Vedo_n::Full_Size_Asked, tasks, [this](auto &&...request) { Show_Full_Size(request...); });
    // Form_Load runs before the kept settings, so they act on a loaded window; the list is then
    // cleared so none runs twice.
    tasks->Form_Load();
    for (const auto &setting : m_tasks_settings)
        setting(*tasks);
    m_tasks_settings.clear();
    // Its controls take the places the main window's last resize gave them
    // (their design places if none came).
    if (m_pending_client) {
        tasks->Follow_Main_Window(m_measured_client, *m_pending_client);
        m_pending_client.reset();
    }
    return *tasks;
}

void WindowOwner::Resume_Lesson()
{
    Main_Window().Resume_Lesson();
    // A pick in an overview left open would ask about a task over the
    // lesson, and start the hidden task clock beside the plan's.
    if (m_vedo_glos)
        m_vedo_glos->close();
}

void WindowOwner::Show_Full_Size(const StoredPicture &picture, QSize size_twips, QSize margins_twips,
                                 const QString &title)
{
    Picture_Window().Show_Full_Size(picture, size_twips.width(), size_twips.height(), margins_twips.width(),
                                    margins_twips.height(), title);
}

void WindowOwner::Keep_Tasks_Appearance()
{
    // The accessor builds the window when it is absent; the returned reference is not needed.
    Tasks_Window();
}

void WindowOwner::Set_Tasks(std::function<void(Vedo_n &)> setting)
{
    if (m_vedo_n)
        setting(*m_vedo_n);
    else
        m_tasks_settings.push_back(std::move(setting));
}

Cwiat &WindowOwner::Appearance_Window()
{
    if (m_cwiat.isNull()) {
        // The tasks window is made before the appearance window exists, so it still shows the
        // store's appearance from before any change.
        Keep_Tasks_Appearance();
        m_cwiat = new Cwiat(m_context.store);
        QObject::connect(m_cwiat, &Cwiat::Appearance_Saved, m_cwiat, [this] { Apply_Appearance(); });
        QObject::connect(m_cwiat, &Cwiat::Closed, m_cwiat, [this] { Destroy_Appearance_Window(); });
        m_cwiat->Form_Load();
    }
    return *m_cwiat;
}

void WindowOwner::Destroy_Appearance_Window()
{
    if (m_cwiat.isNull())
        return;
    // The window closes from inside its own event handling (a menu command,
    // its frame, Escape), so it is destroyed once that handling is over; it is
    // forgotten at once, and the next opening makes a new one.
    Cwiat *closing = m_cwiat.data();
    // Clearing first makes Appearance_Window_Exists false at once, and an opening before the
    // deferred delete runs gets a new window.
    m_cwiat.clear();
    closing->hide();
    closing->deleteLater();
}

void WindowOwner::Apply_Appearance()
{
    // Each accessor creates its window when it is absent, so this also builds the tasks and
    // task-sheet windows.
    Main_Window().Apply_Appearance();
    Tasks_Window().Apply_Appearance();
    Task_Sheet_Window().Apply_Appearance();
}

Vedo_Glos &WindowOwner::Overview_Window()
{
    if (!m_vedo_glos) {
        m_vedo_glos = std::make_unique<Vedo_Glos>(m_context);
        QObject::connect(m_vedo_glos.get(), &Vedo_Glos::Task_Picked, m_vedo_glos.get(),
                         [this](int position) { Tasks_Window().Pick_Task(position); });
        m_vedo_glos->Form_Load();
        // Permissions handed over before this window existed are applied right after its load.
        if (m_overview_permissions)
            m_vedo_glos->Apply_Permissions(*m_overview_permissions);
    }
    return *m_vedo_glos;
}

void WindowOwner::Apply_Overview_Permissions(const Permissions &permissions)
{
    if (m_vedo_glos)
        m_vedo_glos->Apply_Permissions(permissions);
    else
        m_overview_permissions = permissions;
}

Vedo_Zad &WindowOwner::Task_Sheet_Window()
{
    if (m_vedo_zad.isNull()) {
        m_vedo_zad = new Vedo_Zad(m_context);
        m_vedo_zad->Form_Load();
    }
    return *m_vedo_zad;
}

Vedo_Gra &WindowOwner::Picture_Window()
{
    // Unlike the others, this window is made without a Form_Load call.
    if (!m_vedo_gra)
        m_vedo_gra = std::make_unique<Vedo_Gra>(m_context);
    return *m_vedo_gra;
}
