/*
 * Tests LoadRunner's polling against the fake service from ServiceFixture. Before each test, init
 * empties the TweetsManager caches, resets the service and caches fresh first pages of the home
 * timeline and of a search, so a poll can count how many newer tweets the service now holds. Tests
 * shape timing by adding a delay fault to one path prefix. They watch newDataArrived through spies
 * or lambdas and count requests per path from the service's request log.
 */
#include "core/errorcode.h"
#include "data/loadrunner.h"
#include "data/packagetype.h"
#include "data/tweetsmanager.h"
#include "net/murmeloapi.h"
#include "support/servicefixture.h"

#include <QtTest>

namespace {

const QString HomePath = QStringLiteral("/1.1/statuses/home_timeline.json");
const QString SearchPath = QStringLiteral("/1.1/search/tweets.json");
const QString SearchText = QStringLiteral("tv");

// Reset by cacheFirstPages before its two requests; only SUCCESS results raise it, and both
// callbacks share it.
int Downloads = 0;

void downloaded(PackageProperty &, ErrorCode result)
{
    if (result == SUCCESS)
        ++Downloads;
}

} // namespace

class tst_LoadRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void countEmittedWithinHalfSecondOfAnswer();
    void startPollsEveryIntervalUntilStopped();
    void stopDropsAnswerOnItsWay();
    void homeAndSearchPollersKeepTheirOwnAnswers();

private:
    void cacheFirstPages();
    void postTweets(int count);
    void setDelay(const QString &path, int ms);
    int requests(const QString &path);

    ServiceFixture mService;
};

void tst_LoadRunner::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_LoadRunner::init()
{
    // Order matters: caches are cleared and the service reset before cacheFirstPages runs, so the
    // cached first pages come from the reset service.
    TweetsManager::clearCaches();
    mService.service().reset();
    mService.config().set("Max/PageCacheSeconds", 60);
    cacheFirstPages();
}

void tst_LoadRunner::cleanupTestCase()
{
    TweetsManager::clearCaches();
}

void tst_LoadRunner::cacheFirstPages()
{
    Downloads = 0;
    QCOMPARE(TweetsManager::downloadHomeTimeline(downloaded), int(SUCCESS));
    QCOMPARE(TweetsManager::searchTweets(SearchText, downloaded), int(SUCCESS));
    // Both downloads answer asynchronously, so QTRY_COMPARE runs the event loop until each
    // callback has counted its success; a failed download leaves this at 1 and fails init.
    QTRY_COMPARE(Downloads, 2);
}

void tst_LoadRunner::postTweets(int count)
{
    for (int i = 0; i < count; ++i)
        QCOMPARE(Api::postTweet(QStringLiteral("new tweet %1").arg(i), nullptr), int(SUCCESS));
}

void tst_LoadRunner::setDelay(const QString &path, int ms)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = ServiceFault::Kind::Delay;
    fault.delayMs = ms;
    mService.service().setFault(fault);
}

int tst_LoadRunner::requests(const QString &path)
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    // Counts only entries whose path equals the given one exactly, so requests to other endpoints
    // do not add to it.
    return int(std::count_if(log.begin(), log.end(), [&](const RequestLogEntry &e) { return e.path == path; }));
}

