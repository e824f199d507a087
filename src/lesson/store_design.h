#pragma once
// The design rows of the windows' hidden lists: the values in force before the
// configuration file is read, and the headings of the lesson's lists.
#include "content_store.h"

namespace Design {
inline const QString Appearance_Note = QStringLiteral("всичко това е за управление на цветове");
inline const QString Plan_Sort_Note = QString(21, QLatin1Char(' ')) + QStringLiteral("Оборотен за план на урока - да са подредени");
inline const QString Level_Heading = QStringLiteral("      Описание ниво сложност на задачи");
inline const QString Type_Heading = QStringLiteral("    Описание тип решение  на задачи");
inline const QString Reading_Heading = QStringLiteral(" Време за разглеждане на точка от урока");
inline const QString Dictionary_Heading = QStringLiteral(" речник");
inline const QString Task_Image_Heading = QStringLiteral("задача");
inline constexpr int Answer_Rows = 98;
inline constexpr int Task_Flag_Rows = 99;
} // namespace Design

// Lesson values the design rows depend on.
struct DesignValues
{
    QString base_name;
    bool scrambled = false;
    qint64 version = 0;   // version number times 100
    qint64 date = 0;
};

// Writes the hidden service lists of the main and the tasks window
// (List_Ur(1) to (3), Otgowori(2), List_Un(2) to (4)) with their design rows.
void Add_Design_Rows(ContentStore &store, const DesignValues &values);

// The design appearance store (19 rows).
QStringList Design_Appearance_Rows();
