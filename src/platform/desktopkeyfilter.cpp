#include "desktopkeyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

DesktopKeyFilter::DesktopKeyFilter(QObject *parent)
    : QObject(parent)
{
}

int DesktopKeyFilter::remoteKey(int pcKey)
{
    switch (pcKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Qt::Key_Select;
    case Qt::Key_Escape:
        return Qt::Key_Back;
    case Qt::Key_F1:
        return Qt::Key_Calculator;
    case Qt::Key_F2:
        return Qt::Key_AddFavorite;
    case Qt::Key_F3:
        return Qt::Key_Zoom;
    case Qt::Key_F4:
        return Qt::Key_News;
    case Qt::Key_F5:
        return Qt::Key_OpenUrl;
    default:
        return 0;
    }
}

bool DesktopKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = remoteKey(keyEvent->key());
    if (key == 0)
        return false;
    QKeyEvent remote(event->type(), key, Qt::NoModifier, QString(), keyEvent->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &remote);
    return true;
}
