#include "user_folder.h"

#include "lesson/outside_text.h"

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
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Папката на урока „%1“ не може да се създаде.").arg(shown);
        return QString();
    }
    return folder;
}
