/*
 * Runs the parent-process channel thread. run starts watching termination signals, emits the time
 * zone and summer-time settings, marks itself ready and enters its event loop. Signal handlers
 * only write a byte into a socket pair; a notifier in the thread reads it and emits signalExit, so
 * the exit is handled by Qt signals outside the handler. Readiness is shared through a mutex and
 * condition variable so other threads can block on it.
 */
#include "ipcthread.h"

#include "platformsettings.h"

#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netcommon {

namespace {

int SignalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    // Only write() is called, as it is async-signal-safe. On a full non-blocking socket the byte
    // is lost, but a byte already waiting still wakes the reader.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

} // namespace

// The hang-up of the parent's terminal ends us as its SIGTERM does.
void IpcThread::installSignalHandlers()
{
    // Installs once; later calls, including the constructor's, keep the first channel and
    // handlers.
    if (SignalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0) {
        qWarning() << "IpcThread: no signal channel, SIGTERM ends the process abruptly";
        return;
    }
    for (int fd : SignalPipe)
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupts in other code, instead of
    // letting them fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

IpcThread *IpcThread::mInstance = nullptr;

IpcThread *IpcThread::getInstance()
{
    if (!mInstance)
        mInstance = new IpcThread;
    return mInstance;
}

IpcThread::IpcThread()
{
    installSignalHandlers();
}

IpcThread::~IpcThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
    mInstance = nullptr;
}

bool IpcThread::ipcReady() const
{
    const std::lock_guard<std::mutex> lock(mReadyMutex);
    return mIpcReady;
}

bool IpcThread::waitForReady(int ms) const
{
    std::unique_lock<std::mutex> lock(mReadyMutex);
    // The predicate guards against spurious wake-ups and returns at once when the thread is
    // already ready.
    return mReadyChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mIpcReady; });
}

void IpcThread::setReady()
{
    {
        const std::lock_guard<std::mutex> lock(mReadyMutex);
        mIpcReady = true;
    }
    // Notifying after the lock is released spares woken waiters from blocking on it again.
    mReadyChanged.notify_all();
}

void IpcThread::responseParent(int code)
{
    qDebug() << "IpcThread::responseParent" << code;
    // Our answer to the exit signal is the last message on the channel.
    if (code == 2)
        quit();
}

void IpcThread::run()
{
    watchTerminationSignals();
    sendParentSettings();
    // Ready is set only after the settings are emitted and the signal notifier exists.
    setReady();
    exec();
}

void IpcThread::watchTerminationSignals()
{
    if (SignalPipe[1] < 0)
        return;
    // Made inside run, so the notifier belongs to this thread and fires in its event loop; it is
    // deleted once the thread finishes.
    auto *notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read);
    connect(this, &QThread::finished, notifier, &QObject::deleteLater);
    connect(notifier, &QSocketNotifier::activated, notifier, [this] {
        char byte = 0;
        // Reads until empty, so signals that arrived together give a single signalExit.
        while (::read(SignalPipe[1], &byte, 1) > 0) {
        }
        qDebug() << "IpcThread: termination signal, the parent asks us to exit";
        emit signalExit(true, false);
    });
}

void IpcThread::sendParentSettings()
{
    const QVariant zone = PlatformSettings::current().timeZoneIndex;
    // An invalid QVariant means the setting was never given, and then no signal is sent for it.
    if (zone.isValid())
        emit signalSetTimezone(zone.toInt());
    const QVariant summer = PlatformSettings::current().summerTime;
    if (summer.isValid())
        emit signalSetDst(summer.toInt());
}

} // namespace netcommon