// The answer comes 700 ms after the poll, between two checks; the count
// follows at the next check, 300 ms later.
void tst_LoadRunner::countEmittedWithinHalfSecondOfAnswer()
{
    postTweets(3);
    setDelay(HomePath, 700);
    LoadRunner runner;
    QElapsedTimer clock;
    qint64 answeredAt = -1;
    qint64 emittedAt = -1;
    QTimer probe;
    // The 1 ms probe records the first moment mCallbackResponded contains HOME_TIMELINE, which is
    // when the delayed answer reached the runner; the emit time is measured against it.
    connect(&probe, &QTimer::timeout, this, [&] {
        if (answeredAt < 0 && LoadRunner::mCallbackResponded.contains(HOME_TIMELINE))
            answeredAt = clock.elapsed();
    });
    connect(&runner, &LoadRunner::newDataArrived, this, [&] { emittedAt = clock.elapsed(); });
    QSignalSpy arrived(&runner, &LoadRunner::newDataArrived);

    clock.start();
    probe.start(1);
    runner.loadNewTweets();
    QTRY_COMPARE(arrived.size(), 1);
    // Three tweets were posted after init cached the first page, so the signal's first argument
    // must be 3.
    QCOMPARE(arrived.first().first().toInt(), 3);
    QVERIFY(answeredAt >= 0);
    QVERIFY2(emittedAt - answeredAt <= 500, qPrintable(QStringLiteral("%1 ms").arg(emittedAt - answeredAt)));
    // Waiting another 600 ms, past the next check, shows the count is emitted only once per
    // answer.
    QTest::qWait(600);
    QCOMPARE(arrived.size(), 1);
}

void tst_LoadRunner::startPollsEveryIntervalUntilStopped()
{
    LoadRunner runner;
    // stop() before start() returns false, so its result tells whether polling was running.
    QVERIFY(!runner.stop());
    runner.mInterval = 700; // above the 500 ms answer check
    QSignalSpy arrived(&runner, &LoadRunner::newDataArrived);
    const int before = requests(HomePath);
    QVERIFY(runner.start());
    QTRY_VERIFY(arrived.size() >= 2);
    // No tweets were posted in this test, so the first poll reports 0 new tweets.
    QCOMPARE(arrived.first().first().toInt(), 0);
    QVERIFY(runner.stop());
    const int sent = requests(HomePath);
    // At least two polls reached the service before stop, one for each emitted count.
    QVERIFY(sent >= before + 2);
    QTest::qWait(1500);
    // A request already on its way when stop() returned may still arrive
    // (on a slow machine it often does); no new one may start.
    QVERIFY(requests(HomePath) <= sent + 1);
}

void tst_LoadRunner::stopDropsAnswerOnItsWay()
{
    postTweets(1);
    setDelay(HomePath, 300);
    LoadRunner runner;
    QSignalSpy arrived(&runner, &LoadRunner::newDataArrived);
    QVERIFY(runner.start());
    runner.loadNewTweets();
    QVERIFY(runner.stop());
    // Waiting until mCallbackResponded holds HOME_TIMELINE shows the answer did reach the runner,
    // so an empty spy means the answer was dropped and not that it was never sent.
    QTRY_VERIFY(LoadRunner::mCallbackResponded.contains(HOME_TIMELINE)); // its answer came
    // 1100 ms spans more than two 500 ms answer checks after the answer came.
    QTest::qWait(1100);
    QVERIFY(arrived.isEmpty());
}

// The home check is slow and the search check fast: each poller announces
// only its own answer, whatever order they come in.
void tst_LoadRunner::homeAndSearchPollersKeepTheirOwnAnswers()
{
    postTweets(2);
    setDelay(HomePath, 1200);
    LoadRunner home;
    LoadRunner search;
    // The second runner polls the search that init cached under the same SearchText; the test
    // expects it to report 0 new tweets.
    search.setType(SEARCHED_TWEETS);
    search.setSearchText(SearchText);
    QStringList order;
    connect(&home, &LoadRunner::newDataArrived, this, [&order](int count) { order << QStringLiteral("home %1").arg(count); });
    connect(&search, &LoadRunner::newDataArrived, this,
            [&order](int count) { order << QStringLiteral("search %1").arg(count); });

    home.loadNewTweets();
    search.loadNewTweets();
    QTRY_COMPARE(order.size(), 2);
    // Search answers first because only the home path is delayed by 1200 ms; this order shows each
    // runner emits on its own answer and not on whichever answer arrives first.
    QCOMPARE(order, QStringList({QStringLiteral("search 0"), QStringLiteral("home 2")}));
    // The extra wait checks that neither runner emits a second time.
    QTest::qWait(600);
    QCOMPARE(order.size(), 2);
}

QTEST_MAIN(tst_LoadRunner)
#include "tst_loadrunner.moc"
