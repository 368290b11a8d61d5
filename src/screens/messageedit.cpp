/*
 * Builds the dialog's read-only plain-text field with strong focus, no sideways scroll bar, the
 * given style sheet and the scaled message font size.
 */
#include "messageedit.h"

#include "core/systemconfig.h"
#include "ui/uimetrics.h"

MessageEdit::MessageEdit(const QString &style, QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(style);
    QFont messageFont = font();
    messageFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getMessageFontSize()));
    setFont(messageFont);
}
