#pragma once
// Reading and writing whole files in tests, where a failure must show in the
// comparison rather than pass as an empty file.
#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
