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
    auto it = m_lists.find(key);
    if (it == m_lists.end()) {
        Check_Defined(address, false);
        it = m_lists.insert(key, RowList());
    }
    return *it;
}

const RowList &ContentStore::List(ListAddress address) const
{
    static const RowList empty;
    const auto it = m_lists.constFind(address.Key());
    Check_Defined(address, it != m_lists.constEnd());
    return it == m_lists.constEnd() ? empty : *it;
}

bool ContentStore::Has_List(ListAddress address) const
{
    return m_lists.contains(address.Key());
}

void ContentStore::Set_List(ListAddress address, const RowList &rows)
{
    m_lists.insert(address.Key(), rows);
}

QString ContentStore::Text(TextAddress address) const
{
    const auto it = m_texts.constFind(address.Key());
    Check_Defined(address, it != m_texts.constEnd());
    return it == m_texts.constEnd() ? QString() : *it;
}

void ContentStore::Set_Text(TextAddress address, const QString &text)
{
    m_texts.insert(address.Key(), text);
}

StoredPicture ContentStore::Picture(PictureAddress address) const
{
    const auto it = m_pictures.constFind(address.Key());
    Check_Defined(address, it != m_pictures.constEnd());
    return it == m_pictures.constEnd() ? StoredPicture() : *it;
}

void ContentStore::Set_Picture(PictureAddress address, const StoredPicture &picture)
{
    m_pictures.insert(address.Key(), picture);
}

QByteArray ContentStore::Pack() const
{
    QByteArray packed;
    QDataStream out(&packed, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Pack_Magic << Pack_Version;
    out << quint32(m_lists.size());
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        out << it.key() << it->Sorted() << it->Rows();
    out << quint32(m_texts.size());
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        out << it.key() << it.value();
    out << quint32(m_pictures.size());
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
        out << it.key() << it->format << it->data;
    return packed;
}

namespace {

// Reads the fields of the packed form (QDataStream's own layout) one by one,
// checking every length against the bytes that remain: a damaged pack must
// give "damaged", not an allocation of gigabytes that ends the program.
class PackReader
{
public:
    explicit PackReader(const QByteArray &packed) : m_data(packed) {}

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

ContentStore::Pack_Fault ContentStore::Read_Pack(const QByteArray &packed, ContentStore *store, quint32 *stated_version)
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
    // Every key, text and byte array takes at least its 4-byte length.
    ContentStore result;
    for (quint32 i = 0, count = in.Count(9); i < count && in.Ok(); ++i) {
        const QString key = in.Text();
        const bool sorted = in.Flag();
        RowList list(sorted);
        // No list of the program holds more rows; the windows count them in 16 bits.
        const quint32 rows = in.Count(4);
        if (rows > quint32(RowList::Max_Rows))
            in.Reject();
        for (quint32 k = 0; k < rows && in.Ok(); ++k)
            list.Set_Row(list.Count(), in.Text()); // keep the packed order as it is
        result.m_lists.insert(key, list);
    }
    for (quint32 i = 0, count = in.Count(8); i < count && in.Ok(); ++i) {
        const QString key = in.Text();
        const QString text = in.Text();
        result.m_texts.insert(key, text);
    }
    for (quint32 i = 0, count = in.Count(12); i < count && in.Ok(); ++i) {
        const QString key = in.Text();
        StoredPicture picture;
        picture.format = in.Text();
        picture.data = in.Bytes();
        result.m_pictures.insert(key, picture);
    }
    // Bytes after the last picture are not part of any lesson the packer writes.
    if (!in.Ok() || in.Remaining() != 0)
        return Pack_Fault::Damaged;
    *store = std::move(result);
    return Pack_Fault::None;
}
