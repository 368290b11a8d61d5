// Linked into the client to time a returning viewer's whole wait: at the
// first paint (the account screen, its stored account preselected) it sends
// OK, and at the first paint of a tweet on the home page it prints
//   home-paint STALL_MS RSS_KB
// on standard output and ends the process at once. STALL_MS is the longest
// the main thread left its event loop between OK and that paint, measured by
// a lag probe: a 1 ms timer whose late firings are the stalls. With
// PROBE_STAY set, the client stays on the home page after the line,
// with the lag probe stopped (the idle benchmark).
#include "residentmemory.h"
#include "platform/remotekey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class LagProbe : public QObject
{
public:
    void start()
    {
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] { tick(); });
        mClock.start();
        mTimer.start(1);
    }
    double longestMs() const { return mLongestMs; }

private:
    void tick()
    {
        const double now = mClock.nsecsElapsed() / 1e6;
        mLongestMs = qMax(mLongestMs, now - mLastMs);
        mLastMs = now;
    }

    QTimer mTimer;
    QElapsedTimer mClock;
    double mLastMs = 0;
    double mLongestMs = 0;
};

class HomePaintProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !qobject_cast<QWidget *>(watched))
            return false;
        if (!mOkSent) {
            mOkSent = true;
            QTimer::singleShot(0, this, [this] { sendOk(); });
        } else if (mLag && !mDone && watched->inherits("TweetItem")) {
            mDone = true;
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

private:
    // The account screen may take its focus a turn after its first paint.
    void sendOk()
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused) {
            QTimer::singleShot(1, this, [this] { sendOk(); });
            return;
        }
        mLag = new LagProbe;
        mLag->start();
        QKeyEvent press(QEvent::KeyPress, RemoteKey::Ok, Qt::NoModifier);
        QApplication::sendEvent(focused, &press);
    }

    void finish()
    {
        std::printf("home-paint %.1f %ld\n", mLag->longestMs(), residentKb());
        std::fflush(stdout);
        if (qEnvironmentVariableIsEmpty("PROBE_STAY"))
            ::_exit(0);
        delete mLag;
        mLag = nullptr;
    }

    bool mOkSent = false;
    bool mDone = false;
    LagProbe *mLag = nullptr;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new HomePaintProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
