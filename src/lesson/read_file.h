#pragma once
// The one way this program and its tools read a file they did not write.
//
// A size check alone does not protect a reader: /dev/zero, a FIFO or a link to
// either reports a size of 0 and then never ends (or never starts). So only a
// regular file is opened, after following links, and never more than the
// caller's limit + 1 bytes are read, so a file that grew meanwhile is still
// caught as too large.
#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
class QIODevice;

enum class Read_Fault
{
    None,
    Missing,      // nothing of that name
    Not_Regular,  // a folder, a device, a FIFO, a socket
    Too_Large,    // more than the limit
    Unreadable,   // no permission, an I/O error
};

struct Read_Result
{
    QByteArray bytes;
    Read_Fault fault = Read_Fault::None;
    QString error; // the system's reason for Unreadable

    explicit operator bool() const { return fault == Read_Fault::None; }
};

// Reads all of `path` when it is a regular file of at most `limit` bytes.
Read_Result Read_Regular_File(const QString &path, qint64 limit);

// The same checks, but the file is left open, unbuffered, for reading a
// piece at a time (a lesson file, whose values are read when the lesson first
// shows them). `size` is the size the checks found.
struct Opened_File
{
    Read_Result read;
    std::unique_ptr<QFile> file;
    qint64 size = 0;
};
Opened_File Open_Regular_File(const QString &path, qint64 limit);

// Reads an open device (a pipe, the standard input) to its end, but no more than
// `limit` bytes: one byte more is Too_Large.
Read_Result Read_At_Most(QIODevice &device, qint64 limit);

// Why a read failed, in the user's words and without the file's name: "няма
// такъв файл", "не е обикновен файл (...)", "файлът е по-голям от N байта",
// "не може да се прочете: " and the reason. `path` (empty for a device read
// with Read_At_Most) lets a refused permission be named as such.
QString Read_Fault_Reason(const Read_Result &read, const QString &path, qint64 limit);
