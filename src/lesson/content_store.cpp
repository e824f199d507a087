#include "content_store.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 Pack_Magic = 0x4C45534E; // "LESN"
constexpr quint32 Pack_Version = 1;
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

bool ContentStore::Unpack(const QByteArray &packed, ContentStore *store, QString *error)
{
    QDataStream in(packed);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version;
    if (magic != Pack_Magic || version != Pack_Version) {
        *error = QStringLiteral("not a packed lesson of this program");
        return false;
    }
    ContentStore result;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        bool sorted = false;
        QStringList rows;
        in >> key >> sorted >> rows;
        RowList list(sorted);
        for (const QString &r : rows)
            list.Set_Row(list.Count(), r); // keep the packed order as it is
        result.m_lists.insert(key, list);
    }
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key, text;
        in >> key >> text;
        result.m_texts.insert(key, text);
    }
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key;
        StoredPicture picture;
        in >> key >> picture.format >> picture.data;
        result.m_pictures.insert(key, picture);
    }
    if (in.status() != QDataStream::Ok) {
        *error = QStringLiteral("the packed lesson is truncated or damaged");
        return false;
    }
    *store = std::move(result);
    return true;
}
