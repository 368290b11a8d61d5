/*
 * Gives the side panel its background picture and rounded corners, and makes the labels and text
 * edits inside it transparent with white text.
 */
#include "qleftsideframe.h"

QLeftSideFrame::QLeftSideFrame(QWidget *parent)
    : QFrame(parent)
{
    setStyleSheet(QString("QLeftSideFrame {border-image: url(%1);border-style: solid; border-width: 0px;"
                          "border-radius: 9px;}QLabel,QTextEdit {border-image:none;background-color: transparent; "
                          "border: 0px;color:white;}")
                      .arg(":/res/Murmelo_Profile_LeftNav_SecondLevelBg.png"));
}
