// The baseline of the start-up figures: a bare Qt Widgets window holding a
// QWebView, shown at the client's size.
#include <QApplication>
#include <QWebView>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWebView view;
    view.resize(1280, 720);
    view.show();
    return QApplication::exec();
}
