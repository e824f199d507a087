#pragma once
// A packed lesson opened from a file: the unit a teacher copies to give a
// class another lesson, without building the program. Such a file may come
// from anywhere, so it is trusted no further than its checks: it is read as a
// regular file of bounded size, every length and count in it is checked
// against its end, and the store it holds must be one the player can show (the
// addresses the windows read, no more points or tasks than their tables hold,
// a base name that names a file in the lesson folder and nothing else).
#include "content_store.h"

#include <QString>

// Far above the largest lesson the packer writes (99 pictures of 2 MiB and
// seven texts of 1 MiB held as UTF-16), far below what would trouble the program.
inline constexpr qint64 Max_Lesson_File_Bytes = qint64(256) << 20;

// The configuration file and the answer files are named after the lesson's
// base name, so it must be a plain file name: letters, digits, '_' and '-'.
inline constexpr int Max_Base_Name_Length = 15;
bool Plain_Base_Name(const QString &name);

enum class Lesson_File_Fault {
    None,
    Missing,
    Not_Regular,   // a folder, a device, a FIFO
    Unreadable,    // no permission, an I/O error
    Too_Large,     // more than the limit
    Not_A_Lesson,  // does not start as a packed lesson
    Older_Version, // packed by an earlier version, in a layout no longer read
    Newer_Version, // packed by a later version of the program
    Damaged,       // cut short, or a store the player cannot show
};

struct Lesson_File_Result
{
    Lesson_File_Fault fault = Lesson_File_Fault::None;
    QString error; // for the user, in Bulgarian, naming the file

    explicit operator bool() const { return fault == Lesson_File_Fault::None; }
};

// Reads the lesson in `path` into *store; on any fault *store is left as it was.
Lesson_File_Result Open_Lesson_File(const QString &path, ContentStore *store,
                                    qint64 limit = Max_Lesson_File_Bytes);

// Whether a store (from a file or built in) holds everything the player reads
// by a fixed address, within the player's tables; empty when it does,
// otherwise what is wrong, in Bulgarian.
QString Store_Fault(const ContentStore &store);

// What a lesson holds, as lesson-pack --check reports it.
struct Lesson_Summary
{
    QString title;
    QString base_name;
    int points = 0;
    int tasks = 0;
    int terms = 0;
    int pictures = 0;
};
Lesson_Summary Summarise(const ContentStore &store);
