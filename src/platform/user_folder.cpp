/*
 * Places the per-user lesson folder under the documents location and creates it after checking
 * what already stands there. Also gives the installed lessons folder and searches candidate
 * folders for a configuration file.
 */
#include "user_folder.h"

#include "lesson/outside_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString User_Lesson_Folder(const QString &base_name)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Електронен урок/") + base_name);
}

QString Make_User_Lesson_Folder(const QString &base_name, QString *error)
{
    const QString folder = User_Lesson_Folder(base_name);
    const QString shown = Quoted_Outside_Text(QDir::toNativeSeparators(folder), Max_Quoted_Path_Length);
    const QFileInfo info(folder);
    // The link test comes first because exists and isDir follow a link, so a link to a folder
    // would otherwise pass as the folder.
    if (info.isSymLink()) {
        *error = QStringLiteral("Папката на урока „%1“ е символна връзка към „%2“: програмата не записва отговорите "
                                "на ученика през връзка, която не е направила. Изтрийте връзката (урокът ще създаде "
                                "папката сам) или я заменете с истинска папка.")
                     .arg(shown, Quoted_Outside_Text(QDir::toNativeSeparators(info.symLinkTarget()), Max_Quoted_Path_Length));
        return QString();
    }
    if (info.exists() && !info.isDir()) {
        *error = QStringLiteral("На мястото на папката на урока „%1“ има файл.").arg(shown);
        return QString();
    }
    // mkpath also makes any missing parent folders, and it succeeds when the folder is already
    // there.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Папката на урока „%1“ не може да се създаде.").arg(shown);
        return QString();
    }
    return folder;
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
        // exists is false for a dangling link, which isSymLink still catches.
        if (found.exists() || found.isSymLink())
            return path;
    }
    // With no match this is the last non-empty folder's path. It is empty when every folder is
    // empty or none is given.
    return path;
}
