#pragma once
// What a student will not see of a lesson that is otherwise sound: the packer
// prints these as warnings (or, when asked, refuses the lesson), each with the
// file and line or the picture it concerns.
#include "lesson/content_store.h"
#include "lesson/layout.h"

#include <QList>
#include <QString>
#include <QStringList>

// The pictures' boxes in pixels, as the windows are designed (lesson/layout.h).
inline constexpr int Task_Picture_Box_Width = Task_Picture_Box.width / Design_Twips_Per_Pixel;
inline constexpr int Task_Picture_Box_Height = Task_Picture_Box.height / Design_Twips_Per_Pixel;
inline constexpr int Point_Picture_Box_Width = Point_Picture_Box.width / Design_Twips_Per_Pixel;
inline constexpr int Point_Picture_Box_Height = Point_Picture_Box.height / Design_Twips_Per_Pixel;
// Text drawn lower than this many pixels is not read from a student's seat;
// a picture without text (or a PNG, whose text cannot be known) is judged by
// its scale instead: shrunk below half its size.
inline constexpr double Least_Legible_Text_Pixels = 6.0;
inline constexpr double Least_Legible_Scale = 0.5;
// A solution's last line shorter than this (a bare number, "Да") is too common
// to say that a point text gives the answer away.
inline constexpr int Least_Telling_Answer_Length = 6;
// So many words of a solution's reasoning in a row, found in a point text, say
// that the point reasons the task out; fewer ("стойностите се различават малко
// поради неточност на отчитането") are the subject's common phrases.
inline constexpr int Least_Telling_Phrase_Words = 9;

// The solution types the tasks window's overview by type is written for; a
// task of another type ("качествено") stands apart from the tasks of its kind.
inline const QStringList Solution_Types{QStringLiteral("изчислителна"), QStringLiteral("качествена"),
                                        QStringLiteral("графична"), QStringLiteral("експериментална")};
// The sections of the main window's menu "Информация за урока"; one without
// a @section block in material.txt stays grey.
inline constexpr int Information_Sections = 9;
// A label is drawn with the font the computer has, so its edge is known to
// about a pixel; past that it is cut off at the picture's edge.
inline constexpr double Label_Edge_Tolerance_Pixels = 1.0;

struct LessonWarning
{
    QString file;  // relative to the lesson folder
    int line = 0;  // 0 when the warning concerns the whole file (a picture)
    QString message;

    QString Text() const; // "file:line: warning: message", or "file: warning: message"
};

// The warnings for the lesson in `folder`, whose store `store` was built from
// it without a fault, in the order of the files.
QList<LessonWarning> Lesson_Warnings(const QString &folder, const ContentStore &store);
