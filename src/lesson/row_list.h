#pragma once
// An ordered list of text rows, addressed from row 0, as the lesson's hidden
// lists hold them. Reading a row that does not exist gives an empty text.
#include <QStringList>

// Where a row goes in a list kept in ascending, case-insensitive order: after
// every row that compares equal, so equal rows keep their arrival order.
qsizetype Sorted_Insert_Position(const QStringList &rows, const QString &row);

class RowList
{
public:
    // A list of the windows holds at most 32 767 rows (a 16-bit row index).
    static constexpr int Max_Rows = 32767;

    explicit RowList(bool sorted = false) : m_sorted(sorted) {}
    RowList(const QStringList &rows, bool sorted);

    int Count() const { return int(m_rows.size()); }
    int Last_Index() const { return Count() - 1; }
    QString Row(int k) const;
    // Replaces row k; k equal to the row count appends, and a k beyond that
    // pads the list with empty rows first. A negative k, or one at or beyond
    // Max_Rows, does nothing: no value read from a file can make a list grow
    // without bound.
    void Set_Row(int k, const QString &text);
    // Appends, or inserts at the ordered position when the list is sorted.
    void Append(const QString &text);
    void Remove(int k);
    void Clear() { m_rows.clear(); }
    bool Sorted() const { return m_sorted; }
    const QStringList &Rows() const { return m_rows; }

    friend bool operator==(const RowList &, const RowList &) = default;

private:
    QStringList m_rows;
    bool m_sorted = false;
};
