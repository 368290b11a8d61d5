/*
 * Makes a focusable, transparent frame with an invisible two-pixel border; itemData returns an
 * empty QVariant.
 */
#include "qscrollitem.h"

QScrollItem::QScrollItem(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet("QFrame {border-image:none;background-color: transparent; border-style: solid; border-width: 2px; "
                  "border-color: rgba(0,0,0,0);}");
}

QVariant QScrollItem::itemData()
{
    return QVariant();
}
