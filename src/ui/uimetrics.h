#pragma once

// Every size of the look is given as it stands on a 720-line screen and
// scaled to the screen's height, so a 1080-line screen shows the same layout
// one and a half times larger. Texts also follow the viewer's text size.
namespace UiMetrics {

// The screen's height over 720 (1.0 while no screen size is known).
double scale();
// A length (line, margin, item height, icon) given for 720 lines.
int px(double at720);
// A font's pixel size given for 720 lines, times the viewer's text size.
int textPx(double at720);
// Width of the focus frame every focusable thing wears.
int focusFrame();

} // namespace UiMetrics
