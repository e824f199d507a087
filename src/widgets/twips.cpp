#include "twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

double Logical_Dpi()
{
    static const double dpi = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double d = screen ? screen->logicalDotsPerInchX() : 96.0;
        return d > 0 ? d : 96.0;
    }();
    return dpi;
}

const char *const Twips_Property = "lesson_twips";

} // namespace

int Twips_To_Px(double twips)
{
    return int(std::lround(twips * Logical_Dpi() / 1440.0));
}

double Px_To_Twips(int px)
{
    return px * 1440.0 / Logical_Dpi();
}

// The twips rectangle rides on the control as a QRect (left, top, width,
// height), which a QVariant holds without allocating: the gauge moves its
// shapes every second.
void Move_Twips(QWidget *control, const TwipsRect &r)
{
    control->setProperty(Twips_Property, QRect(r.left, r.top, r.width, r.height));
    control->setGeometry(Twips_To_Px(r.left), Twips_To_Px(r.top), Twips_To_Px(r.width), Twips_To_Px(r.height));
}

TwipsRect Twips_Of(const QWidget *control)
{
    const QVariant v = control->property(Twips_Property);
    if (v.isValid()) {
        const QRect r = v.toRect();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    const QRect g = control->geometry();
    return {int(std::lround(Px_To_Twips(g.x()))), int(std::lround(Px_To_Twips(g.y()))),
            int(std::lround(Px_To_Twips(g.width()))), int(std::lround(Px_To_Twips(g.height())))};
}
