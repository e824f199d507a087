#pragma once
// The type of the drive that holds a folder, in the codes the lesson uses:
// 0 undetermined, 1 removable, 2 fixed, 3 network, 4 CD-ROM, 5 RAM disk.
#include <QString>

enum Drive_Type_Code { Drive_Unknown = 0, Drive_Removable = 1, Drive_Fixed = 2, Drive_Network = 3, Drive_Cdrom = 4, Drive_Ram = 5 };

// Whether the lesson may write its files (answer files, the exit report) on a
// drive of this type: a removable or fixed disk. Network drives and CD-ROMs
// are shared or read-only, a RAM disk forgets them.
bool Drive_Takes_Files(int drive_type);

// From the file system's type name and whether its block device is removable.
// `has_device` is false when no block device stands behind the file system.
int Drive_Type_From(const QString &file_system, bool has_device, bool removable);
