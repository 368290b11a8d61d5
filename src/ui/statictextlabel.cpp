/*
 * Draws a plain-text QLabel from a QTextLayout built once for each text and font and kept in a
 * cache that all labels share, instead of laying the text out on every paint. laid() compares the
 * label's text and font key with what it holds and fetches or builds a layout when they differ;
 * sizeHint and paintEvent both read it. Lines break only at newlines, never at the width, and
 * paintEvent aligns each line within the contents rect, clipping when the text does not fit.
 */
#include "statictextlabel.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QtMath>

// One laid-out text, with the text and font key it was made from, so that a label can tell whether
// it still matches.
struct StaticTextLabel::Laid {
    QString text;
    QString fontKey;
    QTextLayout layout;
    QSizeF size;
    // The lines with their leading, as a rich-text block is as high.
    qreal blockHeight;
};

namespace {

// Texts kept laid out: some pages of a list, each item's few labels.
const int KeptTexts = 400;

using LaidText = QSharedPointer<const StaticTextLabel::Laid>;

// The lines as QPainter::drawText() places them: each on a whole pixel, the
// font's leading between them.
LaidText layOut(const QString &text, const QFont &font)
{
    auto laid = QSharedPointer<StaticTextLabel::Laid>::create();
    laid->text = text;
    laid->fontKey = font.key();
    QString shown = text;
    // QTextLayout breaks on line separators inside one paragraph, so every newline starts a line.
    shown.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextOption option;
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    QTextLayout &layout = laid->layout;
    layout.setText(shown);
    layout.setFont(font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width no text reaches, so that a line ends only at a line separator.
        line.setLineWidth(0x01000000);
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    laid->blockHeight = layout.lineCount() * QFontMetricsF(font).lineSpacing();
    // An empty text still keeps one line's height, so the label does not collapse.
    laid->size = text.isEmpty() ? QSizeF(0, QFontMetricsF(font).height()) : QSizeF(width, height);
    return laid;
}

LaidText keptLayout(const QString &text, const QFont &font)
{
    // Each entry costs 1, so the cache holds up to KeptTexts layouts and drops the least recently
    // used one.
    static QCache<QString, LaidText> kept(KeptTexts);
    const QString key = font.key() + QChar(0x1F) + text;
    if (const LaidText *found = kept.object(key))
        return *found;
    const LaidText laid = layOut(text, font);
    // The cache owns the new pointer; a layout it drops stays alive through the shared pointer for
    // as long as labels still hold it.
    kept.insert(key, new LaidText(laid));
    return laid;
}

} // namespace

StaticTextLabel::StaticTextLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize StaticTextLabel::sizeHint() const
{
    const QSizeF size = laid().size;
    const QMargins frame = contentsMargins();
    return QSize(qCeil(size.width()) + 2 * margin() + frame.left() + frame.right(),
                 qCeil(size.height()) + 2 * margin() + frame.top() + frame.bottom());
}

QSize StaticTextLabel::minimumSizeHint() const
{
    // The label never asks for less than its whole text.
    return sizeHint();
}

const StaticTextLabel::Laid &StaticTextLabel::laid() const
{
    // mLaid is replaced whenever the text or the font has changed since it was laid out.
    if (!mLaid || mLaid->text != text() || mLaid->fontKey != font().key())
        mLaid = keptLayout(text(), font());
    return *mLaid;
}

void StaticTextLabel::paintEvent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    const Laid &shown = laid();
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal top = box.y();
    // Vertical placement uses the rich-text block height, rounded down and never above the box's
    // top.
    if (align & Qt::AlignBottom)
        top += qMax(qFloor(box.height() - shown.blockHeight), 0);
    else if (align & Qt::AlignVCenter)
        top += qMax(qFloor((box.height() - shown.blockHeight) / 2), 0);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    // Clipping is set only when the text overflows the box.
    if (!QRectF(box).contains(QRectF(QPointF(box.x(), top), shown.size)))
        painter.setClipRect(box);
    for (int i = 0; i < shown.layout.lineCount(); ++i) {
        const QTextLine line = shown.layout.lineAt(i);
        qreal left = box.x();
        // Each line is aligned by its own advance, so the lines of a right-aligned text end
        // together.
        if (align & Qt::AlignRight)
            left += box.width() - line.horizontalAdvance();
        else if (align & Qt::AlignHCenter)
            left += (box.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(left, top));
    }
}
