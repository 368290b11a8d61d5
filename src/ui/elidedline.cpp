/*
 * Keeps the full text apart from what is shown, and elides it again to the contents width, less
 * the margin on both sides, whenever the text or the size changes.
 */
#include "elidedline.h"

#include "showntext.h"

ElidedLine::ElidedLine(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    ShownText::keepWidth(this);
}

void ElidedLine::setFullText(const QString &text)
{
    mText = text;
    showText();
}

void ElidedLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showText();
}

void ElidedLine::showText()
{
    setText(fontMetrics().elidedText(mText, Qt::ElideRight, contentsRect().width() - 2 * margin()));
}
