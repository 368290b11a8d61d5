/*
 * Runs a nested event loop that ends at the timer or at the owner's destruction; the QPointer
 * reports which.
 */
#include "localwait.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

bool waitLocally(QObject *owner, int milliseconds)
{
    QPointer<QObject> guard(owner);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return !guard.isNull();
}
