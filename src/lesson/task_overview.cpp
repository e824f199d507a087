/*
 * Builds the two overview lists, one row per task ending with its task number, and reads that
 * number back from a picked row.
 */
#include "task_overview.h"

#include "content_store.h"
#include "numbers.h"
#include "store_addresses.h"
#include "store_views.h"

namespace {

const QString For_Task = QStringLiteral(" за задача ");

} // namespace

QString Level_Overview_Row(const QString &level, int k)
{
    return QStringLiteral("Сложност ") + level + For_Task + QString::number(k);
}

QString Type_Overview_Row(const QString &type, int k)
{
    return type + For_Task + QString::number(k);
}

Task_Overview Task_Overview_Of(const ContentStore &store, int listed_tasks)
{
    const RowList &levels = store.List(Address::Wremena_4);
    Task_Overview overview;
    // Tasks are 1-based rows of the store's lists. A listed_tasks of 0 or less gives empty lists.
    for (int k = 1; k <= listed_tasks; ++k) {
        overview.by_level.append(Level_Overview_Row(levels.Row(k), k));
        overview.by_type.append(Type_Overview_Row(Task_Solution_Type(store, k), k));
    }
    return overview;
}

int Picked_Task_Position(const QString &row)
{
    return int(Round_Half_Even(Row_Value(row.right(2)))) - 1;
}
