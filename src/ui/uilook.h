#pragma once

// The application-wide look, set up in one place so that the client, its
// tests and the screenshot tool draw alike: one typeface family (with the
// fallbacks that draw CJK and emoji), the style, and the focus frame.
namespace UiLook {

// The typeface family every screen uses, then its fallbacks in order.
extern const char *const Families[];

// Sets the application's font (sized for the screen and the viewer's text
// size), style and focus frame; call once the screen size is known and before
// the first window is made. Calling it again sizes the font anew.
void apply();

} // namespace UiLook
