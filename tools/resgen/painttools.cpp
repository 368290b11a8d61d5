/*
 * Implements the shared drawing helpers: colour and gradient constructors, panel painting, glyph
 * stroking, a glossy round key and path transforms. drawPanel and drawTopRoundedPanel both shrink
 * the rect by half the edge width and shrink the radius to match, then hand the shape to
 * fillAndEdge. fillAndEdge fills the shape with a top-to-bottom gradient, strokes its edge and
 * draws the optional highlight line. Every painting helper brackets its pen and brush changes with
 * save and restore, so callers keep their painter state.
 */
#include "painttools.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

namespace PaintTools {

QRectF canvas(const QSizeF &size)
{
    return QRectF(QPointF(0, 0), size);
}

QColor rgba(QRgb rgb, int alpha)
{
    QColor color(rgb);
    color.setAlpha(alpha);
    return color;
}

QLinearGradient vertical(const QRectF &rect, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    return gradient;
}

// Builds a closed outline with rounded top corners and square bottom ones, starting at the bottom
// left and running clockwise; each arc's box is 2 × radius square so the arc meets the straight
// sides, and the bottom side is the closing segment.
static QPainterPath topRoundedPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

static void fillAndEdge(QPainter &painter, const QRectF &rect, const QPainterPath &shape,
                        const Panel &panel)
{
    painter.save();
    // A zero edge width gets NoPen, because a zero-width QPen would still draw a cosmetic
    // one-pixel line.
    painter.setPen(panel.edgeWidth > 0 ? QPen(panel.edge, panel.edgeWidth) : QPen(Qt::NoPen));
    painter.setBrush(vertical(rect, panel.top, panel.bottom));
    painter.drawPath(shape);
    if (panel.highlight.alpha() > 0) {
        // Puts the highlight on the pixel row just under the stroked edge: with edgeWidth 1 the
        // shape's top is 0.5, so y = 0.5 + 0.5 + 0.5 = 1.5, the centre of row 1.
        const qreal y = rect.top() + panel.edgeWidth / 2 + 0.5;
        // Insetting by the larger of radius and edge width keeps the line clear of the rounded
        // corners.
        const qreal inset = qMax(panel.radius, panel.edgeWidth);
        painter.setPen(QPen(panel.highlight, 1.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(rect.left() + inset, y), QPointF(rect.right() - inset, y));
    }
    painter.restore();
}

void drawPanel(QPainter &painter, const QRectF &rect, const Panel &panel)
{
    // Half the pen lies outside the path, so this shrink keeps the whole stroke inside rect. A
    // 1-pixel edge on a 0..100 rect gives a shape from 0.5 to 99.5, and a radius of 5 becomes 4.5,
    // so the stroke's outer curve still has radius 5; the result is clamped at zero when the
    // radius is below half the edge.
    const qreal half = panel.edgeWidth / 2;
    const QRectF shape = rect.adjusted(half, half, -half, -half);
    const qreal radius = qMax<qreal>(0.0, panel.radius - half);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    fillAndEdge(painter, shape, path, panel);
}

void drawTopRoundedPanel(QPainter &painter, const QRectF &rect, const Panel &panel)
{
    const qreal half = panel.edgeWidth / 2;
    // The bottom is left where it is, so the square side reaches rect's lower edge, where a panel
    // below joins it.
    const QRectF shape = rect.adjusted(half, half, -half, 0);
    const qreal radius = qMax<qreal>(0.0, panel.radius - half);
    fillAndEdge(painter, shape, topRoundedPath(shape, radius), panel);
}

void strokeGlyph(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

void drawGlossyDot(QPainter &painter, const QRectF &rect, const QColor &base)
{
    // Sizes the key from the shorter side and centres it, with the body at 84 % of that size and
    // raised by 2 % to leave room for the shadow; a 50×50 rect gives a 42-pixel body starting at
    // (4, 3).
    const qreal size = qMin(rect.width(), rect.height());
    const QRectF body(rect.center().x() - size * 0.42, rect.center().y() - size * 0.44,
                      size * 0.84, size * 0.84);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the body moved down by 5 % of size and grown half a pixel on each side.
    painter.drawEllipse(body.translated(0, size * 0.05).adjusted(-0.5, -0.5, 0.5, 0.5));

    // The gradient's centre sits 18 % of the body's height above its middle, so the upper part
    // reads brighter; radius 0.62 of the width reaches past the rim.
    QRadialGradient fill(body.center() - QPointF(0, body.height() * 0.18), body.width() * 0.62);
    fill.setColorAt(0.0, base.lighter(135));
    fill.setColorAt(0.7, base);
    fill.setColorAt(1.0, base.darker(135));
    painter.setBrush(fill);
    // The rim is 1 pixel wide up to 32-pixel keys and size / 32 beyond that.
    painter.setPen(QPen(base.darker(190), qMax<qreal>(1.0, size / 32)));
    painter.drawEllipse(body);

    // The gloss spans the middle 60 % of the width and runs from 6 % to 48 % of the height, fading
    // from white to clear.
    const QRectF gloss(body.left() + body.width() * 0.2, body.top() + body.height() * 0.06,
                       body.width() * 0.6, body.height() * 0.42);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vertical(gloss, QColor(255, 255, 255, 170), QColor(255, 255, 255, 0)));
    painter.drawEllipse(gloss);
    painter.restore();
}

QPainterPath rotated(const QPainterPath &path, const QPointF &centre, qreal degrees)
{
    // The two translations bracket the rotation, so the path turns about centre rather than about
    // the origin.
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(path);
}

QPainterPath scaled(const QPainterPath &path, qreal factor, const QPointF &offset)
{
    // Scaling is applied first and the offset after it, so offset is in output units: a point (10,
    // 0) with factor 2 and offset (5, 5) lands at (25, 5).
    QTransform transform;
    transform.translate(offset.x(), offset.y());
    transform.scale(factor, factor);
    return transform.map(path);
}

} // namespace PaintTools
