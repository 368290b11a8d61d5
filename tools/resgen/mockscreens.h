#pragma once

#include <QImage>
#include <QSize>

// Screens put together from real widgets and the client's style sheets over
// the compiled-in images, to judge the artwork where it is used.
namespace MockScreens {

QImage home(const QSize &screen);
QImage keyboard(const QSize &screen);
QImage profile(const QSize &screen);
QImage search(const QSize &screen);

} // namespace MockScreens
