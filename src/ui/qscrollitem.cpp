#include "qscrollitem.h"

QScrollItem::QScrollItem(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet("QFrame {border-image:none;background-color: transparent; border-style: solid; border-width: 2px; "
                  "border-color: rgba(0,0,0,0);}"
                  "QFrame:focus {border-image:url(:/res/Murmelo_Profile_listFocus_big.png);border-style: solid; "
                  "border-radius: 9px; border-width: 2px; border-color: green;}");
}

QVariant QScrollItem::itemData()
{
    return QVariant();
}
