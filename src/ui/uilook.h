#pragma once

class QFont;

// The application-wide look, set up in one place so that the client, its
// tests and the screenshot tool draw alike: one typeface family (with the
// fallbacks that draw CJK and emoji), the style, and the focus frame.
namespace UiLook {

// The typeface family every screen uses, then its fallbacks in order.
extern const char *const Families[];

// The height of one line of text in font's size, tall enough for the
// ascent and descent of every family a line may fall back to (CJK and emoji
// reach lower than the Latin face), so that no glyph of it is cut.
int lineHeight(const QFont &font);
// A one-line box's height given at 720 lines, scaled, and raised where a
// large text size needs more for a line of font with a little air.
int lineBoxHeight(int at720, const QFont &font);

// Sets the application's font (sized for the screen and the viewer's text
// size), style and focus frame; call once the screen size is known and before
// the first window is made. Calling it again sizes the font anew.
void apply();

} // namespace UiLook
