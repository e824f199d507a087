#pragma once
// The one way this program and its tools write a file: whole or not at all.
//
// QSaveFile alone is not enough: on Qt 6.4, commit() returned true on a full
// disk after the last buffered write had failed, and the old file was replaced
// by an empty one. So the data are written, flushed and checked first; any
// error cancels the write (the old file stays as it was), and only then is the
// new file committed, and that result is checked too.
#include <QByteArray>
#include <QString>

struct Save_Result
{
    bool ok = false;
    // The whole message for the user when the file was not written, naming the
    // file and the reason, in the user's language; empty on success.
    QString error;

    explicit operator bool() const { return ok; }
};

// Writes `bytes` as the whole new content of `path`. A target that exists and is
// not a regular file (a folder, a device, a FIFO) is refused untouched.
Save_Result Save_File(const QString &path, const QByteArray &bytes);
