#include "systemclock.h"

#include "platformsettings.h"

#include <QDateTime>
#include <QDebug>

time_t SystemClock::mLastRequested = 0;

int SystemClock::stime(const time_t *seconds)
{
    mLastRequested = *seconds;
    if (!PlatformSettings::current().setSystemClock) {
        qDebug() << "SystemClock: Platform/SetSystemClock is off, the clock would be set to"
                 << QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC).toString(Qt::ISODate);
        return 0;
    }
    const timespec now = {*seconds, 0};
    return clock_settime(CLOCK_REALTIME, &now);
}

time_t SystemClock::lastRequestedTime()
{
    return mLastRequested;
}
