#pragma once

#include <QThread>

#include <condition_variable>
#include <mutex>

namespace netcommon {

// The channel to the parent process. The parent sends the time zone and the
// summer-time value after start and answers an exit request with
// signalExit(); SIGTERM, SIGINT and SIGHUP are taken as the parent asking us
// to end.
class IpcThread : public QThread
{
    Q_OBJECT
public:
    static IpcThread *getInstance();
    // Catches the termination signals from here on; one that arrives before
    // the thread runs is answered once it does.
    static void installSignalHandlers();
    ~IpcThread() override;

    bool ipcReady() const;
    // Blocks until the thread runs or ms have passed; returns ipcReady().
    // The start-up poll waits on this instead of sleeping its whole step.
    bool waitForReady(int ms) const;

signals:
    void signalExit(bool isFromParent, bool isSystemError);
    void signalSetTimezone(int index);
    void signalSetDst(int value);

public slots:
    void responseParent(int code);

protected:
    void run() override;

private:
    IpcThread();
    void sendParentSettings();
    void watchTerminationSignals();

    void setReady();

    mutable std::mutex mReadyMutex;
    mutable std::condition_variable mReadyChanged;
    bool mIpcReady = false;
    static IpcThread *mInstance;
};

} // namespace netcommon
