/*
 * Tests DataHunter, the broker screens use to request data. Most capture calls return true when
 * cached data answers at once, or false after queuing a request id. A queued request is reported
 * later through requestFinished(id, ok), and mass follows also report each profile through
 * dataReturned. A ServiceFixture runs a local service whose injected delays and error statuses let
 * each test decide the order answers arrive in. init clears the shared request queue, every
 * manager cache and the service's state before each test. The checks cover per-broker ownership of
 * a queue shared by all brokers, reports held until their own answer, reporting from the event
 * loop rather than inside the manager callback, and brokers deleted or cleared before their
 * answer. Several tests drive DataHunter's mTimer or inspect its static mRequestIdsHash directly.
 */
#include "core/errorcode.h"
#include "data/datahunter.h"
#include "data/friendsmanager.h"
#include "data/packageproperty.h"
#include "data/packagetype.h"
#include "data/messagesmanager.h"
#include "data/tweetsmanager.h"
#include "data/usersmanager.h"
#include "support/servicefixture.h"

#include <QtTest>

#include <memory>

namespace {

const QString DemoId = QStringLiteral("4816309");
// Both of these ids exceed 2^53 = 9007199254740992, beyond which a double cannot hold every
// integer. They are kept as strings throughout.
const QString GreteId = QStringLiteral("9007199254740999"); // followed by demo
const QString LenaId = QStringLiteral("9007199254740993"); // not followed by demo
const QString MarcId = QStringLiteral("783214");
const QString TomasId = QStringLiteral("31415926");

// Used as path prefixes that pick which service requests get an injected delay or error.
const QString HomePath = QStringLiteral("/1.1/statuses/home_timeline.json");
const QString UserTimelinePath = QStringLiteral("/1.1/statuses/user_timeline.json");
const QString UserShowPath = QStringLiteral("/1.1/users/show.json");
const QString FollowersPath = QStringLiteral("/1.1/followers/ids.json");

// Values are stored as int in data rows and turned back into Capture in
// capturesQueueThenServeFromCache.
enum Capture { HomeTweets, SearchTweets, UserTweets, UserInfo, Messages, Friendship };

using Finished = QPair<QString, bool>;

// Turns each recorded emission into an (id, ok) pair, from the first two arguments, so the whole
// spy compares with a single QList in one QCOMPARE.
QList<Finished> finishedOf(const QSignalSpy &spy)
{
    QList<Finished> list;
    for (const QList<QVariant> &arguments : spy)
        list << Finished(arguments.at(0).toString(), arguments.at(1).toBool());
    return list;
}

// Copies DataHunter's shared queue into a QStringList so it compares directly with the expected
// ids.
QStringList queued()
{
    return QStringList(DataHunter::requestQueue());
}

// A few ticks of the broker, enough for any recorded result to be reported.
void waitTicks(int ticks = 3)
{
    // The default of three ticks waits 3 * 300 + 50 = 950 ms.
    QTest::qWait(ticks * 300 + 50);
}

} // namespace

// The ServiceFixture member lives for the whole run, so the demo sign-in from initTestCase serves
// every test.
class tst_DataHunter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void capturesQueueThenServeFromCache_data();
    void capturesQueueThenServeFromCache();
    void twoScreensEachGetTheirOwnResult();
    void massFollowWithEmptyListQueuesNothing();
    void massFollowReportsEachProfileThenItsRequest_data();
    void massFollowReportsEachProfileThenItsRequest();
    void downloadingFollowersHeldUntilTheirResult_data();
    void downloadingFollowersHeldUntilTheirResult();
    void friendshipTestAnswers_data();
    void friendshipTestAnswers();
    void moreTweetsRefusedWithoutQueueing();
    void deletedBrokerNeverEmitsAndLeavesNothingQueued();
    void brokerDeletedByItsSlotStopsReporting();
    void clearedRequestsAreNeverReported();
    void newBrokerLeavesOtherBrokersRequests();
    void resultReportedWithoutWaitingForTheTick_data();
    void resultReportedWithoutWaitingForTheTick();
    void resultNeverReportedInsideTheCallback();

