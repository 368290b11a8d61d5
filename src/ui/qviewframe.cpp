/*
 * Gives the frame a stretched background image and no border.
 */
#include "qviewframe.h"

QViewFrame::QViewFrame(QWidget *parent)
    : QFrame(parent)
{
    setStyleSheet(QString("QViewFrame {border-image:url(%1); border: 0px;}").arg(":/res/Murmelo_Profile_Background_Right.png"));
}
