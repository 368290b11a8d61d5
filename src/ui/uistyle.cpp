/*
 * Holds the style-sheet texts that several forms share: the pop-up resource images, the top-button
 * rule and the vertical scroll bar rules. panel builds a border-image rule from an image and a
 * text colour, and dialogButton is one such panel.
 */
#include "uistyle.h"

namespace UiStyle {

const char TitleImage[] = ":/res/PopUpMenu_Title_Bg.png";
const char ContentImage[] = ":/res/PopUpMenu_Content_Bg.png";

const char TopButton[] = "QLabel {border-image:url(:/res/Murmelo_Home_TopButton_Normal.png);color:black;}";

const char ScrollBar[] =
    "QScrollBar:vertical {margin: 0px 0px 0px 0px; background-color: transparent; border-style: none; "
    "border: 0px; width: 9px;}"
    "QScrollBar::handle:vertical {border-image: url(:/res/ScrollBar_Icon.png); border: 4px;}"
    "QScrollBar::add-page:vertical {border-image: url(:/res/scrollbar_background.png); border: 4px;}"
    "QScrollBar::sub-page:vertical {border-image: url(:/res/scrollbar_background.png); border: 4px;}"
    "QScrollBar::sub-line:vertical {subcontrol-origin: margin; border: 0px;}"
    "QScrollBar::add-line:vertical {subcontrol-origin: margin; border: 0px;}";

QString panel(const char *image, const char *color)
{
    // image and color go into the rule unchanged, so image must be a path that url() accepts.
    return QString("border-image:url(%1); color:%2; border-width: 6px;").arg(image, color);
}

QString dialogButton()
{
    return panel(":/res/button_Normal.png", "black");
}

} // namespace UiStyle
