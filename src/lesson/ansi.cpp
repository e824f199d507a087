#include "ansi.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace Ansi {
namespace {

struct CodeTable {
    std::array<QChar, 256> chars{};
    QHash<char16_t, int> codes;

    CodeTable()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder("windows-1251");
        const QString decoded = decoder.isValid() ? decoder.decode(all) : QString();
        for (int i = 0; i < 256; ++i) {
            // A byte the converter leaves undefined maps to its C1 control
            // character, as Windows itself does, so every byte round-trips.
            QChar c = decoded.size() == 256 ? decoded.at(i) : QChar(i < 128 ? i : 0xFFFD);
            if (c == QChar(0xFFFD))
                c = QChar(i);
            chars[size_t(i)] = c;
            codes.insert(c.unicode(), i);
        }
    }
};

const CodeTable &Table()
{
    static const CodeTable table;
    return table;
}

} // namespace

// The lower half of the code page is ASCII; only the upper half needs the
// converter, whose data the program then loads once.
int Code_Of(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    return Table().codes.value(c.unicode(), -1);
}

QChar Char_Of(int code)
{
    code &= 0xFF;
    if (code < 0x80)
        return QChar(code);
    return Table().chars[size_t(code)];
}

int First_Unrepresentable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Code_Of(text.at(i)) < 0)
            return int(i);
    return -1;
}

bool Representable(const QString &text)
{
    return First_Unrepresentable(text) < 0;
}

bool Encode(const QString &text, QByteArray *out)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const int code = Code_Of(c);
        if (code < 0)
            return false;
        bytes.append(char(code));
    }
    *out = bytes;
    return true;
}

QString Decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text.append(Char_Of(static_cast<unsigned char>(b)));
    return text;
}

} // namespace Ansi
