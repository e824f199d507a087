#pragma once
// Reading a lesson folder (the texts, design values and pictures an author
// edits) into the content store. Every fault is reported as file:line.
#include "lesson/content_store.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_limits.h"
#include "lesson/picture_check.h"

struct LessonError
{
    QString file;   // path relative to the lesson folder
    int line = 0;   // 1-based; 0 when the fault concerns the whole file
    QString message;

    QString Text() const;
};

// The times and numbers of design.txt go into 16-bit fields of the
// configuration file, which holds no more than this.
inline constexpr int Max_Design_Value = 32767;
// Far above what a lesson needs, far below what would trouble the program.
inline constexpr qint64 Max_Text_File_Bytes = 1 << 20;

// Builds the complete store of the lesson in `folder`. On the first fault it
// returns false and describes it in *error.
bool Build_Lesson_Store(const QString &folder, ContentStore *store, LessonError *error);
