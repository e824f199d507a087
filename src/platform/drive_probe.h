#pragma once
// The drive a folder lies on, as the system tells it: the mount table and the
// removable flag of its block device, read into the lesson's drive codes
// (lesson/drive_type.h).
#include <QString>

int Drive_Type_Of_Folder(const QString &folder);
