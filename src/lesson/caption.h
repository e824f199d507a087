#pragma once
// The main window's caption: design title, topic and version.
#include <QString>

// The main window's own caption, to which the topic and the version are
// appended; the setup tool shows the same caption the lesson will show.
inline const QString Main_Window_Design_Caption = QStringLiteral("Електронен урок по физика");

// The version number (row value / 100) as the caption shows it: a blank before
// a non-negative number, "." as separator, no leading zero before it and no
// trailing zeros (96 -> " .96", 150 -> " 1.5", 200 -> " 2", -150 -> "-1.5").
QString Version_Text(double row_value);

QString Compose_Caption(const QString &design_caption, const QString &topic, double version_row_value,
                        const QString &date_row);
