#include "window_owner.h"

#include "auxiliary/vedo_glos.h"
#include "auxiliary/vedo_gra.h"
#include "auxiliary/vedo_zad.h"
#include "settings/cwiat.h"
#include "shell/vedo.h"
#include "tasks/vedo_n.h"

WindowOwner::WindowOwner(ContentStore &store, Dialogs &dialogs, Platform &platform)
    : m_store(store), m_dialogs(dialogs), m_platform(platform)
{
}

WindowOwner::~WindowOwner()
{
    delete m_cwiat.data();
    delete m_vedo_zad.data();
}

Vedo &WindowOwner::Main_Window()
{
    if (!m_vedo) {
        m_vedo = std::make_unique<Vedo>(*this);
        m_vedo->Form_Load();
    }
    return *m_vedo;
}

Vedo_n &WindowOwner::Tasks_Window()
{
    if (!m_vedo_n) {
        Load_Task_Times();
        m_vedo_n = std::make_unique<Vedo_n>(*this);
        m_vedo_n->Form_Load();
        for (const auto &setting : m_tasks_settings)
            setting(*m_vedo_n);
        m_tasks_settings.clear();
        // Its controls take the place the main window's layout gives them.
        if (m_vedo)
            m_vedo->Lay_Out_Tasks_Window();
    }
    return *m_vedo_n;
}

void WindowOwner::Keep_Tasks_Appearance()
{
    Tasks_Window();
}

void WindowOwner::Load_Task_Times()
{
    if (m_task_times_loaded)
        return;
    m_task_times_loaded = true;
    Vedo_n::Load_Task_Times(m_store);
}

void WindowOwner::Set_Tasks(std::function<void(Vedo_n &)> setting)
{
    if (m_vedo_n)
        setting(*m_vedo_n);
    else
        m_tasks_settings.push_back(std::move(setting));
}

void WindowOwner::Offer_Tasks(const Task_Offer &offer)
{
    Set_Tasks([offer](Vedo_n &tasks) { tasks.Offer_Tasks(offer); });
}

void WindowOwner::Forbid_Task_Saving()
{
    Set_Tasks([](Vedo_n &tasks) { tasks.Forbid_Saving(); });
}

void WindowOwner::Apply_Tasks_Permissions(const Permissions &permissions)
{
    Set_Tasks([permissions](Vedo_n &tasks) { tasks.Apply_Permissions(permissions); });
}

void WindowOwner::Offer_More_Tasks()
{
    Set_Tasks([](Vedo_n &tasks) { tasks.Offer_More_Tasks(); });
}

Cwiat &WindowOwner::Appearance_Window()
{
    if (m_cwiat.isNull()) {
        Keep_Tasks_Appearance();
        m_cwiat = new Cwiat(m_store);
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
    m_cwiat.clear();
    closing->hide();
    closing->deleteLater();
}

void WindowOwner::Apply_Appearance()
{
    Main_Window().Apply_Appearance();
    Tasks_Window().Apply_Appearance();
    Task_Sheet_Window().Apply_Appearance();
}

Vedo_Glos &WindowOwner::Overview_Window()
{
    if (!m_vedo_glos) {
        m_vedo_glos = std::make_unique<Vedo_Glos>(*this);
        m_vedo_glos->Form_Load();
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
        m_vedo_zad = new Vedo_Zad(*this);
        m_vedo_zad->Form_Load();
    }
    return *m_vedo_zad;
}

Vedo_Gra &WindowOwner::Picture_Window()
{
    if (!m_vedo_gra)
        m_vedo_gra = std::make_unique<Vedo_Gra>(*this);
    return *m_vedo_gra;
}
