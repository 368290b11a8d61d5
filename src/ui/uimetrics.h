#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

// Every size of the look is given as it stands on a 720-line screen and
// scaled to the screen's height, so a 1080-line screen shows the same layout
// one and a half times larger. Texts also follow the viewer's text size.
namespace UiMetrics {

// The smallest font of secondary text (times, counters, prompts) at 720
// lines, in pixels; body text starts at 24.
const int SecondaryTextPx = 22;

// The screen's height over 720 (1.0 while no screen size is known).
double scale();
// A length (line, margin, item height, icon) given for 720 lines.
int px(double at720);
QSize px(const QSize &at720);
// A font's pixel size given for 720 lines, times the viewer's text size.
int textPx(double at720);
// A configured font size, in points as seen on a 720-line screen of 96 dots
// an inch, as a pixel size on this screen.
int fontPx(int pointsAt720);
// Gives widget its font at a pixel size (from textPx() or fontPx()).
void setFontPx(QWidget *widget, int pixelSize);
// Width of the focus frame every focusable thing wears.
int focusFrame();
// The screen's borders in pixels: the configured ones scaled, never inside
// the title-safe area (5 % of each edge) that a TV may cut off.
QMargins screenBorders();

} // namespace UiMetrics
