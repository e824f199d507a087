#pragma once
// Where a lesson keeps its files when the player or the setup tool is started
// from the desktop menu: "Електронен урок/<base name>" in the user's documents
// folder. Both programs use the same folder, so the teacher's settings reach
// the player and the students' answers are found in one place.
#include <QString>

QString User_Lesson_Folder(const QString &base_name);

// Makes the lesson's folder under the user's documents when it is missing.
// "Електронен урок" itself may be a link, which is followed: a user may keep
// the lessons on another disk on purpose, and only the user can make it in
// the user's own documents. The lesson's own folder inside it must be a real
// folder, not a link: the program writes files there under names it chooses
// itself, and a link there that the program did not make (unpacked from an
// archive, copied from a shared drive) would send the answers and the report
// wherever it leads. Returns the folder, or an empty string and the reason
// in the user's words.
QString Make_User_Lesson_Folder(const QString &base_name, QString *error);
