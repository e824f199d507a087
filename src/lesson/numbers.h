#pragma once
// Numbers held in the lesson's text rows.
#include <QString>
#include <QtGlobal>

// Lenient leading-number parse: blanks skipped, optional sign, digits, an
// optional "." and fraction digits; stops at the first other character. A text
// without a leading number is 0 ("12abc" -> 12, "1e3" -> 1, "abc" -> 0).
double Row_Value(const QString &row);

// A number as a row holds it: plain decimal with "." whatever the locale, no
// exponent, and the fewest digits that read back (Row_Value) as exactly the
// same double ("24.75", "152", "-3"). Not a number reads as "0".
QString Row_Text(double value);

// Nearest whole number, ties to the even neighbour (2.5 -> 2, -2.5 -> -2).
// Values beyond the 32-bit range are clamped there.
qint64 Round_Half_Even(double value);

// Image number of a row: the whole part, rounded down, of its value.
int Image_Number_Of(const QString &row);

// A settings flag is the value of the first character of its row: "1 - ..." is
// 1, " 1" or "-1" is 0.
int Flag_Value(const QString &row);

// Whole number as text with one leading blank when it is not negative: " 96", "-3".
QString Text_With_Sign_Blank(qint64 value);
