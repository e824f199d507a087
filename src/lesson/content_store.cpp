#include "content_store.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 Pack_Magic = 0x4C45534E; // "LESN"
constexpr quint32 Pack_Version = 1;
} // namespace

QString ContentStore::Key(const QString &control, int element)
{
    return control + QLatin1Char('(') + QString::number(element) + QLatin1Char(')');
}

RowList &ContentStore::List(const QString &control, int element)
{
    return m_lists[Key(control, element)];
}

const RowList &ContentStore::List(const QString &control, int element) const
{
    static const RowList empty;
    const auto it = m_lists.constFind(Key(control, element));
    return it == m_lists.constEnd() ? empty : *it;
}

bool ContentStore::Has_List(const QString &control, int element) const
{
    return m_lists.contains(Key(control, element));
}

QString ContentStore::Text(const QString &control, int element) const
{
    return m_texts.value(Key(control, element));
}

void ContentStore::Set_Text(const QString &control, int element, const QString &text)
{
    m_texts.insert(Key(control, element), text);
}

StoredPicture ContentStore::Picture(const QString &control, int element) const
{
    return m_pictures.value(Key(control, element));
}

void ContentStore::Set_Picture(const QString &control, int element, const StoredPicture &picture)
{
    m_pictures.insert(Key(control, element), picture);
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
    PackReader in(packed);
    const quint32 magic = in.Number();
    const quint32 version = in.Number();
    if (!in.Ok() || magic != Pack_Magic || version != Pack_Version) {
        *error = QStringLiteral("not a packed lesson of this program");
        return false;
    }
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
    if (!in.Ok()) {
        *error = QStringLiteral("the packed lesson is truncated or damaged");
        return false;
    }
    *store = std::move(result);
    return true;
}
