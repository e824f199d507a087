#include "drive_type.h"

bool Drive_Takes_Files(int drive_type)
{
    return drive_type == Drive_Removable || drive_type == Drive_Fixed;
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

int Drive_Type_From(const QString &file_system, bool has_device, bool removable)
{
    const QString fs = file_system.toLower();
    if (fs.isEmpty())
        return Drive_Unknown;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return Drive_Ram;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return Drive_Cdrom;
    static const char *const network[] = {"nfs", "nfs4", "cifs", "smb", "smbfs", "smb3", "sshfs", "fuse.sshfs",
                                          "9p", "afs", "ncpfs", "davfs", "fuse.davfs2", "glusterfs", "ceph", "fuse.rclone"};
    for (const char *n : network)
        if (fs == QLatin1String(n))
            return Drive_Network;
    if (fs.startsWith(QLatin1String("nfs")) || fs.startsWith(QLatin1String("smb")))
        return Drive_Network;
    if (!has_device) {
        // Local disk file systems without a device node of their own (a
        // container's overlay, a ZFS dataset) still live on a fixed disk.
        static const char *const local[] = {"overlay", "ext2", "ext3", "ext4", "xfs", "btrfs", "zfs", "f2fs"};
        for (const char *n : local)
            if (fs == QLatin1String(n))
                return Drive_Fixed;
        return Drive_Unknown;
    }
    return removable ? Drive_Removable : Drive_Fixed;
}

namespace {

// The sysfs "removable" flag of a block device such as /dev/sdb1 (the flag
// sits on the whole disk, so a partition asks its parent).
bool Read_Removable(const QString &device, bool *has_device)
{
    *has_device = false;
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString resolved = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(resolved.isEmpty() ? device : resolved).fileName();
    QString block = QStringLiteral("/sys/class/block/") + name;
    if (!QFileInfo::exists(block))
        return false;
    *has_device = true;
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
