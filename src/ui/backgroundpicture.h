#pragma once

#include <QPixmap>
#include <QSize>

class QWidget;

// The TV background picture at the size it is shown. It is decoded once, at
// that size (pictures made for 1280x720 and 1920x1080 need no scaling), and
// kept as one pixmap that every full screen of that size shares. The decoding may start early on a worker
// thread (prepare, once the application object exists), so that it runs
// beside the building of the first screen. GUI thread only, apart from the
// worker it starts.
class BackgroundPicture
{
public:
    static void prepare(const QSize &size);
    static QPixmap at(const QSize &size);
    // The screen's window brush becomes the picture at size.
    static void paint(QWidget *screen, const QSize &size);
};
