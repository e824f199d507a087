#pragma once
// The lesson's content store: every list, text and picture of the lesson,
// addressed by control name and element (Address::Wremena_2, in
// store_addresses.h). Control names are unique across the windows, so the
// window is not part of the address. The rows that carry meaning are read and
// written through the views of store_views.h.
//
// The store is filled once from the packed lesson that is built into the
// program; the start-up then rewrites some settings rows from the teacher's
// configuration file. Nothing here is ever written back to disk.
#include "row_list.h"
#include "store_addresses.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct StoredPicture
{
    QByteArray data;   // the file as the lesson holds it; empty: no picture
    QString format;    // "svg" or "png"

    bool Empty() const { return data.isEmpty(); }
    friend bool operator==(const StoredPicture &, const StoredPicture &) = default;
};

class ContentStore
{
public:
    // An address the lesson does not define asserts (debug builds) unless it
    // was picked from lesson data; then it reads empty, and the writable
    // access creates the list.
    RowList &List(ListAddress address);
    const RowList &List(ListAddress address) const;
    bool Has_List(ListAddress address) const;
    // Defines the list (the lesson loader, and tests that build a lesson).
    void Set_List(ListAddress address, const RowList &rows);

    QString Text(TextAddress address) const;
    void Set_Text(TextAddress address, const QString &text);

    StoredPicture Picture(PictureAddress address) const;
    void Set_Picture(PictureAddress address, const StoredPicture &picture);

    // The packed form that the lesson packer writes and the program embeds
    // or opens from a lesson file.
    QByteArray Pack() const;
    static bool Unpack(const QByteArray &packed, ContentStore *store, QString *error);

    // Why a packed lesson cannot be read: the reader of lesson files names
    // each cause to the user in its own words.
    enum class Pack_Fault {
        None,
        Not_A_Lesson,  // the bytes do not start as a packed lesson
        Newer_Version, // packed by a later program, in a layout this one does not know
        Damaged,       // a length or a count beyond the end, or bytes after it
    };
    // `*version` receives the layout version the pack states (0 when it states none).
    static Pack_Fault Read_Pack(const QByteArray &packed, ContentStore *store, quint32 *version = nullptr);
    static constexpr quint32 Pack_Version = 1;

    friend bool operator==(const ContentStore &, const ContentStore &) = default;

private:
    QHash<QString, RowList> m_lists;
    QHash<QString, QString> m_texts;
    QHash<QString, StoredPicture> m_pictures;
};
