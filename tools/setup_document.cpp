/*
 * Keeps where the setup window's configuration file is, how a link at that path is treated and
 * whether the window holds unsaved edits. Construction points it at the lesson's own <base
 * name>.VFG in the player's folder, with links refused. Take_Chosen_File and a successful Save_As
 * move it to a file the teacher named, which is written through links. Save and Save_As clear the
 * modified mark only when Save_File reports success.
 */
#include "setup_document.h"

#include <QDir>
#include <QFileInfo>

SetupDocument::SetupDocument(const QString &folder, const QString &base_name)
    : m_folder(folder), m_base_name(base_name)
{
    Take_Own_File();
}

QString SetupDocument::Own_Name() const
{
    return Config_File_Name(m_base_name);
}

QString SetupDocument::Own_Path() const
{
    return QDir(m_folder).filePath(Own_Name());
}

bool SetupDocument::Has_Own_Name(const QString &path) const
{
    // Only the file name is compared, so a <base name>.VFG in any folder counts.
    return QFileInfo(path).fileName() == Own_Name();
}

bool SetupDocument::Is_Own_File() const
{
    // Absolute paths are compared, so a relative path to the player's own file still counts as it.
    return QFileInfo(m_path).absoluteFilePath() == QFileInfo(Own_Path()).absoluteFilePath();
}

void SetupDocument::Take_Own_File()
{
    m_path = Own_Path();
    m_links = Link_Target::Refuse;
}

void SetupDocument::Take_Chosen_File(const QString &path)
{
    m_path = path;
    m_links = Link_Target::Follow;
}

Save_Result SetupDocument::Save(const Config_Contents &contents)
{
    const Save_Result result = Save_File(m_path, To_Bytes(contents), m_links);
    if (result)
        m_modified = false;
    return result;
}

Save_Result SetupDocument::Save_As(const QString &path, const Config_Contents &contents)
{
    // The new path is taken only after the write succeeds, so a failed Save As leaves the window
    // on its old file and link rule.
    const Save_Result result = Save_File(path, To_Bytes(contents), Link_Target::Follow);
    if (result) {
        Take_Chosen_File(path);
        m_modified = false;
    }
    return result;
}
