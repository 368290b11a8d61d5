#pragma once

#include <ctime>

// Sets the system clock from the network time. Only when the configuration
// allows it: on a desktop or a test machine it just says what it would set.
class SystemClock
{
public:
    static int stime(const time_t *seconds);
    static time_t lastRequestedTime();

private:
    static time_t mLastRequested;
};