private:
    static void holdTheTick(DataHunter &hunter);
    void failFirstProfile(bool fail);
    bool capture(DataHunter &hunter, Capture what, const QString &id);
    void setDelay(const QString &path, int ms);

    ServiceFixture mService;
};

void tst_DataHunter::initTestCase()
{
    // Turns off debug output from every logging category, which keeps the test log readable.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_DataHunter::init()
{
    // Drops every queued request first, so no test starts with another test's request ids still
    // queued or owned.
    DataHunter::clearRequests();
    TweetsManager::clearCaches();
    UsersManager::clearCaches();
    FriendsManager::clearCaches();
    MessagesManager::clearCaches();
    // Removes any injected delay or error and empties the request log that some tests count.
    mService.service().reset();
    // Every test starts with 60 s page caching.
    mService.config().set("Max/PageCacheSeconds", 60);
}

void tst_DataHunter::cleanupTestCase()
{
    TweetsManager::clearCaches();
    UsersManager::clearCaches();
    FriendsManager::clearCaches();
    MessagesManager::clearCaches();
}

// Only the early tick can then report a result within the test's bounds.
void tst_DataHunter::holdTheTick(DataHunter &hunter)
{
    // An interval of one hour means the periodic tick never fires within a test. start() restarts
    // the timer with this interval.
    hunter.mTimer->setInterval(3600 * 1000);
    hunter.mTimer->start();
}

// With fail, the first profile asked for gets an error answer.
void tst_DataHunter::failFirstProfile(bool fail)
{
    // With fail false, nothing is injected, so data rows with and without failure share one test
    // body.
    if (!fail)
        return;
    ServiceFault fault;
    fault.pathPrefix = UserShowPath;
    fault.status = 500;
    // Only the first matching request gets status 500. Later profile requests succeed.
    fault.times = 1;
    mService.service().setFault(fault);
}

bool tst_DataHunter::capture(DataHunter &hunter, Capture what, const QString &id)
{
    switch (what) {
    case HomeTweets:
        return hunter.captureHomeTweets();
    case SearchTweets:
        return hunter.captureSearchTweets(QStringLiteral("tv"));
    case UserTweets:
        return hunter.captureUserTweets(id);
    case UserInfo:
        return hunter.captureUserInfo(id, true);
    case Messages:
        return hunter.captureMessages(id);
    case Friendship:
        return hunter.captureFriendship(id);
    }
    // Reached only for an int that is not a Capture value.
    return false;
}

void tst_DataHunter::setDelay(const QString &path, int ms)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = ServiceFault::Kind::Delay;
    fault.delayMs = ms;
    mService.service().setFault(fault);
}

void tst_DataHunter::capturesQueueThenServeFromCache_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("requestId");
    // Home and search use fixed ids from DataHunter, while user timeline and user info queue the
    // user's id. The messages row passes "messages" as the id and expects that same id to be
    // queued.
    QTest::addRow("home timeline") << int(HomeTweets) << DataHunter::HomeRequestId;
    QTest::addRow("search") << int(SearchTweets) << DataHunter::SearchRequestId;
    QTest::addRow("user timeline") << int(UserTweets) << MarcId;
    QTest::addRow("user info") << int(UserInfo) << LenaId;
    QTest::addRow("messages") << int(Messages) << QStringLiteral("messages");
}

void tst_DataHunter::capturesQueueThenServeFromCache()
{
    QFETCH(int, what);
    QFETCH(QString, requestId);
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);

    // The first call finds nothing cached, returns false and queues the id. QTRY_COMPARE then
    // polls until the one report arrives.
    QVERIFY(!capture(hunter, Capture(what), requestId));
    QCOMPARE(queued(), QStringList({requestId}));
    QTRY_COMPARE(finishedOf(finished), QList<Finished>{Finished(requestId, true)});
    QVERIFY(queued().isEmpty());

    // The request count is recorded so that the cached second call can be shown to send nothing.
    const int sent = mService.service().requestLog().size();
    QVERIFY(capture(hunter, Capture(what), requestId));
    QVERIFY(queued().isEmpty());
    // Waiting a few ticks shows that no late second report follows.
    waitTicks();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(mService.service().requestLog().size(), sent);
}

