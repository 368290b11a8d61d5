/*
 * Lists every image the generator writes: the file name the client loads, the pixel size it is
 * rendered at, whether it is opaque, and a callable that paints it. Drawers that need a look,
 * shape, colour, flag or angle are wrapped in capture-free lambdas that fix those arguments, so
 * every entry fits ImageEntry's two-argument paint signature. Each call builds a fresh list, with
 * entries in byte order of their names, capitals before lower case.
 */
#include "imagecatalogue.h"

#include "drawers.h"
#include "palette.h"

#include <QPainter>

using Drawers::Look;
using Drawers::NavShape;

namespace ImageCatalogue {

// Sizes follow the widgets the images are drawn into at 1280 × 720: border
// images (six-pixel corners) near their common size, images stretched whole
// near the size they fill, icons at the size they are shown without scaling.
QVector<ImageEntry> images()
{
    // Used by every coloured, silver and on-screen keyboard key and by the favourite star, so each
    // of these is drawn at 32 × 32.
    const QSize icon(32, 32);
    // Shared by the six LeftNav_ entries, three looks each for the Band and Pill shapes, so all
    // six are drawn at the same 400 × 70.
    const QSize navPiece(400, 70);
    // Shared by the focused and normal top button, which the mock home screen stretches over its
    // post field and its notice.
    const QSize topButton(640, 56);
    // Only the three background entries are opaque, so only they are written without alpha; the
    // .png one at 1920 × 1080 is what the mock screens load and scale. Names such as
    // 'LeftNav_FistLevel_ BottomBg_Norma.png' must keep their blank and spelling, since the mock
    // profile screen joins 'LeftNav_FistLevel_ ' and 'BottomBg_Norma' to load them. avatar's flag
    // is true only for image_download_failed.png, which gets the tear and badge; the arrow angles
    // 0, 90, 180 and -90 give right, down, left and up.
    return {
        {"FocusBar.png", {400, 48}, false, Drawers::focusBar},
        {"HelpBar_Bg.png", {1280, 46}, false, Drawers::helpBar},
        {"InputBox_Bg.png", {330, 300}, false, Drawers::inputArea},
        {"InputBox_Focus.png", {300, 80}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::inputBox(p, s, Look::Focus); }},
        {"InputBox_Normal.png", {300, 80}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::inputBox(p, s, Look::Normal); }},
        {"KeyBoard_Bg_Focus.png", {48, 48}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::keyCap(p, s, Look::Focus); }},
        {"KeyBoard_Bg_Normal.png", {48, 48}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::keyCap(p, s, Look::Normal); }},
        {"LeftNav_FistLevel_ BottomBg_Norma.png", navPiece, false,
         [](QPainter &p, const QSizeF &s) { Drawers::navPiece(p, s, Look::Normal, NavShape::Band); }},
        {"LeftNav_FistLevel_ BottomBg_focus.png", navPiece, false,
         [](QPainter &p, const QSizeF &s) { Drawers::navPiece(p, s, Look::Focus, NavShape::Band); }},
        {"LeftNav_FistLevel_ BottomBg_selected.png", navPiece, false,
         [](QPainter &p, const QSizeF &s) { Drawers::navPiece(p, s, Look::Selected, NavShape::Band); }},
        {"LeftNav_MidBg_Normal.png", navPiece, false,
         [](QPainter &p, const QSizeF &s) { Drawers::navPiece(p, s, Look::Normal, NavShape::Pill); }},
        {"LeftNav_MidBg_focus.png", navPiece, false,
         [](QPainter &p, const QSizeF &s) { Drawers::navPiece(p, s, Look::Focus, NavShape::Pill); }},
        {"LeftNav_MidBg_selected.png", navPiece, false,
         [](QPainter &p, const QSizeF &s) { Drawers::navPiece(p, s, Look::Selected, NavShape::Pill); }},
        {"Line.png", {16, 1}, false, Drawers::separator},
        {"Murmelo_Home_TopButton_Focus.png", topButton, false,
         [](QPainter &p, const QSizeF &s) { Drawers::topButton(p, s, Look::Focus); }},
        {"Murmelo_Home_TopButton_Normal.png", topButton, false,
         [](QPainter &p, const QSizeF &s) { Drawers::topButton(p, s, Look::Normal); }},
        {"Murmelo_Profile_Background_Right.png", {960, 540}, false, Drawers::rightPanel},
        {"Murmelo_Profile_LeftNav_FistLevel_ TopBg.png", {400, 100}, false, Drawers::sideHeader},
        {"Murmelo_Profile_LeftNav_SecondLevelBg.png", {400, 600}, false, Drawers::sidePanel},
        {"Murmelo_Profile_listFocus_big.png", {800, 120}, false, Drawers::listFocus},
        {"PopUpMenu_Content_Bg.png", {640, 360}, false, Drawers::contentPanel},
        {"PopUpMenu_Title_Bg.png", {640, 60}, false, Drawers::titleBar},
        {"ScrollBar_Icon.png", {9, 40}, false, Drawers::scrollHandle},
        {"SearchBtn_Focus.png", {80, 80}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::searchButton(p, s, Look::Focus); }},
        {"SearchBtn_Normal.png", {80, 80}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::searchButton(p, s, Look::Normal); }},
        {"UserBtn_Focus.png", {60, 50}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::userButton(p, s, Look::Focus); }},
        {"UserBtn_Normal.png", {60, 50}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::userButton(p, s, Look::Normal); }},
        {"blue_button.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::colourKey(p, s, Palette::KeyBlue); }},
        {"button_Focus.png", {180, 48}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::button(p, s, Look::Focus); }},
        {"button_Normal.png", {180, 48}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::button(p, s, Look::Normal); }},
        {"enter_button.png", icon, false, Drawers::okKey},
        {"finish_button.png", icon, false, Drawers::finishKey},
        {"green_button.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::colourKey(p, s, Palette::KeyGreen); }},
        {"image_download_failed.png", {64, 64}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::avatar(p, s, true); }},
        {"image_not_download.png", {64, 64}, false,
         [](QPainter &p, const QSizeF &s) { Drawers::avatar(p, s, false); }},
        {"murmelo_background.png", {1920, 1080}, true, Drawers::background},
        // The client's backgrounds, one for each screen size of the TVs.
        {"murmelo_background_1280x720.jpg", {1280, 720}, true, Drawers::background},
        {"murmelo_background_1920x1080.jpg", {1920, 1080}, true, Drawers::background},
        {"murmelo_favorite_star.png", icon, false, Drawers::favoriteStar},
        {"murmelo_logo.png", {300, 80}, false, Drawers::logo},
        {"please wait.png", {512, 180}, false, Drawers::waitPanel},
        {"red_button.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::colourKey(p, s, Palette::KeyRed); }},
        {"return_button.png", icon, false, Drawers::returnKey},
        {"scrollbar_background.png", {9, 40}, false, Drawers::scrollTrack},
        {"virtual_keyboard_blank.png", icon, false, Drawers::keyboardSpace},
        {"virtual_keyboard_down_arrow.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::keyboardArrow(p, s, 90); }},
        {"virtual_keyboard_enter.png", icon, false, Drawers::keyboardEnter},
        {"virtual_keyboard_left_arrow.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::keyboardArrow(p, s, 180); }},
        {"virtual_keyboard_right_arrow.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::keyboardArrow(p, s, 0); }},
        {"virtual_keyboard_up_arrow.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::keyboardArrow(p, s, -90); }},
        {"yellow_button.png", icon, false,
         [](QPainter &p, const QSizeF &s) { Drawers::colourKey(p, s, Palette::KeyYellow); }},
    };
}

} // namespace ImageCatalogue
