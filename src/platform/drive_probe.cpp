/*
 * Finds the mount a folder lies on and the removable flag of its block device under
 * /sys/class/block. Drive_Type_From then turns the file system type and that flag into a drive
 * code.
 */
#include "drive_probe.h"

#include "lesson/drive_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The sysfs "removable" flag of a block device such as /dev/sdb1 (the flag
// sits on the whole disk, so a partition asks its parent).
bool Read_Removable(const QString &device, bool *has_device)
{
    *has_device = false;
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    // A device path that is a link resolves to the real device node, whose file name is the name
    // of the sysfs entry.
    const QString resolved = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(resolved.isEmpty() ? device : resolved).fileName();
    QString block = QStringLiteral("/sys/class/block/") + name;
    if (!QFileInfo::exists(block))
        return false;
    *has_device = true;
    // When the entry has no removable file, the second pass reads its parent folder, reached
    // through the entry's canonical path.
    for (int up = 0; up < 2; ++up) {
        QFile f(block + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
        block = QFileInfo(block).canonicalFilePath() + QStringLiteral("/..");
    }
    return false;
}

} // namespace

int Drive_Type_Of_Folder(const QString &folder)
{
    const QStorageInfo storage(QDir(folder).absolutePath());
    if (!storage.isValid())
        return Drive_Unknown;
    bool has_device = false;
    const bool removable = Read_Removable(QString::fromLocal8Bit(storage.device()), &has_device);
    return Drive_Type_From(QString::fromLatin1(storage.fileSystemType()), has_device, removable);
}