// The home screen's request is slow; the profile's arrives first. Each
// broker reports only its own request, and the home request stays queued
// (navigation refused) until its own answer came.
void tst_DataHunter::twoScreensEachGetTheirOwnResult()
{
    // The home answer is delayed 1500 ms, so the profile's answer arrives first.
    setDelay(HomePath, 1500);
    DataHunter home;
    DataHunter profile;
    QSignalSpy homeFinished(&home, &DataHunter::requestFinished);
    QSignalSpy profileFinished(&profile, &DataHunter::requestFinished);

    QVERIFY(!home.captureHomeTweets());
    QVERIFY(!profile.captureUserTweets(MarcId));
    // The queue keeps the order in which the captures were made.
    QCOMPARE(queued(), QStringList({DataHunter::HomeRequestId, MarcId}));

    QTRY_COMPARE(finishedOf(profileFinished), QList<Finished>{Finished(MarcId, true)});
    // Two more ticks, 650 ms, pass without the home broker being told anything while its request
    // stays queued.
    waitTicks(2);
    QVERIFY(homeFinished.isEmpty());
    QCOMPARE(queued(), QStringList({DataHunter::HomeRequestId}));

    QTRY_COMPARE(finishedOf(homeFinished), QList<Finished>{Finished(DataHunter::HomeRequestId, true)});
    QVERIFY(queued().isEmpty());
    QCOMPARE(profileFinished.size(), 1);
    QList<Tweet *> list;
    // The home timeline is now cached, so it is served at once.
    QCOMPARE(TweetsManager::getHomeTimeline(list, 0), int(SUCCESS));
    QVERIFY(!list.isEmpty());
}

void tst_DataHunter::massFollowWithEmptyListQueuesNothing()
{
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QSignalSpy returned(&hunter, &DataHunter::dataReturned);
    // An empty list returns true at once. Nothing is queued, emitted or sent, as the following
    // checks confirm.
    QVERIFY(hunter.massFollow(QStringLiteral("page"), QStringList(), true));
    QVERIFY(queued().isEmpty());
    waitTicks();
    QVERIFY(finished.isEmpty());
    QVERIFY(returned.isEmpty());
    QVERIFY(mService.service().requestLog().isEmpty());
}

void tst_DataHunter::massFollowReportsEachProfileThenItsRequest_data()
{
    QTest::addColumn<bool>("failOne");
    QTest::addRow("all profiles arrive") << false;
    QTest::addRow("one profile fails") << true;
}

void tst_DataHunter::massFollowReportsEachProfileThenItsRequest()
{
    QFETCH(bool, failOne);
    failFirstProfile(failOne);
    const QStringList ids{LenaId, MarcId, TomasId};
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QSignalSpy returned(&hunter, &DataHunter::dataReturned);
    QStringList order; // "profile" or "request", in emission order
    connect(&hunter, &DataHunter::dataReturned, this, [&order] { order << QStringLiteral("profile"); });
    connect(&hunter, &DataHunter::requestFinished, this, [&order] { order << QStringLiteral("request"); });

    // A mass follow queues one request under the given page id, not one per profile.
    QVERIFY(!hunter.massFollow(QStringLiteral("page"), ids, true));
    QCOMPARE(queued(), QStringList({QStringLiteral("page")}));
    QTRY_COMPARE(finished.size(), 1);
    // One failed profile makes the page request report false.
    QCOMPARE(finishedOf(finished), QList<Finished>{Finished(QStringLiteral("page"), !failOne)});
    // All three profiles are reported even when one of them failed.
    QCOMPARE(returned.size(), 3);
    QStringList reported;
    for (const Finished &profile : finishedOf(returned))
        reported << profile.first;
    QCOMPARE(QSet<QString>(reported.begin(), reported.end()), QSet<QString>(ids.begin(), ids.end()));
    QCOMPARE(order.last(), QStringLiteral("request"));
    QVERIFY(queued().isEmpty());

    waitTicks();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(returned.size(), 3);
    // Repeated with everything cached, the call returns true at once. With one profile failed it
    // returns false again.
    QCOMPARE(hunter.massFollow(QStringLiteral("page"), ids, true), !failOne);
}

