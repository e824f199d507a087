#pragma once
// The texts of task k as the tasks window shows them, assembled from the
// task's stored rows (Uslowie_L(k): the hint, then the condition rows, then
// the solution rows). Each row is unscrambled first when the lesson stores
// its task rows scrambled.
#include "content_store.h"

inline const QString Hint_Notice = QStringLiteral("Имате достъп до допълнително упътване за въпроса");
inline const QString Solution_Withheld = QStringLiteral("Нямате достъп за раглеждане на решението!");

// A stored task row as it reads.
QString Task_Row_Text(const QString &stored, bool scrambled);

// Whether task k is one of the lesson's tasks (1 to the number of tasks).
bool Task_Exists(const ContentStore &store, int k);

// The first condition row (Redowe_L(1)) and first solution row (Redowe_L(2))
// of task k; the condition ends one row before the solution.
int First_Condition_Row(const ContentStore &store, int k);
int First_Solution_Row(const ContentStore &store, int k);

// Each condition row preceded by a line break (CR LF): the text begins with
// one and ends without. Empty when the first row lies after the last.
QString Task_Condition(const ContentStore &store, int k, bool scrambled);
// The notice, an empty line, then the hint row (row 1 when scrambled, where
// row 0 is the scrambled rows' heading; row 0 otherwise).
QString Task_Hint(const ContentStore &store, int k, bool scrambled);
// Each solution row, from the first solution row to the task's last row,
// preceded by a line break. Empty when the solution has no rows.
QString Task_Solution(const ContentStore &store, int k, bool scrambled);
