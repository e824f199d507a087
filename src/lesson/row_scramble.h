#pragma once
// Scrambling of the task rows (hint, condition, solution) as the program file
// stores them, so that solutions cannot be read out of the program.
//
// A stored row is: one filler character, then the scrambled characters in
// reverse order. Unscrambling reverses the row, drops the filler and XORs each
// Windows-1251 code with a key that cycles through Modulus values.
#include <QString>

namespace Row_Scramble {
inline constexpr int Modulus = 13;
inline constexpr int Offset = 5;
} // namespace Row_Scramble

// The readable text of a stored row. An empty stored row gives an empty text.
QString Unscramble_Row(const QString &stored);
// The stored form of a readable row; Unscramble_Row(Scramble_Row(x)) == x for
// every text that Windows-1251 can hold.
QString Scramble_Row(const QString &plain);
