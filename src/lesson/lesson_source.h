#pragma once
// Reading a lesson folder (the texts, design values and pictures an author
// edits) into the content store. Every fault is reported as file:line.
#include "content_store.h"

struct LessonError
{
    QString file;   // path relative to the lesson folder
    int line = 0;   // 1-based; 0 when the fault concerns the whole file
    QString message;

    QString Text() const;
};

inline constexpr int Max_Plan_Points = 50;
inline constexpr int Max_Tasks = 99;
inline constexpr int Max_Base_Name_Length = 15;

// Builds the complete store of the lesson in `folder`. On the first fault it
// returns false and describes it in *error.
bool Build_Lesson_Store(const QString &folder, ContentStore *store, LessonError *error);