void tst_DataHunter::downloadingFollowersHeldUntilTheirResult_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addRow("page arrives") << false;
    QTest::addRow("page fails") << true;
}

// The friends manager answers DATA_DOWNLOADING at once; the request is
// reported only with the page's own result, a second later.
void tst_DataHunter::downloadingFollowersHeldUntilTheirResult()
{
    QFETCH(bool, fails);
    ServiceFault fault;
    fault.pathPrefix = FollowersPath;
    // Both fields are filled; the kind decides whether status or delayMs applies.
    fault.kind = fails ? ServiceFault::Kind::Status : ServiceFault::Kind::Delay;
    fault.status = 500;
    fault.delayMs = 1000;
    fault.times = 1;
    mService.service().setFault(fault);
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QStringList ids;
    // DATA_DOWNLOADING comes back at once while the owner's id stays queued.
    QCOMPARE(hunter.captureFollowers(DemoId, 0, 10, ids), int(DATA_DOWNLOADING));
    QCOMPARE(queued(), QStringList({DemoId}));
    if (!fails) {
        // Two ticks (650 ms) fall within the 1000 ms delay, so the request is still pending.
        waitTicks(2);
        QVERIFY(finished.isEmpty());
        QCOMPARE(queued(), QStringList({DemoId}));
    }
    QTRY_COMPARE(finishedOf(finished), QList<Finished>{Finished(DemoId, !fails)});
    QVERIFY(queued().isEmpty());
    // After a failure nothing was cached, so the page is downloading again. After success it is
    // served at once with 10 ids.
    QCOMPARE(hunter.captureFollowers(DemoId, 0, 10, ids), fails ? int(DATA_DOWNLOADING) : int(SUCCESS));
    if (!fails)
        QCOMPARE(ids.size(), 10);
}

void tst_DataHunter::friendshipTestAnswers_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("follows");
    QTest::addRow("followed user") << GreteId << true;
    QTest::addRow("user not followed") << LenaId << false;
}

void tst_DataHunter::friendshipTestAnswers()
{
    QFETCH(QString, userId);
    QFETCH(bool, follows);
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QVERIFY(!hunter.captureUserInfo(userId, true));
    QTRY_COMPARE(finished.size(), 1);
    // Starts opposite to the expected answer, so the later check proves getFriendship wrote it.
    bool answer = !follows;
    // Loading the profile alone does not make the friendship known.
    QCOMPARE(DataHunter::getFriendship(userId, answer), int(ERR_FAILED));

    QVERIFY(!hunter.captureFriendship(userId));
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finishedOf(finished).last(), Finished(userId, true));
    QCOMPARE(DataHunter::getFriendship(userId, answer), int(SUCCESS));
    QCOMPARE(answer, follows);

    // With the signed-in user's following list cached, a followed user is
    // answered at once; any other is tested again.
    QStringList ids;
    // Caches the signed-in user's following list, which the next friendship check consults first.
    QCOMPARE(hunter.captureFollowing(DemoId, 0, 10, ids), int(DATA_DOWNLOADING));
    QTRY_COMPARE(finished.size(), 3);
    // A followed user gets true with nothing queued. Any other user gets false and is queued for a
    // new test, as the next line checks.
    QCOMPARE(hunter.captureFriendship(userId), follows);
    QCOMPARE(queued(), follows ? QStringList() : QStringList({userId}));
}

