// The baselines of the start-up figures: a bare Qt Widgets window at the
// client's size, holding a QWebView when built with BARE_WEBKIT.
#include <QApplication>
#ifdef BARE_WEBKIT
#include <QWebView>
using Window = QWebView;
#else
#include <QWidget>
using Window = QWidget;
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Window window;
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
