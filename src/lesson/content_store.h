#pragma once
// The lesson's content store: every list, text and picture of the lesson,
// addressed by control name and element (Address::Wremena_2, in
// store_addresses.h). Control names are unique across the windows, so the
// window is not part of the address. The rows that carry meaning are read and
// written through the views of store_views.h.
//
// The store is filled once from a packed lesson (built into the program or
// opened from a lesson file); the start-up then rewrites some settings rows
// from the teacher's configuration file. Nothing here is ever written back
// to disk.
#include "row_list.h"
#include "store_addresses.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

struct StoredPicture
{
    QByteArray data;   // the file as the lesson holds it; empty: no picture
    QString format;    // "svg" or "png"

    bool Empty() const { return data.isEmpty(); }
    friend bool operator==(const StoredPicture &, const StoredPicture &) = default;
};

// Where a packed lesson's bytes are read from: in place in memory (the
// lesson built into the program) or a piece at a time from a lesson file.
class Packed_Bytes
{
public:
    virtual ~Packed_Bytes() = default;
    virtual qint64 Size() const = 0;
    // `size` bytes from `at` (within Size()); fewer only when the bytes have
    // changed since they were checked (a lesson file cut short under the
    // program). The result may point into the source: copy what is kept.
    virtual QByteArray Read(qint64 at, qint64 size) const = 0;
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
    // The text's length in UTF-16 code units, without decoding it.
    qsizetype Text_Size(TextAddress address) const;
    void Set_Text(TextAddress address, const QString &text);

    StoredPicture Picture(PictureAddress address) const;
    void Set_Picture(PictureAddress address, const StoredPicture &picture);

    // What the store holds, without decoding anything: every address with
    // a list's number of rows and the characters of all its rows, a text's
    // characters, a picture's bytes. The checks of a lesson file read it.
    enum class Entry_Kind { List, Text, Picture };
    struct Entry_Size
    {
        Entry_Kind kind;
        QString key;
        qsizetype rows = 0;
        qsizetype size = 0;
    };
    std::vector<Entry_Size> Entries() const;

    // The packed form that the lesson packer writes and the program embeds
    // or opens from a lesson file.
    QByteArray Pack() const;
    static bool Unpack(const QByteArray &packed, ContentStore *store, QString *error);

    // Why a packed lesson cannot be read: the reader of lesson files names
    // each cause to the user in its own words.
    enum class Pack_Fault {
        None,
        Not_A_Lesson,  // the bytes do not start as a packed lesson
        Older_Version, // packed by an earlier program, in a layout this one no longer reads
        Newer_Version, // packed by a later program, in a layout this one does not know
        Damaged,       // a length or a count beyond the end, or bytes after it
    };
    // `*version` receives the layout version the pack states (0 when it states
    // none). Only the pack's directory is read now; each value is read from
    // `bytes` when it is first needed.
    static Pack_Fault Read_Pack(std::shared_ptr<const Packed_Bytes> bytes, ContentStore *store, quint32 *version = nullptr);
    // The same for packed bytes in memory, read in place: bytes that do not own
    // their data (fromRawData, the resource built into the program) must
    // outlive the store.
    static Pack_Fault Read_Pack(const QByteArray &packed, ContentStore *store, quint32 *version = nullptr);
    static constexpr quint32 Pack_Version = 2;

    // Two stores are equal when every list, text and picture reads the same,
    // decoded or not.
    friend bool operator==(const ContentStore &a, const ContentStore &b);

private:
    // Where an entry's value lies in the packed bytes, not decoded yet.
    struct Packed_Entry
    {
        qsizetype at = 0;    // the value's first byte, counted from the start of the data area
        qsizetype bytes = 0; // the bytes it takes there
        qsizetype about = 0; // in the directory: a list's row lengths, a picture's format
        quint32 size = 0;    // a list's rows; the byte length of a text or a picture (null or not)
        bool sorted = false; // lists only
    };

    void Decode_All() const;
    RowList *Decoded_List(const QString &key) const;
    const QString *Decoded_Text(const QString &key) const;
    const StoredPicture *Decoded_Picture(const QString &key) const;

    // A packed lesson is read where it lies: its directory is read at
    // start-up, which checks every length and count and records where each
    // value lies in the data area after it, and a value is read and decoded
    // when it is first needed. The start-up reads only what the first screen
    // shows, so a large lesson does not pay for its tasks, terms and pictures
    // (not even by having their pages read) before the student asks for them.
    std::shared_ptr<const Packed_Bytes> m_bytes;
    QByteArray m_directory;  // the pack's directory (in memory: in place)
    qsizetype m_data_at = 0; // where the data area starts in m_bytes
    mutable QHash<QString, Packed_Entry> m_packed_lists;
    mutable QHash<QString, Packed_Entry> m_packed_texts;
    mutable QHash<QString, Packed_Entry> m_packed_pictures;
    // Decoding inserts while a caller may still hold a reference to an entry
    // read before (two lists of one task), so the decoded values live in
    // node-based maps, whose references survive every insertion.
    struct Key_Hash
    {
        size_t operator()(const QString &key) const { return qHash(key); }
    };
    template <class Value>
    using Decoded_Map = std::unordered_map<QString, Value, Key_Hash>;
    mutable Decoded_Map<RowList> m_lists;
    mutable Decoded_Map<QString> m_texts;
    mutable Decoded_Map<StoredPicture> m_pictures;

};
