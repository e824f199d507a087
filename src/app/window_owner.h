#pragma once
// The one owner of the lesson's windows. A window is created at its first
// access, and its load handler runs at that moment. Windows do not know each
// other: each announces what happened with a signal, and the owner connects
// it to what another window does.
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "widgets/seams.h"
#include "lesson/permissions.h"
#include "lesson/content_store.h"
#include "lesson/start_lesson.h"
#include "lesson/task_session.h"

class ContentStore;
class Dialogs;
class Platform;
class Vedo;
class Vedo_n;
class Cwiat;
class Vedo_Glos;
class Vedo_Zad;
class Vedo_Gra;

class WindowOwner
{
public:
    WindowOwner(ContentStore &store, Dialogs &dialogs, Platform &platform);
    ~WindowOwner();
    WindowOwner(const WindowOwner &) = delete;
    WindowOwner &operator=(const WindowOwner &) = delete;

    ContentStore &Store() { return m_context.store; }

    Vedo &Main_Window();
    Vedo_n &Tasks_Window();
    Cwiat &Appearance_Window();
    Vedo_Glos &Overview_Window();
    Vedo_Zad &Task_Sheet_Window();
    Vedo_Gra &Picture_Window();

    bool Tasks_Window_Exists() const { return m_vedo_n != nullptr; }
    bool Appearance_Window_Exists() const { return !m_cwiat.isNull(); }
    bool Task_Sheet_Window_Exists() const { return !m_vedo_zad.isNull(); }
    bool Overview_Window_Exists() const { return m_vedo_glos != nullptr; }
    bool Picture_Window_Exists() const { return m_vedo_gra != nullptr; }

    // Closes and destroys the appearance window (its closing asks for it).
    void Destroy_Appearance_Window();
    // "Запис" of the appearance window: the main, tasks and task-sheet
    // windows (the last created hidden if need be) each take the appearance
    // store on their own controls.
    void Apply_Appearance();

private:
    // The start-up: the teacher's configuration file read and applied, its
    // message shown (and its advice given) when it is not used.
    Lesson_Start Read_Configuration();
    // What the start-up sets on the tasks window and the overview, in the
    // order the tasks window takes it.
    void Hand_To_Tasks_Windows(const Lesson_Start &start);
    // The start-up's permissions for the overview window. Nothing of that
    // window is on the first screen, so it is not made for them: they are
    // applied now if it exists, otherwise the moment it is made.
    void Apply_Overview_Permissions(const Permissions &permissions);
    // What the start-up sets on the tasks window. Nothing of that window is
    // on the first screen either: each is done now if the window exists,
    // otherwise kept and done, in the order it came, the moment it is made.
    void Set_Tasks(std::function<void(Vedo_n &)> setting);
    // The tasks window shows the appearance it was made with until a "Запис"
    // brings the store's onto it, while the appearance window changes the
    // store as it goes (and keeps an abandoned choice there). So that window
    // is made before the store's appearance changes for the first time.
    void Keep_Tasks_Appearance();
    // The way back to the lesson: the main window takes over, and the
    // overview (a view of the tasks window) closes with it.
    void Resume_Lesson();
    void Show_Full_Size(const StoredPicture &picture, QSize size_twips, QSize margins_twips, const QString &title);

    Window_Context m_context;
    Task_Session m_session;
    std::unique_ptr<Vedo> m_vedo;
    std::unique_ptr<Vedo_n> m_vedo_n;
    std::unique_ptr<Vedo_Glos> m_vedo_glos;
    std::unique_ptr<Vedo_Gra> m_vedo_gra;
    // These two are destroyed when they close, and created again on next use.
    QPointer<Cwiat> m_cwiat;
    QPointer<Vedo_Zad> m_vedo_zad;
    std::optional<Permissions> m_overview_permissions;
    std::vector<std::function<void(Vedo_n &)>> m_tasks_settings;
    // The main window's client size its layout was measured at, and the
    // last size a tasks window not made yet is to follow.
    QSizeF m_measured_client;
    std::optional<QSizeF> m_pending_client;
};
