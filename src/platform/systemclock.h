#pragma once

#include <QtGlobal>
#include <ctime>

// Sets the system clock from the network time. Only when the configuration
// allows it: on a desktop or a test machine it just says what it would set.
// While the clock is not set to it (not allowed, or refused), the network
// time's offset from the clock is kept, so that what the service checks
// against its own clock (the OAuth time stamp) can still be right.
class SystemClock
{
public:
    static int stime(const time_t *seconds);
    static time_t lastRequestedTime();
    // Seconds since 1970 by the system clock, moved by the network time's
    // offset while the clock could not be set to it.
    static qint64 currentSecsSinceEpoch();
    // Meant for tests: back to no network time known.
    static void forgetNetworkTime();

private:
    static time_t mLastRequested;
    static qint64 mOffset;
};
