#pragma once
// What a lesson's picture must be before anything draws it. The packer checks
// every picture it packs with these functions, lesson-pack --check every
// picture of a lesson file, and the player every picture before it shows it.
//
// Qt's readers trust what they read. Its SVG reader opens whatever a picture
// refers to (an <image> with xlink:href="/home/x/secret.png", a FIFO that
// blocks for ever, /dev/stdin) and decodes every image the picture carries at
// its full size; an image reader given bytes without a format picks its reader
// by the bytes, the SVG reader among them. So a picture must be whole in
// itself: it may refer only to its own parts ("#id") and to data it carries
// ("data:"). Its size is a finite positive number of pixels within the
// full-size window's limit. Every raster image it carries, and the picture
// itself when it is a PNG, is read as the format its first bytes show, and its
// size is read from its header and counted against a budget of pixels before
// any pixel is decoded. All of this runs before Qt's SVG reader sees the bytes.
#include "content_store.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <utility>

// A picture's file is at most this large.
inline constexpr qint64 Max_Picture_Bytes = 2 << 20;
// Pixels a side. A picture is shown at its own size in the full-size window;
// one that claims more than any screen has would become a pixmap of gigabytes.
inline constexpr int Max_Picture_Side = 4096;
// The raster pixels one picture may decode (a PNG's own; an SVG's embedded
// images together): one picture at the side limit, 64 MiB at four bytes a
// pixel. A classroom screen has about 2 million pixels.
inline constexpr qint64 Max_Picture_Pixels = qint64(Max_Picture_Side) * Max_Picture_Side;
// The raster pixels all the pictures of a lesson may decode together: eight
// pictures at the limit (512 MiB at four bytes a pixel, were they all held at
// once; the player holds at most the three it shows). This bounds the time a
// lesson's pictures take to decode, as the per-picture budget bounds memory.
inline constexpr qint64 Max_Lesson_Picture_Pixels = 8 * Max_Picture_Pixels;

struct Picture_Check
{
    QString fault;     // empty: the picture may be drawn; otherwise why not
    QSize size;        // its natural size in pixels
    qint64 pixels = 0; // the raster pixels drawing it decodes
    int line = 0;      // the SVG file's line the fault is on; 0: the whole picture

    explicit operator bool() const { return fault.isEmpty(); }
    // The fault with its line: "ред 16: what is wrong".
    QString Text() const;
};

// Everything that can be known of a picture without decoding its pixels. An
// empty picture fails ("no picture").
Picture_Check Check_Picture(const StoredPicture &picture);

// The picture drawn at `size` pixels, stretched to it, on a transparent
// ground; a null image when `checked` (its check) failed, when the size is
// empty or beyond four times a picture's budget (a screen of double density),
// or when its pixels cannot be decoded. PNG pixels are decoded as PNG, never
// as what the bytes may claim to be.
QImage Draw_Picture(const StoredPicture &picture, const Picture_Check &checked, const QSize &size);

// The pictures of one lesson: each is checked once, and its check is kept
// (the player checks a picture when it first shows it). The pixels of the
// pictures accepted are added up, a picture that is there twice counting
// once; a picture that would take them past the lesson's budget fails. The
// packer and lesson-pack --check count a lesson's pictures this way, so the
// player never refuses a picture for the budget in a lesson they accept.
class Picture_Budget
{
public:
    // `told`: the reason a picture fails goes to standard error, once.
    explicit Picture_Budget(bool told = false) : m_told(told) {}
    Picture_Check Check(const StoredPicture &picture);
    qint64 Pixels_Used() const { return m_pixels; }

private:
    QHash<std::pair<QString, QByteArray>, Picture_Check> m_checked;
    qint64 m_pixels = 0;
    bool m_told = false;
};

// The first picture of a lesson that the player would not draw, with its
// address ("Grafika_G(12): ред 16: what is wrong"), or that takes the lesson's
// pictures past their budget; empty when every picture may be drawn.
QString Lesson_Pictures_Fault(const ContentStore &store);

// The player's own, which tells.
Picture_Budget &Shown_Pictures();