void tst_DataHunter::moreTweetsRefusedWithoutQueueing()
{
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QVERIFY(!hunter.captureMoreHomeTweets()); // nothing cached to page from
    QVERIFY(queued().isEmpty());

    QVERIFY(!hunter.captureHomeTweets());
    QTRY_COMPARE(finished.size(), 1);
    // Paging on from a cached timeline returns true yet still queues the home id.
    QVERIFY(hunter.captureMoreHomeTweets());
    QCOMPARE(queued(), QStringList({DataHunter::HomeRequestId}));
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finishedOf(finished).last(), Finished(DataHunter::HomeRequestId, true));
    QList<Tweet *> list;
    QCOMPARE(TweetsManager::getHomeTimeline(list, 0), int(SUCCESS));
    // Both pages end up in the cached home timeline, 40 tweets in all.
    QCOMPARE(list.size(), 40);
}

void tst_DataHunter::deletedBrokerNeverEmitsAndLeavesNothingQueued()
{
    setDelay(HomePath, 600);
    auto home = std::make_unique<DataHunter>();
    DataHunter profile;
    QSignalSpy homeFinished(home.get(), &DataHunter::requestFinished);
    QSignalSpy profileFinished(&profile, &DataHunter::requestFinished);
    QVERIFY(!home->captureHomeTweets());
    QVERIFY(!profile.captureUserTweets(MarcId));
    // Destroying a broker removes its queued request while the other broker's request stays.
    home.reset();
    QCOMPARE(queued(), QStringList({MarcId}));

    QList<Tweet *> list;
    // Waits for the home cache to fill, which proves the orphaned answer still arrived.
    QTRY_COMPARE(TweetsManager::getHomeTimeline(list, 0), int(SUCCESS)); // its answer came
    waitTicks();
    QCOMPARE(finishedOf(profileFinished), QList<Finished>{Finished(MarcId, true)});
    QVERIFY(queued().isEmpty());
    // No ownership entry survives the deleted broker.
    QVERIFY(DataHunter::mRequestIdsHash.isEmpty());
}

void tst_DataHunter::brokerDeletedByItsSlotStopsReporting()
{
    auto *hunter = new DataHunter;
    int reports = 0;
    // The slot deletes the broker during its first dataReturned emission. Later answers must
    // neither reach it nor touch freed memory.
    connect(hunter, &DataHunter::dataReturned, this, [&reports, hunter] {
        ++reports;
        delete hunter;
    });
    QVERIFY(!hunter->massFollow(QStringLiteral("page"), {LenaId, MarcId, TomasId}, true));
    QTRY_COMPARE(reports, 1);
    UserStaticInfo info;
    // Waits until all three profiles are cached, so every answer has come back before counting
    // reports.
    QTRY_COMPARE(UsersManager::getUserStaticInfo(TomasId, info), int(SUCCESS));
    QTRY_COMPARE(UsersManager::getUserStaticInfo(MarcId, info), int(SUCCESS));
    QTRY_COMPARE(UsersManager::getUserStaticInfo(LenaId, info), int(SUCCESS));
    waitTicks();
    QCOMPARE(reports, 1);
    QVERIFY(queued().isEmpty());
    QVERIFY(DataHunter::mRequestIdsHash.isEmpty());
}

void tst_DataHunter::clearedRequestsAreNeverReported()
{
    setDelay(UserTimelinePath, 400);
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QVERIFY(!hunter.captureUserTweets(MarcId));
    // Clearing drops the queued id. The answer still fills the cache later, but nobody is told.
    DataHunter::clearRequests();
    QVERIFY(queued().isEmpty());
    QList<Tweet *> list;
    QTRY_COMPARE(TweetsManager::getUserTimeline(MarcId, list), int(SUCCESS));
    waitTicks();
    QVERIFY(finished.isEmpty());
    QVERIFY(DataHunter::mRequestIdsHash.isEmpty());
}

