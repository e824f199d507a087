#include "save_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

Save_Result Failed(const QString &path, const QString &why)
{
    return {false, QStringLiteral("Файлът %1 не е записан: %2").arg(path, why)};
}

} // namespace

Save_Result Save_File(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    // exists() follows links, so a link to a regular file may be replaced;
    // a link to a device or a dangling link is refused like the device itself.
    if (target.isSymLink() && !target.exists())
        return Failed(path, QStringLiteral("връзката не води до файл"));
    if (target.exists() && !target.isFile())
        return Failed(path, QStringLiteral("на това място има нещо, което не е обикновен файл"));

    QSaveFile file(path);
    // A folder without write permission would otherwise make QSaveFile fall
    // back to writing the target in place, which is not atomic.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Failed(path, why);
    }
    if (!file.commit())
        return Failed(path, file.errorString());
    return {true, QString()};
}
