#include "platform/carrierwatcher.h"
#include "support/emulation.h"

#include <QtTest>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// The cable watcher on a pair of virtual interfaces in a network namespace
// of the test's own: plugging and pulling the peer is reported at once,
// although the watcher would look by itself only once a minute.
class tst_CarrierWatcher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cableChangesWakeTheWatcher();

private:
    static void record(char *interfaceName, _NETWORK_EVENT_T event);
    static bool ip(const QStringList &arguments);
    static int eventCount();

    static QMutex sLock;
    static QStringList sEvents;
};

QMutex tst_CarrierWatcher::sLock;
QStringList tst_CarrierWatcher::sEvents;

void tst_CarrierWatcher::record(char *interfaceName, _NETWORK_EVENT_T event)
{
    QMutexLocker locker(&sLock);
    sEvents << QString::fromLatin1(interfaceName) + (event == NETWORK_EVENT_PLUG_IN ? " in" : " out");
}

int tst_CarrierWatcher::eventCount()
{
    QMutexLocker locker(&sLock);
    return sEvents.size();
}

bool tst_CarrierWatcher::ip(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Needs root (CI and the developers' machines run as root): a network and
// mount namespace, sysfs mounted anew so that it shows the namespace's links.
void tst_CarrierWatcher::initTestCase()
{
    if (UnderEmulation)
        QSKIP("under user-mode emulation no child process can be started");
    if (geteuid() != 0 || unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        QSKIP("no network namespace of our own can be had here");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount("sysfs", "/sys", "sysfs", 0, nullptr) != 0)
        QSKIP("sysfs cannot be mounted for the namespace");
    if (!ip({"link", "add", "v0", "type", "veth", "peer", "name", "v1"}) || !ip({"link", "set", "v0", "up"}))
        QSKIP("no virtual interfaces can be made here");
}

void tst_CarrierWatcher::cableChangesWakeTheWatcher()
{
    const int oneMinute = 60000;
    CarrierWatcher watcher(&tst_CarrierWatcher::record, oneMinute);
    watcher.start();
    // Give the watcher its first look, with the cable out.
    QTest::qWait(200);
    QVERIFY(ip({"link", "set", "v1", "up"}));
    QTRY_COMPARE_WITH_TIMEOUT(eventCount(), 1, 10000);
    QVERIFY(ip({"link", "set", "v1", "down"}));
    QTRY_COMPARE_WITH_TIMEOUT(eventCount(), 2, 10000);
    QMutexLocker locker(&sLock);
    QCOMPARE(sEvents, QStringList({"v0 in", "v1 out"}));
}

QTEST_GUILESS_MAIN(tst_CarrierWatcher)
#include "tst_carrierwatcher.moc"
