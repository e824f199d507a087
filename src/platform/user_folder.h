#pragma once
// Where a lesson keeps its files when the player or the setup tool is started
// from the desktop menu: "Електронен урок/<base name>" in the user's documents
// folder. Both programs use the same folder, so the teacher's settings reach
// the player and the students' answers are found in one place.
#include <QString>

QString User_Lesson_Folder(const QString &base_name);
