#include "content_store.h"

#include "lesson_limits.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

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

namespace {

constexpr quint32 Null_Size = 0xFFFFFFFF; // a null string or byte array

// Appends the fields of the packed form: 32-bit numbers and UTF-16 code units,
// big-endian, as QDataStream writes them.
class PackWriter
{
public:
    explicit PackWriter(QByteArray *out) : m_out(*out) {}

    void Number(quint32 n)
    {
        const char bytes[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        m_out.append(bytes, 4);
    }
    void Flag(bool on) { m_out.append(char(on ? 1 : 0)); }
    static quint32 Size_Of(const QString &text) { return text.isNull() ? Null_Size : quint32(text.size() * 2); }
    static quint32 Size_Of(const QByteArray &bytes) { return bytes.isNull() ? Null_Size : quint32(bytes.size()); }
    // The code units alone; their length is written where the reader expects it.
    void Units(const QString &text)
    {
        const qsizetype at = m_out.size();
        m_out.resize(at + text.size() * 2);
        qToBigEndian<char16_t>(text.utf16(), text.size(), m_out.data() + at);
    }
    void Text(const QString &text)
    {
        Number(Size_Of(text));
        Units(text);
    }
    void Raw(const QByteArray &bytes) { m_out.append(bytes); }

private:
    QByteArray &m_out;
};

template <class Map>
std::vector<typename Map::const_pointer> In_Key_Order(const Map &map)
{
    std::vector<typename Map::const_pointer> entries;
    entries.reserve(map.size());
    for (const auto &entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
    return entries;
}

} // namespace

QByteArray ContentStore::Pack() const
{
    Decode_All();
    // Keys in order, so that one lesson always packs to the same bytes.
    const auto lists = In_Key_Order(m_lists);
    const auto texts = In_Key_Order(m_texts);
    const auto pictures = In_Key_Order(m_pictures);
    QByteArray directory, data;
    PackWriter out(&directory), values(&data);
    out.Number(quint32(lists.size()));
    for (const auto *entry : lists) {
        const QStringList &rows = entry->second.Rows();
        out.Text(entry->first);
        out.Flag(entry->second.Sorted());
        out.Number(quint32(rows.size()));
        for (const QString &row : rows) {
            out.Number(PackWriter::Size_Of(row));
            values.Units(row);
        }
    }
    out.Number(quint32(texts.size()));
    for (const auto *entry : texts) {
        out.Text(entry->first);
        out.Number(PackWriter::Size_Of(entry->second));
        values.Units(entry->second);
    }
    out.Number(quint32(pictures.size()));
    for (const auto *entry : pictures) {
        out.Text(entry->first);
        out.Text(entry->second.format);
        out.Number(PackWriter::Size_Of(entry->second.data));
        values.Raw(entry->second.data);
    }
    QByteArray packed;
    PackWriter header(&packed);
    header.Number(Pack_Magic);
    header.Number(Pack_Version);
    header.Number(quint32(directory.size()));
    packed += directory + data;
    return packed;
}

namespace {

// Reads the fields of the packed form one by one, checking every length
// against the bytes that remain: a damaged pack must give "damaged", not an
// allocation of gigabytes that ends the program.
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
        const quint32 n = qFromBigEndian<quint32>(m_data.constData() + m_at);
        m_at += 4;
        return n;
    }
    bool Flag()
    {
        if (!Need(1))
            return false;
        return m_data.at(m_at++) != 0;
    }
    // `size` bytes as code units (a null string for Null_Size).
    QString Units(quint32 size)
    {
        if (size == Null_Size)
            return QString();
        if (size % 2 != 0) {
            m_ok = false;
            return QString();
        }
        if (!Need(size))
            return QString();
        QString text(qsizetype(size / 2), Qt::Uninitialized);
        qFromBigEndian<char16_t>(m_data.constData() + m_at, text.size(), text.data());
        m_at += size;
        return text;
    }
    QString Text() { return Units(Number()); }
    QByteArray Bytes(quint32 size)
    {
        if (size == Null_Size || !Need(size))
            return QByteArray();
        const QByteArray bytes(m_data.constData() + m_at, size);
        m_at += size;
        return bytes;
    }
    // Steps over a string, checking its length as reading it would.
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

// The bytes the values take in the data area, checked as the directory is
// read: a text's or a row's length must be even, and all of them together
// must fit in the data area, so the sum never overflows.
class DataSpan
{
public:
    DataSpan(PackReader &in, qint64 data_size) : m_in(in), m_data_size(data_size) {}

