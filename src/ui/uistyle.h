#pragma once

#include <QString>

// Style sheets that several forms share, so that each rule lives in one place.
namespace UiStyle {

// A pop-up panel or label drawn with a border image and a text colour.
QString panel(const char *image, const char *color);
// A button of the dialogs; the focus frame shows the selected one.
QString dialogButton();
// The vertical scroll bar of the lists and the input box.
extern const char ScrollBar[];

// The wide button label above a list ("What's happening?", "New Message").
extern const char TopButton[];

extern const char TitleImage[];
extern const char ContentImage[];

} // namespace UiStyle
