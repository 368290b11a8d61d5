#pragma once

#include <QVariant>

// What the stand-in for the TV's platform libraries is told by the
// application before it uses them. On the TV these values belong to the
// platform itself; here they come from the client's configuration, handed
// down so that the platform layer reads no configuration of its own.
struct PlatformSettings
{
    // Sent by the "parent process" once its thread runs; invalid = not sent.
    QVariant timeZoneIndex;
    QVariant summerTime;
    // How often the carrier watcher looks at the network interfaces.
    int cablePollMs = 1000;
    // Whether stime() may really set the clock of this machine.
    bool setSystemClock = false;

    static PlatformSettings &current();
};
