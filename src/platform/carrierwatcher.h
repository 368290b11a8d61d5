#pragma once

#include "networknotify.h"

#include <QThread>

// Watches the carrier state of the machine's non-loopback interfaces and
// reports when the cable as a whole goes out (no interface has a carrier)
// or comes back. The kernel's link messages wake it; only where they cannot
// be had does it look every interval. It never wakes otherwise, so an idle
// client costs nothing here.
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
    static int openLinkMessages();
    // Waits for a link message, the interval (without link messages) or
    // the stop; false on the stop.
    bool waitForChange(int linkSocket);
    void reportChange(bool *pluggedIn);

    NetworkNotifyCallback mCallback;
    int mIntervalMs;
    int mStopEvent;
};
