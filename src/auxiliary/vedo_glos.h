#pragma once
// Vedo_Glos: the overview of the listed tasks by level and by solution type.
#include <QWidget>
#include <array>

#include "widgets/controls.h"
#include "lesson/permissions.h"
#include "lesson/task_overview.h"

class WindowOwner;

class Vedo_Glos : public QWidget
{
    Q_OBJECT
public:
    explicit Vedo_Glos(WindowOwner &owner);
    static inline const QString Design_Caption = QStringLiteral("Тип и сложност на задачи");

    void Form_Load() {}
    // The start-up's part for this window: the level and type lists (flags 8 and 26).
    void Apply_Permissions(const Permissions &permissions);

    // "Ниво/Вид на задачи": the two lists rebuilt from `overview`, nothing
    // selected, and the window brought forward.
    void Show_Overview(const Task_Overview &overview);
    // A row of Wremena(i) was picked (i is 3 or 5): the tasks window shows
    // that task with a fresh clock and the overview closes.
    void Wremena_Click(int i);

    std::array<ListBox *, 6> Wremena{}; // visible elements 3 and 5; the others are store lists

private:
    WindowOwner &m_owner;
};
