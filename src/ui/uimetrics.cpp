/*
 * Turns sizes given for a 720-line screen into pixels on this one. scale divides the screen height
 * by 720, and px and textPx multiply by it and round; textPx also multiplies by the viewer's text
 * scale. fontPx first converts points at 96 dots an inch. screenBorders keeps each configured
 * border at least 5 % of its edge.
 */
#include "uimetrics.h"

#include "core/systemconfig.h"

#include <QFont>
#include <QWidget>
#include <QtMath>

namespace {

// Part of each edge a TV may hide (overscan).
const double SafeShare = 0.05;

// On a 1920-wide screen 5 % is 96 pixels, so a configured border that scales to 40 becomes 96.
int border(int configured, int screenLength)
{
    return qMax(UiMetrics::px(configured), qCeil(screenLength * SafeShare));
}

} // namespace

namespace UiMetrics {

double scale()
{
    const int height = SystemConfig::getScreenHeight();
    return height > 0 ? height / 720.0 : 1.0;
}

int px(double at720)
{
    return qRound(at720 * scale());
}

QSize px(const QSize &at720)
{
    return QSize(px(at720.width()), px(at720.height()));
}

int textPx(double at720)
{
    return qRound(at720 * scale() * SystemConfig::getTextScale());
}

int fontPx(int pointsAt720)
{
    // A 16-point size is 16 * 96 / 72 = 21.33 pixels at 720 lines, or 32 on a 1080-line screen at
    // text scale 1.
    return textPx(pointsAt720 * 96.0 / 72.0);
}

void setFontPx(QWidget *widget, int pixelSize)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}

int focusFrame()
{
    // The frame is never thinner than 6 pixels, even on a screen under 720 lines.
    return qMax(6, px(6));
}

QMargins screenBorders()
{
    // An unknown size falls back to 1280 by 720, so the 5 % floor still applies.
    const int width = SystemConfig::getScreenWidth() > 0 ? SystemConfig::getScreenWidth() : 1280;
    const int height = SystemConfig::getScreenHeight() > 0 ? SystemConfig::getScreenHeight() : 720;
    return QMargins(border(SystemConfig::getBorderLeft(), width), border(SystemConfig::getBorderTop(), height),
                    border(SystemConfig::getBorderRight(), width), border(SystemConfig::getBorderBottom(), height));
}

} // namespace UiMetrics