// A screen opened meanwhile (the follower list over the messages screen)
// brings a broker of its own; the requests other screens wait for stay
// theirs, and each broker hears of its own.
void tst_DataHunter::newBrokerLeavesOtherBrokersRequests()
{
    DataHunter messages;
    QSignalSpy messagesFinished(&messages, &DataHunter::requestFinished);
    QVERIFY(!messages.captureMessages(DemoId));
    DataHunter followers;
    QSignalSpy followersFinished(&followers, &DataHunter::requestFinished);
    // Creating the second broker leaves the messages request queued under the demo id.
    QCOMPARE(queued(), QStringList({DemoId}));
    QVERIFY(!followers.captureUserTweets(MarcId));

    QTRY_COMPARE(finishedOf(messagesFinished), QList<Finished>{Finished(DemoId, true)});
    QTRY_COMPARE(finishedOf(followersFinished), QList<Finished>{Finished(MarcId, true)});
    QVERIFY(queued().isEmpty());
    QVERIFY(MessagesManager::isMessageCacheValid());
}

void tst_DataHunter::resultReportedWithoutWaitingForTheTick_data()
{
    // Reuses the same two rows: all profiles arrive, or the first one fails.
    massFollowReportsEachProfileThenItsRequest_data();
}

// Without the 300 ms tick every result is still reported exactly once, each
// profile before the request that waited for all of them.
void tst_DataHunter::resultReportedWithoutWaitingForTheTick()
{
    QFETCH(bool, failOne);
    failFirstProfile(failOne);
    DataHunter hunter;
    DataHunter homeHunter;
    QStringList order;
    connect(&hunter, &DataHunter::dataReturned, this, [&order](const QString &id) { order << id; });
    connect(&hunter, &DataHunter::requestFinished, this,
            [&order](const QString &id, bool ok) { order << id + (ok ? "+" : "-"); });
    QSignalSpy homeFinished(&homeHunter, &DataHunter::requestFinished);
    QVERIFY(!hunter.massFollow(QStringLiteral("page"), {LenaId, MarcId}, true));
    QVERIFY(!homeHunter.captureHomeTweets());
    // The tick is held only after the captures, so any report in the test bounds comes from paths
    // other than the periodic tick.
    holdTheTick(hunter);
    holdTheTick(homeHunter);

    QTRY_COMPARE(order.size(), 3);
    // The two profiles may come in any order, but both come before the page result.
    QCOMPARE(QSet<QString>(order.begin(), order.end() - 1), QSet<QString>({LenaId, MarcId}));
    QCOMPARE(order.last(), QStringLiteral("page") + (failOne ? "-" : "+"));
    QTRY_COMPARE(finishedOf(homeFinished), QList<Finished>{Finished(DataHunter::HomeRequestId, true)});
    QVERIFY(queued().isEmpty());
    // The normal tick is restored, then a wait shows no result is reported a second time.
    hunter.mTimer->setInterval(300);
    homeHunter.mTimer->setInterval(300);
    waitTicks();
    QCOMPARE(order.size(), 3);
    QCOMPARE(homeFinished.size(), 1);
}

// The manager's callback only records; the screen hears of it from the
// event loop, once.
void tst_DataHunter::resultNeverReportedInsideTheCallback()
{
    // The real answer is delayed 1500 ms, so the manager callback simulated below comes first.
    setDelay(UserTimelinePath, 1500);
    DataHunter hunter;
    QSignalSpy finished(&hunter, &DataHunter::requestFinished);
    QVERIFY(!hunter.captureUserTweets(MarcId));
    holdTheTick(hunter);

    PackageProperty property;
    property.mType = USER_TIMELINE;
    property.mId = MarcId;
    // Simulates the manager reporting a timeout for the queued user timeline. The empty spy right
    // after shows the report is deferred, not emitted inside the call.
    DataHunter::captureInfoCB(property, NET_TIMEOUT);
    QVERIFY(finished.isEmpty());
    QTRY_COMPARE(finishedOf(finished), QList<Finished>{Finished(MarcId, false)});
    QVERIFY(queued().isEmpty());

    // The real answer comes later and is no longer anyone's.
    QList<Tweet *> list;
    QTRY_COMPARE(TweetsManager::getUserTimeline(MarcId, list), int(SUCCESS));
    // Delivers any pending events after the cache fills. The count staying at one shows the late
    // answer is not reported.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
}

// QTEST_MAIN creates the application object suited to the build, unlike the GUI-less main in the
// config test.
QTEST_MAIN(tst_DataHunter)
#include "tst_datahunter.moc"
