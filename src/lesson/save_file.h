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

// What a target that is a symbolic link means to the writer.
enum class Link_Target {
    // A name the program chose itself (an answer file, the report, a lesson's
    // configuration): a link planted there could send the content anywhere the
    // writer may write, /etc/passwd for root, so the file is not written.
    Refuse,
    // A path the user typed or picked: the link is the user's own way to name
    // the file it leads to, as for any command-line program.
    Follow,
};

// Writes `bytes` as the whole new content of `path`. A target that exists and is
// not a regular file (a folder, a device, a FIFO) is refused untouched, and so
// is a symbolic link unless `links` says to follow it to a regular file.
Save_Result Save_File(const QString &path, const QByteArray &bytes, Link_Target links = Link_Target::Refuse);

// A write over the process's file-size limit (ulimit -f) raises SIGXFSZ, which
// ends the process without a word. Every program calls this at its start, so
// that such a write fails like a full disk and is reported.
void Ignore_File_Size_Signal();
