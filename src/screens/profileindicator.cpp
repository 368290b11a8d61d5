/*
 * Gives a CountIndicator the panel's normal and selected background images.
 */
#include "profileindicator.h"

ProfileIndicator::ProfileIndicator(const QString &caption, QWidget *parent)
    : CountIndicator(caption, parent)
{
    setImages(":/res/LeftNav_FistLevel_ BottomBg_Norma.png", ":/res/LeftNav_FistLevel_ BottomBg_selected.png");
}
