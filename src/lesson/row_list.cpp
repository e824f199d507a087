/*
 * Keeps rows in arrival order, or, when sorted, inserts each row where Sorted_Insert_Position puts
 * it; the constructor builds a sorted list one row at a time that way.
 */
#include "row_list.h"

#include <algorithm>

qsizetype Sorted_Insert_Position(const QStringList &rows, const QString &row)
{
    // upper_bound requires rows already in this order.
    const auto it = std::upper_bound(rows.begin(), rows.end(), row, [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return it - rows.begin();
}

RowList::RowList(const QStringList &rows, bool sorted) : m_sorted(sorted)
{
    for (const QString &r : rows)
        Append(r);
}

QString RowList::Row(int k) const
{
    return (k >= 0 && k < m_rows.size()) ? m_rows.at(k) : QString();
}

void RowList::Set_Row(int k, const QString &text)
{
    if (k < 0 || k >= Max_Rows)
        return;
    // Example: with two rows and k = 4, rows 2 and 3 are added empty, then text is appended as row
    // 4, giving five rows.
    while (m_rows.size() < k)
        m_rows.append(QString());
    if (k == m_rows.size())
        m_rows.append(text);
    else
        m_rows[k] = text;
}

void RowList::Append(const QString &text)
{
    if (m_sorted)
        m_rows.insert(Sorted_Insert_Position(m_rows, text), text);
    else
        m_rows.append(text);
}

void RowList::Remove(int k)
{
    if (k >= 0 && k < m_rows.size())
        m_rows.removeAt(k);
}
