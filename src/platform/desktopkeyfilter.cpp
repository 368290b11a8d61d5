/*
 * Maps PC keys to remote-control codes. As an event filter, it replaces each mapped press or
 * release with an event carrying the remote code, sent to the same object.
 */
#include "desktopkeyfilter.h"

#include "remotekey.h"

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
        return RemoteKey::Ok;
    case Qt::Key_Escape:
        return RemoteKey::Return;
    case Qt::Key_F1:
        return RemoteKey::Red;
    case Qt::Key_F2:
        return RemoteKey::Green;
    case Qt::Key_F3:
        return RemoteKey::Yellow;
    case Qt::Key_F4:
        return RemoteKey::Blue;
    case Qt::Key_F5:
        return RemoteKey::Finish;
    default:
        // 0 means unmapped; the filter then lets the PC key through unchanged.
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
    // Modifiers and text are dropped, and the auto-repeat flag is kept so a held key still
    // repeats.
    QKeyEvent remote(event->type(), key, Qt::NoModifier, QString(), keyEvent->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &remote);
    // True swallows the original PC key, so the receiver sees only the remote code.
    return true;
}
