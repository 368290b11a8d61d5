#include "messageedit.h"

#include "core/systemconfig.h"

MessageEdit::MessageEdit(const QString &style, QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(style);
    QFont messageFont = font();
    messageFont.setPointSize(SystemConfig::getMessageFontSize());
    setFont(messageFont);
}
