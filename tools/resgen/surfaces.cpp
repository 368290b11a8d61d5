/*
 * Paints the surface images: the screen background, light and dark panels, title and side headers,
 * the help bar, the separator and the scroll bar parts. Each drawer takes a painter and a target
 * size and fills the canvas of that size. Most go through PaintTools::drawPanel or
 * drawTopRoundedPanel with Palette colours, so edges, highlights and radii match the rest of the
 * artwork. Two local helpers add decoration: glow lays a radial fade from a colour to its
 * transparent twin, and ripples draws faint concentric white rings.
 */
#include "drawers.h"

#include "painttools.h"
#include "palette.h"

#include <QPainter>
#include <QRadialGradient>

using PaintTools::canvas;
using PaintTools::rgba;

namespace Drawers {

static void glow(QPainter &painter, const QRectF &area, const QPointF &centre, qreal radius,
                 const QColor &color)
{
    // The outer stop keeps the RGB and only drops alpha, so the fade never darkens toward black.
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0.0, color);
    gradient.setColorAt(1.0, rgba(color.rgb(), 0));
    // Filling the whole area, not just the circle, lets the outer stop's full transparency cover
    // everything beyond radius.
    painter.fillRect(area, gradient);
}

// Faint concentric arcs, the "murmur" that runs through the brand.
static void ripples(QPainter &painter, const QPointF &centre, qreal firstRadius, qreal step,
                    int count, qreal penWidth, int alpha)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        // Alpha falls linearly but never reaches zero: with alpha 16 and 12 rings, ring 0 gets 16
        // and ring 11 gets 16 − 176 / 14 = 4 in integer maths.
        const int fade = alpha - alpha * i / (count + 2);
        painter.setPen(QPen(QColor(255, 255, 255, fade), penWidth));
        const qreal radius = firstRadius + step * i;
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

void background(QPainter &painter, const QSizeF &size)
{
    const QRectF area = canvas(size);
    const qreal w = size.width();
    const qreal h = size.height();
    QLinearGradient base(area.topLeft(), area.bottomLeft());
    base.setColorAt(0.0, QColor(Palette::NavyHigh));
    base.setColorAt(0.55, QColor(Palette::Navy));
    base.setColorAt(1.0, QColor(Palette::NavyDeep));
    painter.fillRect(area, base);
    // Every position and size is a fraction of the width or height, so any canvas size gets the
    // same composition, and the centres lie partly off the canvas so only arcs show.
    glow(painter, area, QPointF(w * 0.22, h * 0.05), w * 0.8, QColor(60, 120, 200, 56));
    glow(painter, area, QPointF(w * 0.95, h * 1.05), w * 0.55, rgba(Palette::Accent, 22));
    // Rings are centred below the bottom right; at width 1280 the first has radius 217.6, the rest
    // follow every 76.8 pixels, and the pen is 1.28 pixels wide.
    ripples(painter, QPointF(w * 0.88, h * 1.2), w * 0.17, w * 0.06, 12, w / 1000, 16);
}

void contentPanel(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawPanel(painter, canvas(size),
                          {QColor(Palette::PanelTop), QColor(Palette::PanelBottom),
                           QColor(Palette::PanelEdge), 1.0, 6.0, QColor(255, 255, 255, 220)});
}

void titleBar(QPainter &painter, const QSizeF &size)
{
    const QRectF area = canvas(size);
    PaintTools::drawTopRoundedPanel(painter, area,
                                    {QColor(Palette::TitleTop), QColor(Palette::TitleBottom),
                                     QColor(Palette::SideEdge), 1.0, 6.0,
                                     QColor(255, 255, 255, 70)});
    // A 2-pixel accent strip is painted after the panel, over its bottom rows, covering the bottom
    // edge where the content below joins it.
    painter.fillRect(QRectF(0, area.bottom() - 2, area.width(), 2), QColor(Palette::Accent));
}

void rightPanel(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawPanel(painter, canvas(size),
                          {QColor(Palette::PanelTop), QColor(Palette::PanelBottom),
                           QColor(Palette::PanelEdge), 1.0, 9.0, QColor(255, 255, 255, 220)});
}

void sidePanel(QPainter &painter, const QSizeF &size)
{
    // Alpha 240 lets the background show faintly through the side panel.
    PaintTools::drawPanel(painter, canvas(size),
                          {rgba(Palette::SideTop, 240), rgba(Palette::SideBottom, 240),
                           QColor(Palette::SideEdge), 1.0, 9.0, QColor(255, 255, 255, 40)});
}

void sideHeader(QPainter &painter, const QSizeF &size)
{
    const QRectF area = canvas(size);
    PaintTools::drawTopRoundedPanel(painter, area,
                                    {QColor(Palette::TitleTop), QColor(Palette::TitleBottom),
                                     QColor(Palette::SideEdge), 1.0, 9.0,
                                     QColor(255, 255, 255, 60)});
    painter.save();
    // Clipping one pixel inside keeps the rings off the edge stroke.
    painter.setClipRect(area.adjusted(1, 1, -1, -1));
    // With a 40-pixel header the first ring has radius 14 and each of the next five is 8.8 pixels
    // larger, centred beyond the bottom right.
    ripples(painter, QPointF(area.width() * 0.98, area.height() * 1.15), area.height() * 0.35,
            area.height() * 0.22, 6, 1.2, 28);
    painter.restore();
    // Painted after restore, so this faint bottom line is not clipped.
    painter.fillRect(QRectF(0, area.bottom() - 1, area.width(), 1), QColor(255, 255, 255, 50));
}

void helpBar(QPainter &painter, const QSizeF &size)
{
    // A radius of half the height makes the ends fully round; for height 36, drawPanel turns
    // radius 18 into 17.5 on the 35-pixel shape, which is still a pill.
    PaintTools::drawPanel(painter, canvas(size),
                          {QColor(29, 59, 99, 235), QColor(15, 35, 64, 235),
                           QColor(255, 255, 255, 50), 1.0, size.height() / 2,
                           QColor(255, 255, 255, 45)});
}

void separator(QPainter &painter, const QSizeF &size)
{
    painter.fillRect(canvas(size), QColor(120, 144, 170, 115));
}

void scrollHandle(QPainter &painter, const QSizeF &size)
{
    // A transparent highlight has alpha 0, so fillAndEdge skips the highlight line.
    PaintTools::drawPanel(painter, canvas(size),
                          {QColor(Palette::AccentLight), QColor(Palette::Accent),
                           QColor(Palette::AccentDark), 1.0, 4.0,
                           Qt::transparent});
}

void scrollTrack(QPainter &painter, const QSizeF &size)
{
    const qreal width = 3.0;
    // A 3-pixel track centred horizontally and inset half a pixel at the top and bottom; a radius
    // of 1.5 rounds its ends fully, and with no pen the brush alone draws it.
    const QRectF track((size.width() - width) / 2, 0.5, width, size.height() - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 115, 148, 110));
    painter.drawRoundedRect(track, width / 2, width / 2);
}

} // namespace Drawers
