#pragma once

#include "networknotify.h"

#include <QThread>

// Polls the carrier state of the machine's non-loopback interfaces and
// reports when the cable as a whole goes out (no interface has a carrier)
// or comes back.
class CarrierWatcher : public QThread
{
    Q_OBJECT
public:
    CarrierWatcher(NetworkNotifyCallback callback, int intervalMs);
    ~CarrierWatcher() override;

protected:
    void run() override;

private:
    // Name of an interface with a carrier, or empty when there is none.
    static QString connectedInterface(QString *anyInterface);
    void sleepInterruptibly();

    NetworkNotifyCallback mCallback;
    int mIntervalMs;
};
