/*
 * Draws the resource images for controls and focus marks: buttons, keys, input fields, top
 * buttons, list and bar focus marks, navigation pieces and two icon buttons. Most functions turn
 * the rectangle from PaintTools::canvas into a Panel value and hand it to PaintTools::drawPanel. A
 * Panel holds two fill colours, an edge colour, edge width, corner radius and a final colour.
 * controlPanel and mintPanel supply the shared looks, and the static helpers add a lip, an inner
 * shadow, a selection strip or a glyph on top. Glyphs come from the 32-unit grid in glyphs.cpp,
 * placed in a centred square by glyphBox.
 */
#include "drawers.h"

#include "glyphs.h"
#include "painttools.h"
#include "palette.h"

#include <QPainter>

using PaintTools::Panel;
using PaintTools::canvas;
using PaintTools::rgba;

namespace Drawers {

// Buttons and keys share one look per state: light with black text, solid
// green when focused, blue with white text when selected.
static Panel controlPanel(Look look, qreal radius)
{
    // Normal breaks out to the shared return below, which also serves any Look value outside the
    // three cases.
    switch (look) {
    case Look::Focus:
        return {QColor(Palette::AccentLight), QColor(Palette::Accent), QColor(Palette::AccentDark),
                1.0, radius, QColor(255, 255, 255, 150)};
    case Look::Selected:
        return {QColor(Palette::SelectTop), QColor(Palette::SelectBottom), QColor(22, 66, 122),
                1.0, radius, QColor(255, 255, 255, 60)};
    case Look::Normal:
        break;
    }
    return {QColor(Qt::white), QColor(Palette::ControlBottom), QColor(Palette::ControlEdge), 1.0,
            radius, Qt::transparent};
}

// A panel tinted mint with a green edge marks focus on light surfaces.
static Panel mintPanel(qreal edgeWidth, qreal radius)
{
    return {QColor(Palette::MintTop), QColor(Palette::MintBottom), QColor(Palette::AccentDark),
            edgeWidth, radius, QColor(255, 255, 255, 200)};
}

// A darker line just above the bottom edge gives keys and buttons depth.
static void drawLip(QPainter &painter, const QRectF &area, qreal radius, int alpha)
{
    // The line sits 1.5 px above the bottom edge and is inset by the radius at each end so it
    // stays off the rounded corners; save and restore leave the caller's pen unchanged.
    const qreal y = area.bottom() - 1.5;
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, alpha), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(area.left() + radius, y), QPointF(area.right() - radius, y));
    painter.restore();
}

static void drawInnerShadow(QPainter &painter, const QRectF &area, qreal inset)
{
    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 30), 1.0, Qt::SolidLine, Qt::FlatCap));
    // Offsetting by the edge width keeps the shadow just inside the edge, so the 2.5 px focus edge
    // of inputBox pushes it lower than a 1 px edge does; it is also kept 3 px further in from each
    // side.
    const qreal y = area.top() + inset + 0.5;
    painter.drawLine(QPointF(area.left() + inset + 3, y), QPointF(area.right() - inset - 3, y));
    painter.restore();
}

void button(QPainter &painter, const QSizeF &size, Look look)
{
    const QRectF area = canvas(size);
    PaintTools::drawPanel(painter, area, controlPanel(look, 5.0));
    // The lip is darker on focused or selected buttons (alpha 40) than on normal ones (28).
    drawLip(painter, area, 5.0, look == Look::Normal ? 28 : 40);
}

void keyCap(QPainter &painter, const QSizeF &size, Look look)
{
    const QRectF area = canvas(size);
    PaintTools::drawPanel(painter, area, controlPanel(look, 5.0));
    // Unlike button, the lip's alpha stays at 55 for every look.
    drawLip(painter, area, 4.0, 55);
}

void inputBox(QPainter &painter, const QSizeF &size, Look look)
{
    const QRectF area = canvas(size);
    const bool focused = look == Look::Focus;
    // Focus widens the edge from 1 to 2.5 px and turns it to the accent colour; the inner shadow
    // is then placed under whichever edge is used.
    const qreal edge = focused ? 2.5 : 1.0;
    PaintTools::drawPanel(painter, area,
                          {QColor(Qt::white), QColor(246, 248, 251),
                           QColor(focused ? Palette::Accent : Palette::ControlEdge), edge, 5.0,
                           Qt::transparent});
    drawInnerShadow(painter, area, edge);
}

void inputArea(QPainter &painter, const QSizeF &size)
{
    const QRectF area = canvas(size);
    PaintTools::drawPanel(painter, area,
                          {QColor(Qt::white), QColor(247, 249, 251), QColor(169, 183, 202), 1.0,
                           6.0, Qt::transparent});
    drawInnerShadow(painter, area, 1.0);
}

