#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// Drawing helpers shared by every image: one way to draw a panel, a glyph,
// a glossy key, so that all pieces have the same light, edges and radii.
namespace PaintTools {

QRectF canvas(const QSizeF &size);
QColor rgba(QRgb rgb, int alpha);
QLinearGradient vertical(const QRectF &rect, const QColor &top, const QColor &bottom);

// A rounded panel: vertical gradient, an edge of edgeWidth pixels and a
// one-pixel highlight under the top edge. Everything stays inside the rect,
// and the radius is what the corner pieces of a border image keep.
struct Panel
{
    QColor top;
    QColor bottom;
    QColor edge;
    qreal edgeWidth = 1.0;
    qreal radius = 5.0;
    QColor highlight = Qt::transparent;
};
void drawPanel(QPainter &painter, const QRectF &rect, const Panel &panel);

// The same panel with square bottom corners (a title above a content panel).
void drawTopRoundedPanel(QPainter &painter, const QRectF &rect, const Panel &panel);

// Line-art glyphs are stroked with round caps and joins.
void strokeGlyph(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width);

// A round remote-control key: shadow, radial body, rim and a top gloss.
void drawGlossyDot(QPainter &painter, const QRectF &rect, const QColor &base);

QPainterPath rotated(const QPainterPath &path, const QPointF &centre, qreal degrees);
QPainterPath scaled(const QPainterPath &path, qreal factor, const QPointF &offset);

} // namespace PaintTools
