/*
 * Reports the machine time shifted by a stored offset in seconds, either in milliseconds or
 * truncated to whole seconds.
 */
#include "serviceclock.h"

#include <QDateTime>

void ServiceClock::setOffsetSeconds(qint64 seconds)
{
    mOffsetSeconds = seconds;
}

qint64 ServiceClock::offsetSeconds() const
{
    return mOffsetSeconds;
}

qint64 ServiceClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + mOffsetSeconds * 1000;
}

qint64 ServiceClock::nowSeconds() const
{
    return nowMs() / 1000;
}
