#include "user_folder.h"

#include <QDir>
#include <QStandardPaths>

QString User_Lesson_Folder(const QString &base_name)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Електронен урок/") + base_name);
}
