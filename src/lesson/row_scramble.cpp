#include "row_scramble.h"

#include "ansi.h"

namespace {

// Key of the i-th character (counting from 1) in reading order.
int Key_At(int i)
{
    return i % Row_Scramble::Modulus + Row_Scramble::Offset;
}

QChar Xor_Char(QChar c, int key)
{
    const int code = Ansi::Code_Of(c);
    return code < 0 ? c : Ansi::Char_Of(code ^ key);
}

} // namespace

QString Unscramble_Row(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    QString plain;
    plain.reserve(stored.size() - 1);
    // Reversed, the filler is the last character and is dropped.
    int counter = 0;
    for (qsizetype i = stored.size() - 1; i >= 1; --i)
        plain.append(Xor_Char(stored.at(i), Key_At(++counter)));
    return plain;
}

QString Scramble_Row(const QString &plain)
{
    QString stored(plain.size() + 1, QChar(u'#'));
    for (qsizetype i = 0; i < plain.size(); ++i)
        stored[stored.size() - 1 - i] = Xor_Char(plain.at(i), Key_At(int(i) + 1));
    return stored;
}
