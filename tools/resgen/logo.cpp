/*
 * Draws the brand logo: a speech-bubble mark holding a dot and two arcs, then a wordmark built
 * from stroked letter paths. Letter functions append to one shared path in x-height units;
 * wordmark chains them with fixed gaps, and logo scales the result into the room beside the mark.
 * The word is stroked twice, a faint dark copy shifted down and then white on top.
 */
#include "drawers.h"

#include "painttools.h"
#include "palette.h"

#include <QPainter>

// The brand: a green speech bubble that murmurs, and the word "Murmelo" in a
// rounded monoline lettering drawn from strokes, so it needs no font.
namespace Drawers {

// Letter skeletons in units of the x-height, baseline at y = 0, upwards
// negative. Each adds its strokes at x and returns its advance width.
namespace {

constexpr qreal CapHeight = 1.42;
constexpr qreal LetterGap = 0.42;
constexpr qreal StrokeWidth = 0.21;

qreal letterM(QPainterPath &path, qreal x)
{
    path.moveTo(x, 0);
    path.lineTo(x, -CapHeight);
    path.lineTo(x + 0.56, -0.5);
    path.lineTo(x + 1.12, -CapHeight);
    path.lineTo(x + 1.12, 0);
    return 1.12;
}

qreal letterU(QPainterPath &path, qreal x)
{
    path.moveTo(x, -1);
    path.lineTo(x, -0.4);
    path.arcTo(QRectF(x, -0.8, 0.8, 0.8), 180, 180);
    path.moveTo(x + 0.8, -1);
    path.lineTo(x + 0.8, 0);
    return 0.8;
}

qreal letterR(QPainterPath &path, qreal x)
{
    path.moveTo(x, 0);
    path.lineTo(x, -1);
    path.moveTo(x, -0.5);
    // Only the left quarter of a 1.1-wide box is swept, so the shoulder ends at x + 0.55 while the
    // advance is 0.5, making the gap after r 0.37 rather than 0.42.
    path.arcTo(QRectF(x, -1, 1.1, 1.0), 180, -90);
    return 0.5;
}

qreal arch(QPainterPath &path, qreal x, qreal width)
{
    path.moveTo(x, 0);
    path.lineTo(x, -1 + width / 2);
    path.arcTo(QRectF(x, -1, width, width), 180, -180);
    path.lineTo(x + width, 0);
    return width;
}

qreal letterMSmall(QPainterPath &path, qreal x)
{
    path.moveTo(x, -1);
    path.lineTo(x, 0);
    const qreal first = arch(path, x, 0.66);
    return first + arch(path, x + first, 0.66);
}

qreal letterE(QPainterPath &path, qreal x)
{
    path.moveTo(x, -0.5);
    path.lineTo(x + 1, -0.5);
    // The bar ends at the arc's 0° start, and the 312° sweep stops 48° short of a full turn,
    // leaving the opening at the lower right.
    path.arcTo(QRectF(x, -1, 1, 1), 0, 312);
    return 1;
}

qreal letterL(QPainterPath &path, qreal x)
{
    path.moveTo(x, -CapHeight);
    path.lineTo(x, 0);
    // Zero advance: only the gaps space l from its neighbours.
    return 0;
}

qreal letterO(QPainterPath &path, qreal x)
{
    path.addEllipse(QRectF(x, -1, 1, 1));
    return 1;
}

QPainterPath wordmark(qreal *width)
{
    using Letter = qreal (*)(QPainterPath &, qreal);
    const Letter letters[] = {letterM, letterU, letterR, letterMSmall, letterE, letterL, letterO};
    QPainterPath path;
    qreal x = 0;
    for (Letter letter : letters)
        x += letter(path, x) + LetterGap;
    *width = x - LetterGap;
    return path;
}

QPainterPath bubble(const QRectF &box)
{
    const qreal m = box.width();
    QPainterPath body;
    body.addRoundedRect(QRectF(box.left(), box.top(), m, m * 0.8), m * 0.26, m * 0.26);
    QPainterPath tail;
    tail.moveTo(box.left() + m * 0.2, box.top() + m * 0.7);
    tail.lineTo(box.left() + m * 0.12, box.top() + m * 0.98);
    tail.lineTo(box.left() + m * 0.46, box.top() + m * 0.78);
    tail.closeSubpath();
    return body.united(tail);
}

void drawMark(QPainter &painter, const QRectF &box)
{
    const QPainterPath shape = bubble(box);
    painter.setPen(QPen(QColor(Palette::AccentDark), 1.0));
    painter.setBrush(PaintTools::vertical(box, QColor(Palette::AccentLight),
                                          QColor(Palette::AccentDark)));
    painter.drawPath(shape);

    const qreal m = box.width();
    const QPointF source(box.left() + m * 0.3, box.top() + m * 0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(source, m * 0.075, m * 0.075);
    QPainterPath waves;
    for (qreal radius : {m * 0.2, m * 0.35}) {
        const QRectF ring(source.x() - radius, source.y() - radius, 2 * radius, 2 * radius);
        // arcMoveTo starts each arc as its own subpath, so no line joins the two waves; both span
        // 48° either side of the rightward direction from the dot.
        waves.arcMoveTo(ring, 48);
        waves.arcTo(ring, 48, -96);
    }
    PaintTools::strokeGlyph(painter, waves, Qt::white, m * 0.08);
}

} // namespace

void logo(QPainter &painter, const QSizeF &size)
{
    const qreal h = size.height();
    const qreal markSide = h * 0.8;
    drawMark(painter, QRectF(h * 0.05, h * 0.06, markSide, markSide));

    qreal units = 0;
    const QPainterPath letters = wordmark(&units);
    const qreal left = h * 0.05 + markSide + h * 0.2;
    // The letters are capped at 0.31 of the height but shrink to fit the width, and the extra
    // StrokeWidth leaves half a pen at each end. For 300 × 80: left is 84, the room 300 − 84 − 6.4
    // = 209.6, and 209.6 / 8.47 = 24.75 wins over 24.8.
    const qreal scale = qMin(h * 0.31, (size.width() - left - h * 0.08) / (units + StrokeWidth));
    const QPointF origin(left + scale * StrokeWidth / 2, h * 0.7);
    const QPainterPath word = PaintTools::scaled(letters, scale, origin);
    PaintTools::strokeGlyph(painter, word.translated(0, h * 0.02), QColor(0, 0, 0, 90),
                            StrokeWidth * scale);
    PaintTools::strokeGlyph(painter, word, Qt::white, StrokeWidth * scale);
}

} // namespace Drawers
