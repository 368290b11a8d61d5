// Figures of the request broker against the local service over HTTPS on
// 127.0.0.1. Not a test: run it by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/data/bench_broker 20
#include "data/datahunter.h"
#include "data/tweetsmanager.h"
#include "data/usersmanager.h"
#include "support/servicefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The one user whose timeline every round of both loops asks for.
const QString UserId = QStringLiteral("783214");

// Set only by answered(), the manager's callback; each manager round resets it to false before its
// request and timeUntil polls it, so one flag serves all of them.
bool Answered = false;

void answered(PackageProperty &, ErrorCode)
{
    Answered = true;
}

// Sorts a copy and takes the element at size/2, the upper middle for even counts: of 10, 20, 30,
// 40 it returns 30. Callers always pass at least one value, since rounds is at least 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Milliseconds from start() until done() holds, spinning the event loop.
double timeUntil(const std::function<void()> &start, const std::function<bool()> &done)
{
    // The clock starts before start(), so the request's own setup is counted; the 5 ms bound on
    // each wait makes the loop re-check done() even when no event arrives.
    QElapsedTimer clock;
    clock.start();
    start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

void report(const char *what, const std::vector<double> &times)
{
    std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms, %zu rounds\n", what, median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
                times.size());
}

// The manager alone (request to its callback) and through the broker
// (capture to requestFinished), in turn, round by round.
void reportRoundTrip(int rounds)
{
    DataHunter hunter;
    bool finished = false;
    // Shared by every broker round: the lambda only sets the flag, which the round clears before
    // its capture and timeUntil watches.
    QObject::connect(&hunter, &DataHunter::requestFinished, [&finished](const QString &, bool ok) {
        finished = true;
        if (!ok)
            std::fprintf(stderr, "a request failed\n");
    });
    std::vector<double> manager;
    std::vector<double> broker;
    std::vector<double> extra;
    // Each round clears the caches before each of its two requests, so both go to the service;
    // extra keeps the per-round difference, whose median need not equal the difference of the two
    // medians.
    for (int round = 0; round < rounds; ++round) {
        TweetsManager::clearCaches();
        Answered = false;
        manager.push_back(timeUntil([] { TweetsManager::downloadUserTimeline(UserId, answered); },
                                    [] { return Answered; }));
        TweetsManager::clearCaches();
        finished = false;
        broker.push_back(timeUntil([&hunter] { hunter.captureUserTweets(UserId); }, [&finished] { return finished; }));
        extra.push_back(broker.back() - manager.back());
    }
    report("manager only, user timeline (download to callback)", manager);
    report("broker, user timeline (capture to requestFinished)", broker);
    std::printf("broker round trip %.1f ms | manager alone %.1f ms | ratio %.2fx, broker's own share %.1f ms "
                "(target <= answer + 5 ms), %d paired rounds\n",
                median(broker), median(manager), median(broker) / median(manager), median(extra), rounds);

    // No cache clearing here: these captures follow the last broker round above, and each is timed
    // for the call alone, in microseconds (nanoseconds / 1e3), without waiting for
    // requestFinished.
    std::vector<double> cached;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        hunter.captureUserTweets(UserId);
        cached.push_back(clock.nsecsElapsed() / 1e3);
    }
    std::printf("broker, cached user timeline (capture answers at once): median %.1f us\n", median(cached));
}

// The figures, not the client's diagnostics, are the output.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    // Installed before the application object, so messages from its construction pass through the
    // filter too.
    qInstallMessageHandler(quietDebug);
    QCoreApplication app(argc, argv);
    // A non-numeric argument makes toInt() return 0, which qMax raises to 1 round.
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 20;
    ServiceFixture fixture;
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "the local service did not start\n");
        return 1;
    }
    fixture.signInDemo();
    fixture.config().set(QStringLiteral("Max/PageCacheSeconds"), 60);
    reportRoundTrip(rounds);
    TweetsManager::clearCaches();
    return 0;
}
