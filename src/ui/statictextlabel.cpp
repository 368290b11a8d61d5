#include "statictextlabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

StaticTextLabel::StaticTextLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize StaticTextLabel::sizeHint() const
{
    ensureLaidOut();
    const QMargins frame = contentsMargins();
    return QSize(qCeil(mLaidSize.width()) + 2 * margin() + frame.left() + frame.right(),
                 qCeil(mLaidSize.height()) + 2 * margin() + frame.top() + frame.bottom());
}

QSize StaticTextLabel::minimumSizeHint() const
{
    return sizeHint();
}

// The lines as QPainter::drawText() places them: each on a whole pixel, the
// font's leading between them.
void StaticTextLabel::ensureLaidOut() const
{
    if (mLaid && mLaidText == text() && mLaidFont == font())
        return;
    mLaid = true;
    mLaidText = text();
    mLaidFont = font();
    QString shown = mLaidText;
    shown.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextOption option;
    option.setTextDirection(mLaidText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    mLayout.setText(shown);
    mLayout.setFont(mLaidFont);
    mLayout.setTextOption(option);
    mLayout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(mLaidFont).leading();
    qreal height = -leading;
    qreal width = 0;
    mLayout.beginLayout();
    for (QTextLine line = mLayout.createLine(); line.isValid(); line = mLayout.createLine()) {
        line.setLineWidth(0x01000000);
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = qMax(width, line.naturalTextWidth());
    }
    mLayout.endLayout();
    mLaidSize = mLaidText.isEmpty() ? QSizeF(0, QFontMetricsF(mLaidFont).height()) : QSizeF(width, height);
}

void StaticTextLabel::paintEvent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    ensureLaidOut();
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal top = box.y();
    if (align & Qt::AlignBottom)
        top += box.height() - mLaidSize.height();
    else if (align & Qt::AlignVCenter)
        top += (box.height() - mLaidSize.height()) / 2;
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    if (!QRectF(box).contains(QRectF(QPointF(box.x(), top), mLaidSize)))
        painter.setClipRect(box);
    for (int i = 0; i < mLayout.lineCount(); ++i) {
        const QTextLine line = mLayout.lineAt(i);
        qreal left = box.x();
        if (align & Qt::AlignRight)
            left += box.width() - line.horizontalAdvance();
        else if (align & Qt::AlignHCenter)
            left += (box.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(left, top));
    }
}
