#pragma once
// Pictures made for the tests: SVGs around a body, and PNGs of any size that
// take a few kilobytes (one bit a pixel, every pixel black), so that a test can
// hand the checks a 5600 x 5600 image without holding its pixels.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>

inline QByteArray Svg_Of(const QByteArray &body, const QByteArray &width = "40", const QByteArray &height = "30")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + width
        + "\" height=\"" + height + "\">" + body + "</svg>\n";
}

inline QByteArray Image_Of(const QByteArray &href)
{
    return "<image width=\"40\" height=\"30\" xlink:href=\"" + href + "\"/>";
}

inline QByteArray Png_Chunk(const QByteArray &type, const QByteArray &body)
{
    const QByteArray typed = type + body;
    uint32_t crc = 0xffffffffu;
    for (const char byte : typed) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), chunk.data());
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(crc ^ 0xffffffffu, tail.data());
    return chunk + typed + tail;
}

// A black PNG of width x height, one bit a pixel (or 16-bit colour, which
// decodes to eight bytes a pixel); `note` goes into a text chunk right after
// the header (pictures that differ only by it are two).
inline QByteArray Png_Of(int width, int height, const QByteArray &note = QByteArray(), bool deep_colour = false)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = deep_colour ? 16 : 1; // bit depth
    header[9] = deep_colour ? 2 : 0;  // colour type: RGB, grey
    const QByteArray row(1 + (deep_colour ? width * 6 : (width + 7) / 8), '\0');
    const QByteArray pixels = qCompress(row.repeated(height), 9).mid(4); // without qCompress's length
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Png_Chunk("IHDR", header);
    if (!note.isEmpty())
        png += Png_Chunk("tEXt", "Comment" + QByteArray(1, '\0') + note);
    return png + Png_Chunk("IDAT", pixels) + Png_Chunk("IEND", QByteArray());
}

inline QByteArray Data_Uri(const QByteArray &type, const QByteArray &bytes)
{
    return "data:" + type + ";base64," + bytes.toBase64();
}

// An SVG carrying `count` PNGs of width x height.
inline QByteArray Svg_With_Pngs(int count, int width, int height)
{
    const QByteArray image = Image_Of(Data_Uri("image/png", Png_Of(width, height)));
    return Svg_Of(image.repeated(count));
}
