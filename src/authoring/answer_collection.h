#pragma once
// Gathering a class's work: the lesson folders copied from the students'
// computers become one table, a row per student and a column per task, saved
// as a printable HTML page and a CSV file for a spreadsheet. lesson-collect
// and the setup window's "Събиране на отговорите" both run Collect_Answers.
//
// What a lesson folder holds (each written by the player, Windows-1251):
//   <code>_<NN>.TXT   the answer file of task NN (answer_files.h): the answer
//                     alone, or the condition and the answer after
//                     "Представено решение:"
//   OTCHET1.TXT or OTCHET.TXT   the exit report: every answer typed, also
//                     those never saved to a file
//   UCHENIK.TXT       who wrote them (student_file.h), when the teacher asked
// A cell takes the answer file; where there is none, the report's answer,
// marked as coming from the report. Each cell carries the time its file was
// saved.
#include "lesson/student_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct Collect_Request
{
    // Lesson folders, or folders holding them (one level down), in any order.
    QStringList folders;
    // The lesson's code (the base name, "OHM8"); empty: the code most folders
    // use. Files of any other lesson are left out.
    QString lesson_code;
    // The lesson's number of tasks; 0: the highest task found.
    int task_count = 0;
};

struct Collected_Answer
{
    QString text;
    QDateTime saved;
    bool from_report = false; // only in the exit report, never saved as a file
    // Saved before the student in the row gave a name at this computer: the
    // file may be an earlier student's, left in the folder.
    bool before_student = false;
};

struct Collected_Student
{
    Student student;   // empty when the folder has no UCHENIK.TXT
    QDateTime named;   // when the student first gave the name here (UCHENIK.TXT's time)
    QString folder;    // the lesson folder
    std::map<int, Collected_Answer> answers; // by task number

    // The row's name: the student's, else the folder's.
    QString Row_Name() const;
};

struct Collection
{
    QString lesson_code;
    int task_count = 0;
    int folders_read = 0;
    std::vector<Collected_Student> students; // by class, then name
    // What was left out, one line each with its reason.
    QStringList skipped;
    // Nothing could be collected at all (no folder, no lesson found).
    QString error;
};

Collection Collect_Answers(const Collect_Request &request);

// The two files, whole. Every text that came from a student is escaped.
QByteArray Collection_Html(const Collection &collection, const QDateTime &made);
QByteArray Collection_Csv(const Collection &collection);

// "отговори-OHM8.html" and "отговори-OHM8.csv" in `folder`, through
// Save_File; the paths written, or the error of the first that failed.
struct Collection_Files
{
    QString html;
    QString csv;
    QString error;
};
Collection_Files Write_Collection(const Collection &collection, const QString &folder, const QDateTime &made);
