/*
 * Turns a file system's type name, and whether a block device stands behind it and is removable,
 * into one of the drive codes, and says which codes may take files. Names are compared
 * lower-cased, and the checks run in order: empty, RAM, optical, network names, then whether a
 * device exists.
 */
#include "drive_type.h"

bool Drive_Takes_Files(int drive_type)
{
    return drive_type == Drive_Removable || drive_type == Drive_Fixed;
}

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
    // Prefixes catch network variants missing from the list; "nfs3" or "smb2" both give
    // Drive_Network.
    if (fs.startsWith(QLatin1String("nfs")) || fs.startsWith(QLatin1String("smb")))
        return Drive_Network;
    // Without a device, only the listed disk file systems count as fixed; any other name, such as
    // "proc", stays unknown.
    if (!has_device) {
        // Local disk file systems without a device node of their own (a
        // container's overlay, a ZFS dataset) still live on a fixed disk.
        static const char *const local[] = {"overlay", "ext2", "ext3", "ext4", "xfs", "btrfs", "zfs", "f2fs"};
        for (const char *n : local)
            if (fs == QLatin1String(n))
                return Drive_Fixed;
        return Drive_Unknown;
    }
    // The removable flag is consulted only here, once a device is known to exist.
    return removable ? Drive_Removable : Drive_Fixed;
}
