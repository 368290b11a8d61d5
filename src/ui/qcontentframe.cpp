/*
 * Gives the frame the content-panel picture as a borderless border image.
 */
#include "qcontentframe.h"

QContentFrame::QContentFrame(QWidget *parent)
    : QFrame(parent)
{
    setStyleSheet(QString("QContentFrame{border:0px; border-image: url(%1);}").arg(":/res/PopUpMenu_Content_Bg.png"));
}
