#pragma once
// Vedo_Glos: the overview of the listed tasks by level and by solution type.
#include <QWidget>
#include <array>

#include "widgets/controls.h"
#include "widgets/seams.h"
#include "lesson/permissions.h"
#include "lesson/task_overview.h"

class Vedo_Glos : public QWidget
{
    Q_OBJECT
public:
    explicit Vedo_Glos(const Window_Context &context);
    static inline const QString Design_Caption = QStringLiteral("Тип и сложност на задачи");

    void Form_Load() {}
    // The start-up's part for this window: the level and type lists (flags 8 and 26).
    void Apply_Permissions(const Permissions &permissions);

    // "Ниво/Вид на задачи": the two lists rebuilt from `overview`, nothing
    // selected, and the window brought forward.
    void Show_Overview(const Task_Overview &overview);
    // A row of Wremena(i) was picked (i is 3 or 5): the overview closes and
    // announces the task's position in the task list.
    void Wremena_Click(int i);

signals:
    void Task_Picked(int position);

private:
    std::array<ListBox *, 6> Wremena{}; // visible elements 3 and 5; the others are store lists
    Window_Context m_context;
    // How many tasks the task list offered when the overview was made.
    int m_listed = 0;
};
