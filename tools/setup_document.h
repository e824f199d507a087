#pragma once
// The configuration file the setup window edits: where it is, whether the
// teacher changed it since it was opened or saved, and how it is written.
#include "lesson/config_file.h"
#include "lesson/save_file.h"

#include <QString>

class SetupDocument
{
public:
    // The lesson of base name `base_name`, whose player reads its file in `folder`.
    SetupDocument(const QString &folder, const QString &base_name);

    // The file the player reads, <base name>.VFG, and where it lies.
    QString Own_Name() const;
    QString Own_Path() const;
    const QString &Folder() const { return m_folder; }
    // Whether `path` has the name the player reads (in whatever folder).
    bool Has_Own_Name(const QString &path) const;

    const QString &Path() const { return m_path; }
    // Whether the window's file is the one the player reads.
    bool Is_Own_File() const;
    // The lesson's own file, named by the program, is never written through
    // a link; a file the teacher named (opened or saved as) is written where
    // it leads.
    Link_Target Links() const { return m_links; }
    void Take_Own_File();
    void Take_Chosen_File(const QString &path);
    // Another file for the window, written as the last one was.
    void Move_To(const QString &path) { m_path = path; }

    bool Is_Modified() const { return m_modified; }
    void Set_Modified(bool modified) { m_modified = modified; }

    // Writes `contents` to the window's file; a success leaves nothing modified.
    Save_Result Save(const Config_Contents &contents);
    // Writes `contents` to the file the teacher named; a success makes it the
    // window's file.
    Save_Result Save_As(const QString &path, const Config_Contents &contents);

private:
    QString m_folder;
    QString m_base_name;
    QString m_path;
    Link_Target m_links = Link_Target::Refuse;
    bool m_modified = false;
};
