/*
 * Gives the right-hand panel its background picture and rounded corners.
 */
#include "qrightsideframe.h"

QRightSideFrame::QRightSideFrame(QWidget *parent)
    : QFrame(parent)
{
    setStyleSheet(QString("QRightSideFrame{border-image:url(%1);border:0px;border-radius: 9px;}").arg(":/res/Murmelo_Profile_Background_Right.png"));
}
