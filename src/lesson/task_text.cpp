#include "task_text.h"

#include "numbers.h"
#include "row_scramble.h"
#include "store_views.h"

#include <algorithm>

namespace {

const QString Line_Break = QStringLiteral("\r\n");

int Whole_Row(const QString &row)
{
    return int(Round_Half_Even(Row_Value(row)));
}

// Rows first to last of the task, each after a line break. The range is held
// inside the task's own rows: a row number from damaged data must neither
// read another task's rows nor make the window append empty lines by the
// million.
QString Rows_After_Breaks(const RowList &rows, int first, int last, bool scrambled)
{
    first = std::max(first, 0);
    last = std::min(last, rows.Last_Index());
    QString text;
    for (int i = first; i <= last; ++i)
        text += Line_Break + Task_Row_Text(rows.Row(i), scrambled);
    return text;
}

} // namespace

QString Task_Row_Text(const QString &stored, bool scrambled)
{
    return scrambled ? Unscramble_Row(stored) : stored;
}

bool Task_Exists(const ContentStore &store, int k)
{
    return k >= 1 && k <= Task_Count(store);
}

int First_Condition_Row(const ContentStore &store, int k)
{
    return Whole_Row(store.List(Address::Redowe_L_1).Row(k));
}

int First_Solution_Row(const ContentStore &store, int k)
{
    return Whole_Row(store.List(Address::Redowe_L_2).Row(k));
}

QString Task_Condition(const ContentStore &store, int k, bool scrambled)
{
    if (!Task_Exists(store, k))
        return QString();
    return Rows_After_Breaks(store.List(Address::Uslowie_L(k)), First_Condition_Row(store, k),
                             First_Solution_Row(store, k) - 1, scrambled);
}

QString Task_Hint(const ContentStore &store, int k, bool scrambled)
{
    const QString hint = Task_Exists(store, k) ? store.List(Address::Uslowie_L(k)).Row(scrambled ? 1 : 0) : QString();
    return Hint_Notice + Line_Break + Line_Break + Task_Row_Text(hint, scrambled);
}

QString Task_Solution(const ContentStore &store, int k, bool scrambled)
{
    if (!Task_Exists(store, k))
        return QString();
    const RowList &rows = store.List(Address::Uslowie_L(k));
    return Rows_After_Breaks(rows, First_Solution_Row(store, k), rows.Last_Index(), scrambled);
}
