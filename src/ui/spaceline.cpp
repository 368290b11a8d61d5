/*
 * A one-pixel-high label that stretches across and repeats a line image, as a separator.
 */
#include "spaceline.h"

SpaceLine::SpaceLine(QWidget *parent)
    : QLabel(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QString("SpaceLine {background-image: %1; background-repeat: repeat-x;}").arg("url(:/res/Line.png)"));
}
