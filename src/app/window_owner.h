#pragma once
// The one owner of the lesson's windows. A window is created at its first
// access, and its load handler runs at that moment; windows reach each other
// only through here.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lesson/permissions.h"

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

    ContentStore &Store() { return m_store; }
    Dialogs &Boxes() { return m_dialogs; }
    Platform &System() { return m_platform; }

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

    // Closes and destroys the appearance window (its two commands do).
    void Destroy_Appearance_Window();
    // "Запис" of the appearance window: the main, tasks and task-sheet
    // windows (the last created hidden if need be) each take the appearance
    // store on their own controls.
    void Apply_Appearance();

    // The start-up's permissions for the overview window. Nothing of that
    // window is on the first screen, so it is not made for them: they are
    // applied now if it exists, otherwise the moment it is made.
    void Apply_Overview_Permissions(const Permissions &permissions);

    // What the start-up sets on the tasks window. Nothing of that window is
    // on the first screen either: each is done now if the window exists,
    // otherwise kept and done, in the order it came, the moment it is made.
    void Offer_Tasks(const Task_Offer &offer);
    void Forbid_Task_Saving();
    void Apply_Tasks_Permissions(const Permissions &permissions);
    void Offer_More_Tasks();
    // The tasks window's load as far as it lives in the content store. It
    // runs once: at the start-up's step, or when the window is made, if
    // that comes first.
    void Load_Task_Times();
    // The tasks window shows the appearance it was made with until a "Запис"
    // brings the store's onto it, while the appearance window changes the
    // store as it goes (and keeps an abandoned choice there). So that window
    // is made before the store's appearance changes for the first time.
    void Keep_Tasks_Appearance();

private:
    ContentStore &m_store;
    Dialogs &m_dialogs;
    Platform &m_platform;
    std::unique_ptr<Vedo> m_vedo;
    std::unique_ptr<Vedo_n> m_vedo_n;
    std::unique_ptr<Vedo_Glos> m_vedo_glos;
    std::unique_ptr<Vedo_Gra> m_vedo_gra;
    // These two are destroyed when they close, and created again on next use.
    QPointer<Cwiat> m_cwiat;
    QPointer<Vedo_Zad> m_vedo_zad;
    std::optional<Permissions> m_overview_permissions;
    std::vector<std::function<void(Vedo_n &)>> m_tasks_settings;
    bool m_task_times_loaded = false;

    void Set_Tasks(std::function<void(Vedo_n &)> setting);
};
