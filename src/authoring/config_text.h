#pragma once
// The configuration file as text, for the teacher's setup tool (the player
// never reads it).
//
// The text form (lesson-setup show / write), UTF-8, meant to be edited by hand:
//
//   # Everything after '#' is a note (except inside "...").
//   урок = "OHM8"              # record 4 text; "..." may hold \" \\ and \xHH
//                              # (HH = the Windows-1251 code of the character)
//   версия = 100               # record 3 L
//   дата = 20261213            # record 4 L
//   последна задача = 12       # record 1 L
//   задачи в списъка = 12      # record 2 L
//
//   [флагове]                  # rows "flag value": record 1, a(flag - 1)
//    1  1   # the meaning of the flag
//   [задачи]                   # rows "task level limit hint": records 2, 4, 3
//    1  0  120  60
//   [четене]                   # rows "point factor": record 5, a(point - 1)
//    1  25
//
//   # Fields the program does not read, written only when they are not zero,
//   # so that show followed by write gives back the same 600 bytes:
//   запис 5 L = 7              # L of record 5 or 6
//   запис 6 a(3) = -12         # a(i) of record 6
//   запис 2 n = 3              # n of any record
//   запис 2 t = 1F 00 A5       # t(1) .. of any record, hexadecimal, the rest 0
//
// Keys are matched without regard to case and extra blanks. Rows are numbered
// 1 to 40; a row missing from a table, and a field that is not written, is 0.
// The five values at the top are required, except that the name may instead be
// given as "запис 4 n" / "запис 4 t" (a name field that does not read back
// cleanly is shown that way). A key or a row given twice is a fault.
#include "lesson/config_file.h"

#include <QString>

// The text form described at the top of this file.
QString Config_To_Text(const Config_Contents &contents);

struct Config_Text_Error
{
    int line = 0;      // 1-based; 0 when the fault concerns the whole text
    QString message;
};

// Reads the text form. On a fault returns false; *error is "line N: what is
// wrong" (only "what is wrong" when the fault concerns the whole text).
bool Config_From_Text(const QString &text, Config_Contents *contents, QString *error);
bool Config_From_Text(const QString &text, Config_Contents *contents, Config_Text_Error *error);
