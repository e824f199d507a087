#pragma once
// The lesson's single-byte code page (Windows-1251). Every length, XOR key and
// file byte of the lesson is counted in this code page, so the conversions
// live in one place and come from the library converter, never a hand table.
#include <QByteArray>
#include <QString>

namespace Ansi {

// Code of a character in Windows-1251, or -1 when the code page cannot hold it.
int Code_Of(QChar c);
// The character of a Windows-1251 code (0 to 255).
QChar Char_Of(int code);
// True when every character of the text has a Windows-1251 code.
bool Representable(const QString &text);
// Position (0-based) of the first character that Windows-1251 cannot hold, or -1.
int First_Unrepresentable(const QString &text);
// The bytes of the text; fails (returns false) rather than dropping a character.
bool Encode(const QString &text, QByteArray *out);
QString Decode(const QByteArray &bytes);

} // namespace Ansi
