/*
 * Records each requested network time and either sets the real-time clock or keeps the difference
 * from it in mOffset, which currentSecsSinceEpoch adds to the system time.
 */
#include "systemclock.h"

#include "platformsettings.h"

#include <QDateTime>
#include <QDebug>

time_t SystemClock::mLastRequested = 0;
qint64 SystemClock::mOffset = 0;

int SystemClock::stime(const time_t *seconds)
{
    mLastRequested = *seconds;
    // Measured before any change to the clock: a request for 6000 with the clock at 5000 gives
    // 1000.
    const qint64 offset = qint64(*seconds) - QDateTime::currentSecsSinceEpoch();
    int result = 0;
    if (!PlatformSettings::current().setSystemClock) {
        qDebug() << "SystemClock: Platform/SetSystemClock is off, the clock would be set to"
                 << QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC).toString(Qt::ISODate);
    } else {
        const timespec now = {*seconds, 0};
        result = clock_settime(CLOCK_REALTIME, &now);
    }
    const bool clockSet = PlatformSettings::current().setSystemClock && result == 0;
    // A clock that was set needs no correction, so the offset returns to 0. A failed clock_settime
    // keeps the offset, just as a disallowed one does.
    mOffset = clockSet ? 0 : offset;
    if (!clockSet)
        qDebug() << "SystemClock: the clock stays" << offset << "s off the network time, which stamps requests";
    return result;
}

time_t SystemClock::lastRequestedTime()
{
    return mLastRequested;
}

qint64 SystemClock::currentSecsSinceEpoch()
{
    return QDateTime::currentSecsSinceEpoch() + mOffset;
}

void SystemClock::forgetNetworkTime()
{
    mLastRequested = 0;
    mOffset = 0;
}