    // Where the next value starts in the data area; then adds its size.
    qsizetype Add(quint32 size, bool units)
    {
        const qsizetype at = m_total;
        if (size == Null_Size)
            return at;
        if (units && size % 2 != 0)
            m_in.Reject();
        m_total += size;
        if (m_total > m_data_size)
            m_in.Reject();
        return at;
    }
    qsizetype Total() const { return m_total; }

private:
    PackReader &m_in;
    qint64 m_data_size = 0;
    qsizetype m_total = 0;
};

// A packed lesson in memory, read in place.
class Bytes_In_Memory : public Packed_Bytes
{
public:
    explicit Bytes_In_Memory(const QByteArray &bytes) : m_bytes(bytes) {}
    qint64 Size() const override { return m_bytes.size(); }
    QByteArray Read(qint64 at, qint64 size) const override
    {
        at = qBound<qint64>(0, at, m_bytes.size());
        return QByteArray::fromRawData(m_bytes.constData() + at, qsizetype(qMin(size, m_bytes.size() - at)));
    }

private:
    QByteArray m_bytes;
};

} // namespace

bool ContentStore::Unpack(const QByteArray &packed, ContentStore *store, QString *error)
{
    switch (Read_Pack(packed, store)) {
    case Pack_Fault::None:
        return true;
    case Pack_Fault::Not_A_Lesson:
    case Pack_Fault::Older_Version:
    case Pack_Fault::Newer_Version:
        *error = QStringLiteral("not a packed lesson of this program");
        return false;
    case Pack_Fault::Damaged:
        break;
    }
    *error = QStringLiteral("the packed lesson is truncated or damaged");
    return false;
}

ContentStore::Pack_Fault ContentStore::Read_Pack(const QByteArray &packed, ContentStore *store, quint32 *stated_version)
{
    return Read_Pack(std::make_shared<Bytes_In_Memory>(packed), store, stated_version);
}

ContentStore::Pack_Fault ContentStore::Read_Pack(std::shared_ptr<const Packed_Bytes> bytes, ContentStore *store,
                                                 quint32 *stated_version)
{
    constexpr qint64 Header_Size = 12; // the magic, the version, the directory's length
    const QByteArray header = bytes->Read(0, qMin(Header_Size, bytes->Size()));
    PackReader head(header);
    const quint32 magic = head.Number();
    const quint32 version = head.Number();
    if (stated_version)
        *stated_version = head.Ok() && magic == Pack_Magic ? version : 0;
    if (!head.Ok() || magic != Pack_Magic)
        return Pack_Fault::Not_A_Lesson;
    if (version > Pack_Version)
        return Pack_Fault::Newer_Version;
    if (version == 1)
        return Pack_Fault::Older_Version;
    if (version != Pack_Version)
        return Pack_Fault::Damaged;
    const quint32 directory_size = head.Number();
    if (!head.Ok() || directory_size > bytes->Size() - Header_Size || directory_size > Max_Directory_Bytes)
        return Pack_Fault::Damaged;
    const qint64 data_size = bytes->Size() - Header_Size - directory_size;

    // Only the directory is read here: every key, and the length of every
    // row, text and picture, each checked, so that decoding a value later
    // cannot fail. The values are not read, so the pages of a large lesson
    // that the first screen does not show are never touched. Every key takes
    // at least its 4-byte length. A later entry of a key (the packer writes
    // none) replaces an earlier one.
    ContentStore result;
    result.m_directory = bytes->Read(Header_Size, directory_size);
    if (result.m_directory.size() != qsizetype(directory_size))
        return Pack_Fault::Damaged;
    PackReader in(result.m_directory);
    DataSpan data(in, data_size);
    // No lesson has more entries or longer addresses than the player reads:
    // a hostile directory of millions of empty entries is refused before it
    // is walked.
    qint64 entries = 0;
    const auto next_key = [&in, &entries] {
        const QString text = in.Text();
        if (text.size() > Max_Address_Length || ++entries > Max_Directory_Entries)
            in.Reject();
        return text;
    };
    for (quint32 i = 0, count = in.Count(9); i < count && in.Ok(); ++i) {
        const QString key = next_key();
        Packed_Entry entry;
        entry.sorted = in.Flag();
        // No list of the program holds more rows; the windows count them in 16 bits.
        entry.size = in.Count(4);
        if (entry.size > quint32(RowList::Max_Rows))
            in.Reject();
        entry.about = in.At();
        entry.at = data.Total();
        for (quint32 k = 0; k < entry.size && in.Ok(); ++k)
            data.Add(in.Number(), true);
        entry.bytes = data.Total() - entry.at;
        result.m_packed_lists.insert(key, entry);
    }
    for (quint32 i = 0, count = in.Count(8); i < count && in.Ok(); ++i) {
        const QString key = next_key();
        Packed_Entry entry;
        entry.size = in.Number();
        entry.at = data.Add(entry.size, true);
        entry.bytes = data.Total() - entry.at;
        result.m_packed_texts.insert(key, entry);
    }
    for (quint32 i = 0, count = in.Count(12); i < count && in.Ok(); ++i) {
        const QString key = next_key();
        Packed_Entry entry;
        entry.about = in.At();
        in.Skip_Text();
        entry.size = in.Number();
        entry.at = data.Add(entry.size, false);
        entry.bytes = data.Total() - entry.at;
        result.m_packed_pictures.insert(key, entry);
    }
    // The directory ends where it says, and the values fill the data area
    // exactly: bytes after the last one are not part of any lesson the
    // packer writes.
    if (!in.Ok() || in.Remaining() != 0 || data.Total() != data_size)
        return Pack_Fault::Damaged;
    result.m_data_at = Header_Size + directory_size;
    result.m_bytes = std::move(bytes);
    *store = std::move(result);
    return Pack_Fault::None;
}

namespace {

// The value under `key`: decoded already, or decoded now from its place in
// the pack (its packed entry then forgotten); null when the store has none.
template <class Decoded, class Packed, class Decode>
auto *Decode_Once(Decoded &decoded, Packed &packed, const QString &key, Decode decode)
{
    using Value = typename Decoded::mapped_type;
    if (const auto it = decoded.find(key); it != decoded.end())
        return &it->second;
    const auto entry = packed.constFind(key);
    if (entry == packed.constEnd())
        return static_cast<Value *>(nullptr);
    Value value = decode(*entry);
    packed.erase(entry);
    return &decoded.insert_or_assign(key, std::move(value)).first->second;
}

} // namespace

RowList *ContentStore::Decoded_List(const QString &key) const
{
    return Decode_Once(m_lists, m_packed_lists, key, [this](const Packed_Entry &entry) {
        const QByteArray data = m_bytes->Read(m_data_at + entry.at, entry.bytes);
        PackReader lengths(m_directory, entry.about), rows(data);
        RowList list(entry.sorted);
        for (quint32 k = 0; k < entry.size; ++k)
            list.Set_Row(list.Count(), rows.Units(lengths.Number())); // keep the packed order as it is
        return list;
    });
}

const QString *ContentStore::Decoded_Text(const QString &key) const
{
    return Decode_Once(m_texts, m_packed_texts, key, [this](const Packed_Entry &entry) {
        const QByteArray data = m_bytes->Read(m_data_at + entry.at, entry.bytes);
        return PackReader(data).Units(entry.size);
    });
}

const StoredPicture *ContentStore::Decoded_Picture(const QString &key) const
{
    return Decode_Once(m_pictures, m_packed_pictures, key, [this](const Packed_Entry &entry) {
        const QByteArray data = m_bytes->Read(m_data_at + entry.at, entry.bytes);
        StoredPicture picture;
        picture.format = PackReader(m_directory, entry.about).Text();
        picture.data = PackReader(data).Bytes(entry.size);
        return picture;
    });
}

qsizetype ContentStore::Text_Size(TextAddress address) const
{
    const QString key = address.Key();
    if (const auto it = m_texts.find(key); it != m_texts.end())
        return it->second.size();
    const auto entry = m_packed_texts.constFind(key);
    Check_Defined(address, entry != m_packed_texts.constEnd());
    return entry == m_packed_texts.constEnd() || entry->size == Null_Size ? 0 : qsizetype(entry->size / 2);
}

std::vector<ContentStore::Entry_Size> ContentStore::Entries() const
{
    std::vector<Entry_Size> entries;
    for (const auto &[key, list] : m_lists) {
        qsizetype characters = 0;
        for (const QString &row : list.Rows())
            characters += row.size();
        entries.push_back({Entry_Kind::List, key, list.Count(), characters});
    }
    for (auto it = m_packed_lists.cbegin(); it != m_packed_lists.cend(); ++it)
        entries.push_back({Entry_Kind::List, it.key(), qsizetype(it->size), it->bytes / 2});
    for (const auto &[key, text] : m_texts)
        entries.push_back({Entry_Kind::Text, key, 0, text.size()});
    for (auto it = m_packed_texts.cbegin(); it != m_packed_texts.cend(); ++it)
        entries.push_back({Entry_Kind::Text, it.key(), 0, it->bytes / 2});
    for (const auto &[key, picture] : m_pictures)
        entries.push_back({Entry_Kind::Picture, key, 0, picture.data.size()});
    for (auto it = m_packed_pictures.cbegin(); it != m_packed_pictures.cend(); ++it)
        entries.push_back({Entry_Kind::Picture, it.key(), 0, it->bytes});
    return entries;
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
