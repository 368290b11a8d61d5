// Linked into a program to time its start: at the first paint of its first
// window it prints "first-paint RSS_KB" on standard output and ends the
// process at once, unless PROBE_STAY is set (the idle benchmark's
// baseline). The program's own code is left as it is.
#include "residentmemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class FirstPaintProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !mSeen && qobject_cast<QWidget *>(watched)) {
            mSeen = true;
            // Once this frame is painted and flushed, the window is shown.
            QTimer::singleShot(0, [] {
                std::printf("first-paint %ld\n", residentKb());
                std::fflush(stdout);
                if (qEnvironmentVariableIsEmpty("PROBE_STAY"))
                    ::_exit(0);
            });
        }
        return false;
    }

private:
    bool mSeen = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
