#pragma once
// Vedo_Glos: the overview of the listed tasks by level and by solution type.
#include <QWidget>
#include <array>

#include "widgets/controls.h"
#include "lesson/permissions.h"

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

    std::array<ListBox *, 6> Wremena{}; // visible elements 3 and 5; the others are store lists

private:
    WindowOwner &m_owner;
};
