#pragma once
// Small views and edits of a lesson's store that the configuration's tests
// share, on the core alone.
#include "lesson/content_store.h"
#include "lesson/store_addresses.h"

#include <QString>

// The first character of each of the forty flag rows, as one string.
inline QString Flags_Of(const ContentStore &store)
{
    QString flags;
    for (int k = 1; k <= 40; ++k)
        flags += store.List(Address::Otgowori_2).Row(k).left(1);
    return flags;
}

// Gives the lesson `count` tasks (the labels "01 " .. are all the
// configuration reader looks at).
inline void Set_Task_Count(ContentStore &store, int count)
{
    RowList &labels = store.List(Address::Uslowie_L_0);
    while (labels.Count() > count + 1)
        labels.Remove(labels.Last_Index());
    while (labels.Count() < count + 1)
        labels.Append(QStringLiteral("%1 ").arg(labels.Count(), 2, 10, QLatin1Char('0')));
}
