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
