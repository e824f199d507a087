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

// The folder the installed lessons live in (<prefix>/share/lesson-player/lessons,
// beside the program's bin folder): the place of the teacher's file of the
// lesson built into the program when it is started from the menu.
QString Installed_Lessons_Folder();

// <folder>/<file_name> of the first folder that holds anything of that name
// (even a damaged file or a dangling link: it is the teacher's, and the
// player reports it rather than look further); the last folder's when none does.
QString Find_Config_File(const QString &file_name, const QStringList &folders);
