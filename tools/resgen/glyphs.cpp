/*
 * Builds small icon shapes as QPainterPath outlines on a fixed 32 by 32 grid, then scales and
 * centres each into the caller's box through fitted. Arrows, the tick and the magnifier handle are
 * open subpaths that show only when stroked. The person and star are closed shapes that can be
 * filled. controls.cpp strokes the magnifier and fills the person.
 */
#include "glyphs.h"

#include "painttools.h"

#include <QtMath>

namespace Glyphs {

static constexpr qreal Unit = 32.0;

static QPainterPath fitted(const QPainterPath &path, const QRectF &box)
{
    // The factor maps the 32-unit grid onto the shorter side of the box, and offset is the
    // top-left corner of a square of that side centred in the box: a box at (10, 0) sized 20 by 40
    // gives factor 0.625 and offset (10, 10).
    const qreal factor = qMin(box.width(), box.height()) / Unit;
    const QPointF offset(box.center().x() - Unit * factor / 2, box.center().y() - Unit * factor / 2);
    return PaintTools::scaled(path, factor, offset);
}

QPainterPath arrowRight(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(7, 16);
    path.lineTo(25, 16);
    // The head is its own subpath: two strokes meeting at the shaft's tip (25, 16).
    path.moveTo(17.5, 8.5);
    path.lineTo(25, 16);
    path.lineTo(17.5, 23.5);
    return fitted(path, box);
}

QPainterPath lineBreak(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(24, 8);
    path.lineTo(24, 19);
    path.lineTo(8, 19);
    path.moveTo(13, 14);
    path.lineTo(8, 19);
    path.lineTo(13, 24);
    return fitted(path, box);
}

QPainterPath spaceBar(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(6, 14);
    path.lineTo(6, 21);
    path.lineTo(26, 21);
    path.lineTo(26, 14);
    return fitted(path, box);
}

QPainterPath returnArrow(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(10, 11);
    path.lineTo(18, 11);
    // The arc starts at the top of its 9 by 9 square at (18, 11), where the line ended, and sweeps
    // 180 degrees clockwise round the right side to (18, 20), from where the line runs back left.
    path.arcTo(QRectF(13.5, 11, 9, 9), 90, -180);
    path.lineTo(11, 20);
    path.moveTo(14, 7);
    path.lineTo(10, 11);
    path.lineTo(14, 15);
    return fitted(path, box);
}

QPainterPath okLetters(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(QRectF(6.5, 11, 8.5, 10));
    path.moveTo(18.5, 11);
    path.lineTo(18.5, 21);
    path.moveTo(25, 11);
    // The K's upper arm stops at x 18.8, just right of the stem, and the lower leg starts on that
    // arm at (20.8, 15).
    path.lineTo(18.8, 16.8);
    path.moveTo(20.8, 15);
    path.lineTo(25.2, 21);
    return fitted(path, box);
}

QPainterPath tick(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(8.5, 16.5);
    path.lineTo(13.5, 21.5);
    path.lineTo(23.5, 10.5);
    return fitted(path, box);
}

QPainterPath magnifierRing(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(QPointF(14, 14), 7.5, 7.5);
    return fitted(path, box);
}

QPainterPath magnifierHandle(const QRectF &box)
{
    QPainterPath path;
    // The handle starts at 19.8, just outside the ring, whose edge on that diagonal lies near
    // 19.3.
    path.moveTo(19.8, 19.8);
    path.lineTo(25.5, 25.5);
    return fitted(path, box);
}

QPainterPath person(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(QPointF(16, 11), 5.5, 5.5);
    path.moveTo(6, 28);
    // The shoulders rise from (6, 28) to a peak at (16, 18) and fall back to (26, 28);
    // closeSubpath joins the ends so the body fills. The head ends at 16.5, leaving a gap above
    // the peak.
    path.cubicTo(6, 21, 10.5, 18, 16, 18);
    path.cubicTo(21.5, 18, 26, 21, 26, 28);
    path.closeSubpath();
    return fitted(path, box);
}

QPainterPath star(const QRectF &box)
{
    QPainterPath path;
    const QPointF centre(16, 17);
    for (int i = 0; i < 10; ++i) {
        // Even points are the outer tips at 14.5 and odd points the inner corners at 6.2, 36
        // degrees apart. Point 0 at -90 degrees points straight up, to (16, 2.5), since y grows
        // downward.
        const qreal radius = i % 2 == 0 ? 14.5 : 6.2;
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return fitted(path, box);
}

} // namespace Glyphs
