#pragma once
// The lesson's content store: every list, text and picture of the lesson,
// addressed by control name and element ("Wremena", 2). Control names are
// unique across the windows, so the window is not part of the address.
//
// The store is filled once from the packed lesson that is built into the
// program; the start-up then rewrites some settings rows from the teacher's
// configuration file. Nothing here is ever written back to disk.
#include "row_list.h"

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
    // A list that does not exist yet is created (empty) by the writable access.
    RowList &List(const QString &control, int element);
    const RowList &List(const QString &control, int element) const;
    bool Has_List(const QString &control, int element) const;

    QString Text(const QString &control, int element) const;
    void Set_Text(const QString &control, int element, const QString &text);

    StoredPicture Picture(const QString &control, int element) const;
    void Set_Picture(const QString &control, int element, const StoredPicture &picture);

    // The packed form that the lesson packer writes and the program embeds.
    QByteArray Pack() const;
    static bool Unpack(const QByteArray &packed, ContentStore *store, QString *error);

    friend bool operator==(const ContentStore &, const ContentStore &) = default;

private:
    static QString Key(const QString &control, int element);
    QHash<QString, RowList> m_lists;
    QHash<QString, QString> m_texts;
    QHash<QString, StoredPicture> m_pictures;
};
