#pragma once

#include <QtGlobal>
#include <atomic>

// The service's own clock: the machine's, moved by an offset that a test
// sets (a service whose clock is off, or a TV whose clock is). The signature
// check and the time server both read it; it may be set from any thread.
class ServiceClock
{
public:
    void setOffsetSeconds(qint64 seconds);
    qint64 offsetSeconds() const;
    qint64 nowMs() const;
    qint64 nowSeconds() const;

private:
    std::atomic<qint64> mOffsetSeconds{0};
};
