#pragma once
// Reading and writing whole files in tests, where a failure must show in the
// comparison rather than pass as an empty file.
#include <QByteArray>
#include <QDir>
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

// A copy of a folder with everything in it (a fixture lesson to change).
inline bool Copy_Tree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &info : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir() ? !Copy_Tree(info.filePath(), target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}
