#include "user_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString User_Lesson_Folder(const QString &base_name)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Електронен урок/") + base_name);
}

QString Installed_Lessons_Folder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lesson-player/lessons"));
}

QString Find_Config_File(const QString &file_name, const QStringList &folders)
{
    QString path;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        path = QDir(folder).filePath(file_name);
        const QFileInfo found(path);
        if (found.exists() || found.isSymLink())
            return path;
    }
    return path;
}
