#include "carrierwatcher.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {
const char NetClassPath[] = "/sys/class/net";
const int SleepStepMs = 50;
} // namespace

CarrierWatcher::CarrierWatcher(NetworkNotifyCallback callback, int intervalMs)
    : mCallback(callback)
    , mIntervalMs(qMax(intervalMs, SleepStepMs))
{
}

CarrierWatcher::~CarrierWatcher()
{
    requestInterruption();
    wait();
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
        if (carrier.open(QIODevice::ReadOnly) && carrier.readAll().trimmed() == "1")
            return name;
    }
    return QString();
}

void CarrierWatcher::sleepInterruptibly()
{
    for (int slept = 0; slept < mIntervalMs && !isInterruptionRequested(); slept += SleepStepMs)
        msleep(SleepStepMs);
}

void CarrierWatcher::run()
{
    QString anyInterface;
    bool pluggedIn = !connectedInterface(&anyInterface).isEmpty() || anyInterface.isEmpty();
    while (!isInterruptionRequested()) {
        sleepInterruptibly();
        QString lastSeen;
        const QString connected = connectedInterface(&lastSeen);
        const bool nowPluggedIn = !connected.isEmpty() || lastSeen.isEmpty();
        if (nowPluggedIn == pluggedIn)
            continue;
        pluggedIn = nowPluggedIn;
        QByteArray name = (pluggedIn ? connected : lastSeen).toLocal8Bit();
        mCallback(name.data(), pluggedIn ? NETWORK_EVENT_PLUG_IN : NETWORK_EVENT_PLUG_OUT);
    }
}