void topButton(QPainter &painter, const QSizeF &size, Look look)
{
    // Focus swaps in the mint panel with a 2 px edge and 3 px corners; normal and selected share
    // the light panel below.
    if (look == Look::Focus) {
        PaintTools::drawPanel(painter, canvas(size), mintPanel(2.0, 3.0));
        return;
    }
    PaintTools::drawPanel(painter, canvas(size),
                          {QColor(248, 250, 253), QColor(221, 229, 239), QColor(175, 192, 214),
                           1.0, 5.0, QColor(Qt::white)});
}

void listFocus(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawPanel(painter, canvas(size), mintPanel(2.0, 2.0));
}

void focusBar(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawPanel(painter, canvas(size), mintPanel(2.0, 5.0));
}

static void drawSelectionMarker(QPainter &painter, const QRectF &area, qreal radius)
{
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    painter.setClipPath(clip);
    // Clipping to the rounded shape trims the 5 px accent strip on the left to the panel's
    // corners.
    painter.fillRect(QRectF(area.left(), area.top(), 5, area.height()), QColor(Palette::Accent));
    painter.restore();
}

static void drawQuietPiece(QPainter &painter, const QRectF &area, NavShape shape)
{
    // A pill gets a faint translucent white panel; a band gets a faint fill and a brighter 1 px
    // line along its bottom.
    if (shape == NavShape::Pill) {
        PaintTools::drawPanel(painter, area,
                              {QColor(255, 255, 255, 20), QColor(255, 255, 255, 8),
                               QColor(255, 255, 255, 34), 1.0, 6.0, Qt::transparent});
        return;
    }
    painter.fillRect(area, QColor(255, 255, 255, 10));
    painter.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1),
                     QColor(255, 255, 255, 40));
}

void navPiece(QPainter &painter, const QSizeF &size, Look look, NavShape shape)
{
    const bool pill = shape == NavShape::Pill;
    // A pill is 3 px smaller than the canvas rectangle on every side, so 6 px less each way, and
    // rounded at 6 px; a band fills the rectangle with square corners.
    const QRectF area = pill ? canvas(size).adjusted(3, 3, -3, -3) : canvas(size);
    const qreal radius = pill ? 6.0 : 0.0;
    // Normal pieces skip controlPanel and stay quiet; only focus and selected get the control
    // look, and selected adds the strip.
    if (look == Look::Normal) {
        drawQuietPiece(painter, area, shape);
        return;
    }
    PaintTools::drawPanel(painter, area, controlPanel(look, radius));
    if (look == Look::Selected)
        drawSelectionMarker(painter, area, radius);
}

static QRectF glyphBox(const QSizeF &size, qreal fraction)
{
    // The square's side is the given fraction of the shorter side, and the square is centred: a 40
    // by 30 size at 0.62 gives an 18.6 px square at (10.7, 5.7).
    const qreal side = qMin(size.width(), size.height()) * fraction;
    return QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

void searchButton(QPainter &painter, const QSizeF &size, Look look)
{
    button(painter, size, look);
    const QRectF box = glyphBox(size, 0.62);
    // Glyph paths use a 32-unit grid, so stroke widths are given in grid units: with an 18.6 px
    // box a unit is about 0.58 px and the ring stroke about 1.9 px.
    const qreal unit = box.width() / 32;
    PaintTools::strokeGlyph(painter, Glyphs::magnifierRing(box), QColor(Palette::Ink), 3.2 * unit);
    PaintTools::strokeGlyph(painter, Glyphs::magnifierHandle(box), QColor(Palette::Ink),
                            4.6 * unit);
}

void userButton(QPainter &painter, const QSizeF &size, Look look)
{
    button(painter, size, look);
    const QRectF box = glyphBox(size, 0.62);
    // The back figure is moved right and up by the shift, shrunk on all sides, and drawn first in
    // the rgba ink. The front figure, moved left, is painted afterwards in solid ink and covers
    // the overlap. For an 18.6 px box the shift is about 3.2 px and the back figure about 14.8 px
    // square.
    const qreal shift = box.width() * 0.17;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(Palette::Ink, 120));
    painter.drawPath(Glyphs::person(box.translated(shift, -shift * 0.4)
                                        .adjusted(shift, shift, -shift * 0.2, -shift * 0.2)));
    painter.setBrush(QColor(Palette::Ink));
    painter.drawPath(Glyphs::person(box.translated(-shift * 0.6, 0)));
    painter.restore();
}

} // namespace Drawers
