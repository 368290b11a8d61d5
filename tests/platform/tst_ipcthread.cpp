#include "platform/ipcthread.h"

#include <QtTest>

// The start-up poll waits on the thread's readiness instead of sleeping.
class tst_IpcThread : public QObject
{
    Q_OBJECT
private slots:
    void notReadyBeforeItRuns();
    void readinessWakesTheWaiter();
};

void tst_IpcThread::notReadyBeforeItRuns()
{
    netcommon::IpcThread *ipc = netcommon::IpcThread::getInstance();
    QVERIFY(!ipc->ipcReady());
    QVERIFY(!ipc->waitForReady(0));
}

// The bound is only a safety net: the wait ends on the thread's own word.
void tst_IpcThread::readinessWakesTheWaiter()
{
    netcommon::IpcThread *ipc = netcommon::IpcThread::getInstance();
    ipc->start();
    QVERIFY(ipc->waitForReady(60000));
    QVERIFY(ipc->ipcReady());
    ipc->responseParent(2);
    QVERIFY(ipc->wait(60000));
    delete ipc;
}

QTEST_GUILESS_MAIN(tst_IpcThread)
#include "tst_ipcthread.moc"
