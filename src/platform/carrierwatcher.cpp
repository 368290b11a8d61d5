/*
 * Runs a thread that reports when the cable as a whole is plugged in or pulled out. run takes the
 * starting state, then loops. waitForChange sleeps until a netlink link message, the poll interval
 * (only when no netlink socket could be opened) or the stop eventfd wakes it. After each wake,
 * reportChange rescans the sysfs carrier files and calls the callback only when the overall state
 * flips. The destructor writes to the eventfd to end the wait, then joins the thread.
 */
#include "carrierwatcher.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char NetClassPath[] = "/sys/class/net";
const int MinimumIntervalMs = 50;
} // namespace

CarrierWatcher::CarrierWatcher(NetworkNotifyCallback callback, int intervalMs)
    : mCallback(callback)
    , mIntervalMs(qMax(intervalMs, MinimumIntervalMs))
    , mStopEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

CarrierWatcher::~CarrierWatcher()
{
    const quint64 one = 1;
    // When there is no eventfd, or the write fails, the stop falls back to the interruption flag.
    if (mStopEvent < 0 || write(mStopEvent, &one, sizeof one) != sizeof one)
        requestInterruption();
    wait();
    if (mStopEvent >= 0)
        close(mStopEvent);
}

QString CarrierWatcher::connectedInterface(QString *anyInterface)
{
    const QDir netClass(QString::fromLatin1(NetClassPath));
    const QStringList names = netClass.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names) {
        if (name == QLatin1String("lo"))
            continue;
        *anyInterface = name;
        QFile carrier(netClass.filePath(name + QLatin1String("/carrier")));
        // A carrier file that cannot be opened or does not read "1" counts as no carrier.
        if (carrier.open(QIODevice::ReadOnly) && carrier.readAll().trimmed() == "1")
            return name;
    }
    return QString();
}

// A socket on which the kernel announces every change of a link, or -1.
int CarrierWatcher::openLinkMessages()
{
    const int linkSocket = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (linkSocket < 0)
        return -1;
    sockaddr_nl address = {};
    address.nl_family = AF_NETLINK;
    // RTMGRP_LINK subscribes to the kernel's link messages only.
    address.nl_groups = RTMGRP_LINK;
    if (bind(linkSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return linkSocket;
    close(linkSocket);
    return -1;
}

bool CarrierWatcher::waitForChange(int linkSocket)
{
    if (mStopEvent < 0) {
        // Without a stop event the interruption flag is the only way out.
        msleep(MinimumIntervalMs);
        return !isInterruptionRequested();
    }
    pollfd watched[2] = {{mStopEvent, POLLIN, 0}, {linkSocket, POLLIN, 0}};
    const int count = linkSocket < 0 ? 1 : 2;
    // With netlink the wait has no timeout; without it the interval is the timeout, so the sysfs
    // scan runs every mIntervalMs.
    poll(watched, count, linkSocket < 0 ? mIntervalMs : -1);
    // The stop is checked first, so a stop that arrives together with link messages still ends the
    // loop.
    if (watched[0].revents)
        return false;
    char messages[4096];
    if (linkSocket >= 0)
        while (recv(linkSocket, messages, sizeof messages, 0) > 0) {
        }
    return !isInterruptionRequested();
}

void CarrierWatcher::reportChange(bool *pluggedIn)
{
    QString lastSeen;
    const QString connected = connectedInterface(&lastSeen);
    // With no non-loopback interface at all, the state is "plugged in", so such a machine never
    // reports a plug-out. With eth0 without a carrier and wlan0 with one, connected is wlan0 and
    // the state is plugged in.
    const bool nowPluggedIn = !connected.isEmpty() || lastSeen.isEmpty();
    if (nowPluggedIn == *pluggedIn)
        return;
    *pluggedIn = nowPluggedIn;
    // A plug-in names the interface that has a carrier; a plug-out names the last interface seen.
    QByteArray name = (nowPluggedIn ? connected : lastSeen).toLocal8Bit();
    mCallback(name.data(), nowPluggedIn ? NETWORK_EVENT_PLUG_IN : NETWORK_EVENT_PLUG_OUT);
}

void CarrierWatcher::run()
{
    const int linkSocket = openLinkMessages();
    if (linkSocket < 0)
        qDebug() << "CarrierWatcher: no link messages, looking at the cable every" << mIntervalMs << "ms";
    QString anyInterface;
    // The starting state is taken without a callback; only later flips are reported.
    bool pluggedIn = !connectedInterface(&anyInterface).isEmpty() || anyInterface.isEmpty();
    while (waitForChange(linkSocket))
        reportChange(&pluggedIn);
    if (linkSocket >= 0)
        close(linkSocket);
}
