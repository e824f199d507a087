#include "content_store.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 Pack_Magic = 0x4C45534E; // "LESN"
} // namespace

namespace {

// A fixed address that the lesson does not hold is a fault of the program, not
// of the lesson: the loader defines every one of them.
void Check_Defined(const StoreAddress &address, bool defined)
{
    Q_ASSERT_X(defined || address.by_data, "ContentStore", qPrintable(address.Key() + QStringLiteral(" is not defined")));
    Q_UNUSED(address);
    Q_UNUSED(defined);
}

} // namespace

RowList &ContentStore::List(ListAddress address)
{
    const QString key = address.Key();
    if (RowList *list = Decoded_List(key))
        return *list;
    Check_Defined(address, false);
    return m_lists[key];
}

const RowList &ContentStore::List(ListAddress address) const
{
    static const RowList empty;
    const RowList *list = Decoded_List(address.Key());
    Check_Defined(address, list != nullptr);
    return list ? *list : empty;
}

bool ContentStore::Has_List(ListAddress address) const
{
    const QString key = address.Key();
    return m_lists.count(key) || m_packed_lists.contains(key);
}

void ContentStore::Set_List(ListAddress address, const RowList &rows)
{
    const QString key = address.Key();
    m_packed_lists.remove(key);
    m_lists.insert_or_assign(key, rows);
}

QString ContentStore::Text(TextAddress address) const
{
    const QString *text = Decoded_Text(address.Key());
    Check_Defined(address, text != nullptr);
    return text ? *text : QString();
}

void ContentStore::Set_Text(TextAddress address, const QString &text)
{
    const QString key = address.Key();
    m_packed_texts.remove(key);
    m_texts.insert_or_assign(key, text);
}

StoredPicture ContentStore::Picture(PictureAddress address) const
{
    const StoredPicture *picture = Decoded_Picture(address.Key());
    Check_Defined(address, picture != nullptr);
    return picture ? *picture : StoredPicture();
}

void ContentStore::Set_Picture(PictureAddress address, const StoredPicture &picture)
{
    const QString key = address.Key();
    m_packed_pictures.remove(key);
    m_pictures.insert_or_assign(key, picture);
}

