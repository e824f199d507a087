#pragma once
// Who wrote the answers in a lesson folder. When the teacher asks for it
// (flag 30), the student gives a name and a class at the start; the player
// writes them, with the lesson's code, into UCHENIK.TXT beside the answer
// files, and lesson-collect reads them back to name the student's row.
//
//   Ученик: Мария Иванова⏎
//   Клас: 7б⏎
//   Урок: OHM8⏎
//
// Windows-1251 with CR LF, like every file of the lesson folder, so that a
// teacher can open it in any editor. The answer files and the report are not
// touched: their names and bytes stay as they always were.
#include <QByteArray>
#include <QString>

inline constexpr const char *Student_File_Name = "UCHENIK.TXT";

// A name or a class is the student's own text: it is kept short enough for a
// caption and a table cell.
inline constexpr int Student_Name_Length = 60;
inline constexpr int Student_Class_Length = 12;

struct Student
{
    QString name;
    QString class_name;

    bool Known() const { return !name.isEmpty(); }
    // "Мария Иванова, 7б", or the name alone without a class.
    QString Text() const;
    friend bool operator==(const Student &, const Student &) = default;
};

// A typed text as it is kept: control characters (a pasted tab or line break)
// become blanks, runs of blanks one blank, blanks at either end go, and the
// text is cut to `length` characters. Characters Windows-1251 cannot hold are
// left out, so the file says exactly what the caption shows.
QString Clean_Student_Text(const QString &typed, int length);
Student Clean_Student(const Student &typed);

QByteArray Student_File_Content(const Student &student, const QString &lesson_code);

// The student and the lesson code of a student file; false for bytes that are
// no student file (no name line, no lesson line), which the reader reports.
// The texts are cleaned as typed texts are, whatever the file holds.
bool Parse_Student_File(const QByteArray &bytes, Student *student, QString *lesson_code);
