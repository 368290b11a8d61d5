/*
 * Paints the key icons, keyboard glyphs, avatar placeholders, favourite star and busy panel. Each
 * public drawer gets its area from canvas, then strokes or fills Glyphs shapes in Palette colours
 * at widths that are multiples of unit. The static helpers that set pen, brush, clip or
 * composition mode wrap that work in save and restore. The failed avatar and the busy panel are
 * layered from several helpers in a fixed order, each drawing over the last.
 */
#include "drawers.h"

#include "glyphs.h"
#include "painttools.h"
#include "palette.h"

#include <QPainter>

using PaintTools::canvas;
using PaintTools::rgba;

namespace Drawers {

// Icons are designed on a 32-pixel grid; stroke widths follow the canvas.
static qreal unit(const QSizeF &size)
{
    // The shorter side over 32: a 32 × 32 icon gets 1, so the factors below are pixel widths
    // there, while a 64 × 48 canvas gets 1.5 and turns a 2.4 factor into 3.6 pixels.
    return qMin(size.width(), size.height()) / 32;
}

void colourKey(QPainter &painter, const QSizeF &size, QRgb color)
{
    PaintTools::drawGlossyDot(painter, canvas(size), QColor(color));
}

void okKey(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawGlossyDot(painter, canvas(size), QColor(Palette::KeySilver));
    // Lifted 0.7 units, as in returnKey and finishKey; the three silver keys differ only in glyph
    // and stroke factor (2.2, 2.4, 2.6).
    const QRectF box = canvas(size).translated(0, -unit(size) * 0.7);
    PaintTools::strokeGlyph(painter, Glyphs::okLetters(box), QColor(Palette::Ink),
                            2.2 * unit(size));
}

void returnKey(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawGlossyDot(painter, canvas(size), QColor(Palette::KeySilver));
    const QRectF box = canvas(size).translated(0, -unit(size) * 0.7);
    PaintTools::strokeGlyph(painter, Glyphs::returnArrow(box), QColor(Palette::Ink),
                            2.4 * unit(size));
}

// The key that ends typing: the silver key with a tick.
void finishKey(QPainter &painter, const QSizeF &size)
{
    PaintTools::drawGlossyDot(painter, canvas(size), QColor(Palette::KeySilver));
    const QRectF box = canvas(size).translated(0, -unit(size) * 0.7);
    PaintTools::strokeGlyph(painter, Glyphs::tick(box), QColor(Palette::Ink), 2.6 * unit(size));
}

void keyboardArrow(QPainter &painter, const QSizeF &size, qreal degrees)
{
    // One right-pointing arrow turned about the area centre by the given degrees, so rotations of
    // the same shape serve every arrow key.
    const QRectF area = canvas(size);
    PaintTools::strokeGlyph(painter,
                            PaintTools::rotated(Glyphs::arrowRight(area), area.center(), degrees),
                            QColor(Palette::Ink), 3.4 * unit(size));
}

void keyboardEnter(QPainter &painter, const QSizeF &size)
{
    PaintTools::strokeGlyph(painter, Glyphs::lineBreak(canvas(size)), QColor(Palette::Ink),
                            3.4 * unit(size));
}

void keyboardSpace(QPainter &painter, const QSizeF &size)
{
    PaintTools::strokeGlyph(painter, Glyphs::spaceBar(canvas(size)), QColor(Palette::Ink),
                            3.4 * unit(size));
}

static void drawAvatarBase(QPainter &painter, const QRectF &area, const QColor &top,
                           const QColor &bottom, const QColor &figure)
{
    const qreal radius = area.width() * 0.16;
    QPainterPath tile;
    tile.addRoundedRect(area, radius, radius);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(PaintTools::vertical(area, top, bottom));
    painter.drawPath(tile);
    // The figure's box runs from 0.14 to 1.12 widths below the top, so on a square tile its bottom
    // overhangs; the clip set after filling the tile cuts the figure at the rounded edge, and
    // restore drops the clip again.
    painter.setClipPath(tile);
    painter.setBrush(figure);
    const qreal w = area.width();
    painter.drawPath(Glyphs::person(QRectF(area.left() + w * 0.08, area.top() + w * 0.14,
                                           w * 0.84, w * 0.98)));
    painter.restore();
}

// A jagged tear through the picture, cut out so the page shows through.
static void tear(QPainter &painter, const QRectF &area)
{
    const qreal w = area.width();
    QPainterPath crack;
    // Starting 1 pixel above the top and, on a square area, ending 1 below the bottom, the
    // flat-capped stroke leaves no uncut sliver at either edge.
    crack.moveTo(area.left() + w * 0.62, area.top() - 1);
    crack.lineTo(area.left() + w * 0.48, area.top() + w * 0.3);
    crack.lineTo(area.left() + w * 0.6, area.top() + w * 0.45);
    crack.lineTo(area.left() + w * 0.4, area.top() + w * 0.7);
    crack.lineTo(area.left() + w * 0.5, area.top() + w + 1);
    painter.save();
    // Clear mode makes every pixel under the 6%-wide stroke fully transparent, erasing tile and
    // figure alike.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(QPen(Qt::black, w * 0.06, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(crack);
    painter.restore();
}

static void alertBadge(QPainter &painter, const QRectF &badge)
{
    painter.save();
    painter.setPen(QPen(Qt::white, badge.width() * 0.1));
    painter.setBrush(QColor(Palette::Alert));
    painter.drawEllipse(badge);
    const QRectF cross = badge.adjusted(badge.width() * 0.32, badge.width() * 0.32,
                                        -badge.width() * 0.32, -badge.width() * 0.32);
    QPainterPath path;
    path.moveTo(cross.topLeft());
    path.lineTo(cross.bottomRight());
    path.moveTo(cross.topRight());
    path.lineTo(cross.bottomLeft());
    // The cross is stroked only after this restore, so the ring's pen and brush are no longer set
    // when strokeGlyph draws it.
    painter.restore();
    PaintTools::strokeGlyph(painter, path, Qt::white, badge.width() * 0.12);
}

void avatar(QPainter &painter, const QSizeF &size, bool failed)
{
    const QRectF area = canvas(size);
    if (!failed) {
        drawAvatarBase(painter, area, QColor(Palette::AvatarTop), QColor(Palette::AvatarBottom),
                       QColor(244, 247, 251));
        return;
    }
    // The tear cuts the base already drawn; the badge follows it, so Clear mode never touches the
    // badge.
    drawAvatarBase(painter, area, QColor(206, 210, 216), QColor(168, 174, 183),
                   QColor(236, 238, 241));
    tear(painter, area);
    const qreal side = area.width() * 0.42;
    alertBadge(painter, QRectF(area.right() - side - 1, area.bottom() - side - 1, side, side));
}

void favoriteStar(QPainter &painter, const QSizeF &size)
{
    const QRectF area = canvas(size);
    const QPainterPath shape = Glyphs::star(area);
    painter.save();
    painter.setPen(QPen(QColor(Palette::GoldEdge), 1.3 * unit(size), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    // The gradient spans the star's own bounds rather than the canvas, so its full light-to-gold
    // range falls on the star.
    painter.setBrush(PaintTools::vertical(shape.boundingRect(), QColor(Palette::GoldLight),
                                          QColor(Palette::Gold)));
    painter.drawPath(shape);
    painter.restore();
}

static QPainterPath hourglassGlass(qreal half, qreal height)
{
    // Centred on x = 0 with its top at y = 0; each side is two cubics meeting at mid-height at the
    // neck, 16% of the half-width, and the control points there share the neck's x so the side
    // runs vertically through it.
    const qreal neck = half * 0.16;
    const qreal mid = height / 2;
    QPainterPath glass;
    glass.moveTo(-half, 0);
    glass.cubicTo(-half, height * 0.3, -neck, height * 0.4, -neck, mid);
    glass.cubicTo(-neck, height * 0.6, -half, height * 0.7, -half, height);
    glass.lineTo(half, height);
    glass.cubicTo(half, height * 0.7, neck, height * 0.6, neck, mid);
    glass.cubicTo(neck, height * 0.4, half, height * 0.3, half, 0);
    glass.closeSubpath();
    return glass;
}

static void drawSand(QPainter &painter, const QPainterPath &glass, qreal half, qreal height)
{
    painter.save();
    // The clip lets plain rectangles and curves take the glass's shape.
    painter.setClipPath(glass);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PaintTools::vertical(QRectF(-half, 0, 2 * half, height),
                                          QColor(Palette::GoldLight), QColor(Palette::Gold)));
    painter.drawRect(QRectF(-half, height * 0.3, 2 * half, height * 0.2));
    QPainterPath mound;
    mound.moveTo(-half, height);
    // A quadratic's apex lies halfway between its end line and control point, so the heap rises to
    // 0.81 of the height; the stream then runs from the neck at 0.5 down into it.
    mound.quadTo(0, height * 0.62, half, height);
    painter.drawPath(mound);
    painter.setPen(QPen(QColor(Palette::Gold), height * 0.03));
    painter.drawLine(QPointF(0, height * 0.5), QPointF(0, height * 0.85));
    painter.restore();
}

static void drawHourglass(QPainter &painter, const QPointF &topCentre, qreal height)
{
    // Caps take 10% above and below and the glass 80%; the glass is 90% as wide as the caps, so
    // they overhang it. A 50.4-pixel hourglass gets 5.04-pixel caps and 40.32 pixels of glass.
    const qreal half = height * 0.3;
    const qreal cap = height * 0.1;
    const qreal glassHeight = height - 2 * cap;
    painter.save();
    painter.translate(topCentre + QPointF(0, cap));
    const QPainterPath glass = hourglassGlass(half * 0.9, glassHeight);
    painter.setPen(QPen(QColor(108, 131, 163), height * 0.03));
    painter.setBrush(QColor(234, 242, 251));
    painter.drawPath(glass);
    drawSand(painter, glass, half * 0.9, glassHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::TitleBottom));
    painter.drawRoundedRect(QRectF(-half, -cap, 2 * half, cap), cap / 2, cap / 2);
    painter.drawRoundedRect(QRectF(-half, glassHeight, 2 * half, cap), cap / 2, cap / 2);
    painter.restore();
}

static void drawBusyDots(QPainter &painter, const QPointF &centre, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const int alphas[] = {255, 170, 90};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(rgba(Palette::Accent, alphas[i]));
        // Centres 4 radii apart leave 2-radius gaps between dots, and the alphas fade from left to
        // right.
        painter.drawEllipse(centre + QPointF((i - 1) * radius * 4, 0), radius, radius);
    }
    painter.restore();
}

// The busy notice: its text is centred over the image, so the hourglass sits
// above the middle and a row of dots below it.
void waitPanel(QPainter &painter, const QSizeF &size)
{
    const QRectF area = canvas(size);
    PaintTools::drawPanel(painter, area,
                          {QColor(Palette::PanelTop), QColor(Palette::PanelBottom),
                           QColor(Palette::PanelEdge), 1.0, 10.0, QColor(255, 255, 255, 220)});
    const qreal h = area.height();
    // The hourglass spans 7% to 35% of the height and the dots begin at 77.2%, leaving the middle
    // band for label text centred over the image.
    drawHourglass(painter, QPointF(area.center().x(), h * 0.07), h * 0.28);
    drawBusyDots(painter, QPointF(area.center().x(), h * 0.8), h * 0.028);
}

} // namespace Drawers