QByteArray ContentStore::Pack() const
{
    Decode_All();
    QByteArray packed;
    QDataStream out(&packed, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Pack_Magic << Pack_Version;
    out << quint32(m_lists.size());
    for (const auto &[key, list] : m_lists)
        out << key << list.Sorted() << list.Rows();
    out << quint32(m_texts.size());
    for (const auto &[key, text] : m_texts)
        out << key << text;
    out << quint32(m_pictures.size());
    for (const auto &[key, picture] : m_pictures)
        out << key << picture.format << picture.data;
    return packed;
}

namespace {

// Reads the fields of the packed form (QDataStream's own layout) one by one,
// checking every length against the bytes that remain: a damaged pack must
// give "damaged", not an allocation of gigabytes that ends the program.
class PackReader
{
public:
    explicit PackReader(const QByteArray &packed, qsizetype at = 0) : m_data(packed), m_at(at) {}

    qsizetype At() const { return m_at; }

    bool Ok() const { return m_ok; }

    quint32 Number()
    {
        if (!Need(4))
            return 0;
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + m_at);
        m_at += 4;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    }
    bool Flag()
    {
        if (!Need(1))
            return false;
        return m_data.at(m_at++) != 0;
    }
    QByteArray Bytes()
    {
        const quint32 size = Number();
        if (size == Null_Size || !Need(size))
            return QByteArray();
        const QByteArray bytes = m_data.mid(m_at, size);
        m_at += size;
        return bytes;
    }
    QString Text()
    {
        const quint32 size = Number();
        if (size == Null_Size)
            return QString();
        if (size % 2 != 0) {
            m_ok = false;
            return QString();
        }
        if (!Need(size))
            return QString();
        QString text(qsizetype(size / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i, m_at += 2)
            text[i] = QChar(char16_t(uchar(m_data.at(m_at)) << 8 | uchar(m_data.at(m_at + 1))));
        return text;
    }
    // Steps over a text or a byte array, checking its length as reading it would.
    void Skip_Text()
    {
        const quint32 size = Number();
        if (size == Null_Size)
            return;
        if (size % 2 != 0)
            m_ok = false;
        else if (Need(size))
            m_at += size;
    }
    void Skip_Bytes()
    {
        const quint32 size = Number();
        if (size != Null_Size && Need(size))
            m_at += size;
    }
    // A count of items that each take at least `least` bytes.
    quint32 Count(qsizetype least)
    {
        const quint32 count = Number();
        if (m_ok && qsizetype(count) > Remaining() / least)
            m_ok = false;
        return m_ok ? count : 0;
    }
    qsizetype Remaining() const { return m_data.size() - m_at; }
    void Reject() { m_ok = false; }

private:
    static constexpr quint32 Null_Size = 0xFFFFFFFF;

    bool Need(qint64 bytes)
    {
        if (m_ok && bytes > Remaining())
            m_ok = false;
        return m_ok;
    }

    const QByteArray &m_data;
    qsizetype m_at = 0;
    bool m_ok = true;
};

} // namespace

bool ContentStore::Unpack(const QByteArray &packed, ContentStore *store, QString *error)
{
    switch (Read_Pack(packed, store)) {
    case Pack_Fault::None:
        return true;
    case Pack_Fault::Not_A_Lesson:
    case Pack_Fault::Newer_Version:
        *error = QStringLiteral("not a packed lesson of this program");
        return false;
    case Pack_Fault::Damaged:
        break;
    }
    *error = QStringLiteral("the packed lesson is truncated or damaged");
    return false;
}

ContentStore::Pack_Fault ContentStore::Read_Pack(const QByteArray &packed, ContentStore *store, quint32 *stated_version,
                                                 std::shared_ptr<const void> keep_alive)
{
    PackReader in(packed);
    const quint32 magic = in.Number();
    const quint32 version = in.Number();
    if (stated_version)
        *stated_version = in.Ok() && magic == Pack_Magic ? version : 0;
    if (!in.Ok() || magic != Pack_Magic)
        return Pack_Fault::Not_A_Lesson;
    if (version > Pack_Version)
        return Pack_Fault::Newer_Version;
    if (version != Pack_Version)
        return Pack_Fault::Damaged;
    // Every value is walked over and checked here, so that decoding it later
    // cannot fail; only the keys are decoded now. Every key, text and byte
    // array takes at least its 4-byte length. A later entry of a key (the
    // packer writes none) replaces an earlier one.
    ContentStore result;
    for (quint32 i = 0, count = in.Count(9); i < count && in.Ok(); ++i) {
        const QString key = in.Text();
        Packed_Entry entry;
        entry.sorted = in.Flag();
        entry.at = in.At();
        // No list of the program holds more rows; the windows count them in 16 bits.
        const quint32 rows = in.Count(4);
        if (rows > quint32(RowList::Max_Rows))
            in.Reject();
        for (quint32 k = 0; k < rows && in.Ok(); ++k)
            in.Skip_Text();
        result.m_packed_lists.insert(key, entry);
    }
    for (quint32 i = 0, count = in.Count(8); i < count && in.Ok(); ++i) {
        const QString key = in.Text();
        result.m_packed_texts.insert(key, Packed_Entry{in.At()});
        in.Skip_Text();
    }
    for (quint32 i = 0, count = in.Count(12); i < count && in.Ok(); ++i) {
        const QString key = in.Text();
        result.m_packed_pictures.insert(key, Packed_Entry{in.At()});
        in.Skip_Text();
        in.Skip_Bytes();
    }
    // Bytes after the last picture are not part of any lesson the packer writes.
    if (!in.Ok() || in.Remaining() != 0)
        return Pack_Fault::Damaged;
    result.m_packed = packed;
    result.m_keep_alive = std::move(keep_alive);
    *store = std::move(result);
    return Pack_Fault::None;
}

namespace {

// The value under `key`: decoded already, or decoded now from its place in
// the pack (its packed entry then forgotten); null when the store has none.
template <class Decoded, class Packed, class Decode>
auto *Decode_Once(Decoded &decoded, Packed &packed, const QString &key, const QByteArray &bytes, Decode decode)
{
    using Value = typename Decoded::mapped_type;
    if (const auto it = decoded.find(key); it != decoded.end())
        return &it->second;
    const auto entry = packed.constFind(key);
    if (entry == packed.constEnd())
        return static_cast<Value *>(nullptr);
    PackReader in(bytes, entry->at);
    Value value = decode(in, *entry);
    packed.erase(entry);
    return &decoded.insert_or_assign(key, std::move(value)).first->second;
}

} // namespace

RowList *ContentStore::Decoded_List(const QString &key) const
{
    return Decode_Once(m_lists, m_packed_lists, key, m_packed, [](PackReader &in, const Packed_Entry &entry) {
        RowList list(entry.sorted);
        for (quint32 k = 0, rows = in.Number(); k < rows; ++k)
            list.Set_Row(list.Count(), in.Text()); // keep the packed order as it is
        return list;
    });
}

const QString *ContentStore::Decoded_Text(const QString &key) const
{
    return Decode_Once(m_texts, m_packed_texts, key, m_packed,
                       [](PackReader &in, const Packed_Entry &) { return in.Text(); });
}

const StoredPicture *ContentStore::Decoded_Picture(const QString &key) const
{
    return Decode_Once(m_pictures, m_packed_pictures, key, m_packed, [](PackReader &in, const Packed_Entry &) {
        StoredPicture picture;
        picture.format = in.Text();
        picture.data = in.Bytes();
        return picture;
    });
}

void ContentStore::Decode_All() const
{
    for (const QString &key : m_packed_lists.keys())
        Decoded_List(key);
    for (const QString &key : m_packed_texts.keys())
        Decoded_Text(key);
    for (const QString &key : m_packed_pictures.keys())
        Decoded_Picture(key);
}

bool operator==(const ContentStore &a, const ContentStore &b)
{
    a.Decode_All();
    b.Decode_All();
    return a.m_lists == b.m_lists && a.m_texts == b.m_texts && a.m_pictures == b.m_pictures;
}
