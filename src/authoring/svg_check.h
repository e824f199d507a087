#pragma once
// What the packer refuses in an SVG picture before any SVG reader sees it.
//
// Qt's SVG reader opens whatever a picture refers to (an <image> with
// xlink:href="file:///etc/passwd", a CSS url() to another file), at pack time
// and again every time the player draws it, so a lesson's picture must be
// whole in itself: it may refer only to its own parts ("#id") and to data it
// carries ("data:"). Its size must be a finite positive number of pixels
// within the full-size window's limit: Qt turns a width of 1e308, NaN or
// -500 into an integer size that no limit check can see through.
#include <QByteArray>
#include <QString>

// Empty when the picture may be packed; otherwise what is wrong with it, for
// the lesson's author.
QString Svg_Fault(const QByteArray &svg);
