#pragma once
// Where a lesson keeps its files when the player or the setup tool is started
// from the desktop menu: "Електронен урок/<base name>" in the user's documents
// folder. Both programs use the same folder, so that the students' answers are
// found in one place.
//
// Where the player reads the teacher's configuration file: beside the lesson
// file first, so that one file in a shared folder, on a USB stick or beside
// the installed lessons serves every computer that opens that lesson file;
// only where there is none there, the lesson folder's own.
#include <QString>
#include <QStringList>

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

// The folder the installed lessons live in (<prefix>/share/lesson-player/lessons,
// beside the program's bin folder): the place of the teacher's file of the
// lesson built into the program when it is started from the menu.
QString Installed_Lessons_Folder();

// <folder>/<file_name> of the first folder that holds anything of that name
// (even a damaged file or a dangling link: it is the teacher's, and the
// player reports it rather than look further); the last folder's when none does.
QString Find_Config_File(const QString &file_name, const QStringList &folders);
