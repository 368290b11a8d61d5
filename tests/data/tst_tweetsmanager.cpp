/*
 * Drives the static TweetsManager caches against a local service fixture and checks what they hold
 * and send. Each test starts in init from cleared caches, a reset service and a 60-second page
 * lifetime. Downloads then come either through the real request paths or as hand-built packages
 * passed straight to downloadPackageCallback. Download and check callbacks append to two namespace
 * lists, so QTRY macros on those lists wait for asynchronous answers. The service's request log
 * shows how many requests reached each path and with which parameters.
 */
#include "core/errorcode.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "net/jsonparser.h"
#include "net/murmeloapi.h"
#include "support/servicefixture.h"

#include <QtTest>

#include <functional>

namespace {

// Each entry is the property key, '=', then the numeric result, so tests can compare whole strings
// such as the home key with result 0.
QStringList Downloads; // "key=result" of every download callback
// Only successful checks add a count, so a failed check leaves the list unchanged and a QTRY
// waiting on it times out.
QList<int> CheckCounts; // count of every check callback

void downloaded(PackageProperty &property, ErrorCode result)
{
    Downloads << property.key() + QLatin1Char('=') + QString::number(result);
}

// Records exactly like downloaded but has its own address, so one request can carry two distinct
// callbacks and both answers show up in Downloads.
void downloadedToo(PackageProperty &property, ErrorCode result)
{
    downloaded(property, result);
}

void checked(PackageProperty &, ErrorCode result, int count)
{
    if (result == SUCCESS)
        CheckCounts << count;
}

// Keeps the list's order, so comparisons also check newest-first ordering.
QStringList idsOf(const QList<Tweet *> &list)
{
    QStringList ids;
    for (const Tweet *tweet : list)
        ids << tweet->id();
    return ids;
}

// Ignores the return code; when the read appends nothing the result is empty, so an empty list
// stands both for no cache and for an empty or expired one.
QStringList homeIds()
{
    QList<Tweet *> list;
    TweetsManager::getHomeTimeline(list, 0);
    return idsOf(list);
}

// `count` tweets with ids firstId, firstId - 1, ... (newest first).
Package *makePackage(int type, qint64 firstId, int count)
{
    auto *package = new Package;
    package->mType = type;
    package->mUpdateTime = QDateTime::currentDateTime();
    // For example makePackage(HOME_TIMELINE, 50, 5) yields ids 50, 49, 48, 47, 46.
    for (int i = 0; i < count; ++i) {
        // Every tweet gets sender id "7" and only id_str and user are set, which is all the tests
        // read back besides the id.
        const QVariantHash user{{QStringLiteral("id_str"), QStringLiteral("7")}};
        const QVariantHash status{{QStringLiteral("id_str"), QString::number(firstId - i)},
                                  {QStringLiteral("user"), user}};
        package->mItems.append(new Tweet(status, type));
    }
    return package;
}

// Simulates a finished download without any request being logged; tests pass sinceId to mark a
// check result and maxId to mark an older page, and an empty id for the home timeline.
void deliver(int type, const QString &id, const QString &sinceId, const QString &maxId, Package *package)
{
    PackageProperty property;
    property.mType = type;
    property.mId = id;
    property.mSinceId = sinceId;
    property.mMaxId = maxId;
    TweetsManager::downloadPackageCallback(property, SUCCESS, package);
}

// A page of two tweets whose ids came from the service as they are.
Package *makePackage(int type, const QString &newestId, const QString &oldestId)
{
    auto *package = new Package;
    package->mType = type;
    package->mUpdateTime = QDateTime::currentDateTime();
    // Newest first, then oldest, matching the order of the numeric overload.
    for (const QString &id : {newestId, oldestId}) {
        const QVariantHash user{{QStringLiteral("id_str"), QStringLiteral("7")}};
        const QVariantHash status{{QStringLiteral("id_str"), id}, {QStringLiteral("user"), user}};
        package->mItems.append(new Tweet(status, type));
    }
    return package;
}

// Mirrors makePackage's numbering, so expectedIds(500, 10) gives "500" down to "491".
QStringList expectedIds(qint64 firstId, int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(firstId - i);
    return ids;
}

// Compared for equality with logged request paths, not as prefixes.
const QString HomePath = QStringLiteral("/1.1/statuses/home_timeline.json");
const QString SearchPath = QStringLiteral("/1.1/search/tweets.json");

using Request = std::function<int()>;

} // namespace

// Lets the std::function alias serve as a QTest data column in
// idNotDecimalIsRefusedWithoutRequest_data.
Q_DECLARE_METATYPE(Request)

class tst_TweetsManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void firstPageIsCached();
    void olderPageDropsRepeatedTweet();
    void fullListRefusesMorePages();
    void checkWithEmptyListAsksSinceOne();
    void checkKeepsNewTweetsApartUntilMerge();
    void merges_data();
    void merges();
    void staleReadDropsListButKeepsHandedOutRecords();
    void twoSearchesForOneTextSendOneRequest();
    void rejectedSearchGivesErrorInfo();
    void olderPageOfEarlierSearchIsDropped();
    void olderPageHoldingOnlyRepeatedTweetEndsPaging();
    void userTimelineCostAndEviction();
    void cacheFollowsOwnActions();
    void failedDownloadLeavesCacheUnchanged_data();
    void failedDownloadLeavesCacheUnchanged();
    void idNotDecimalIsRefusedWithoutRequest_data();
    void idNotDecimalIsRefusedWithoutRequest();

private:
    // Counts every logged request with exactly this path since the service was last reset.
    int requests(const QString &path);
    // Returns the value of one query parameter from the newest request on the path, or an empty
    // string.
    QString lastParameter(const QString &path, const QString &name);
    void downloadFirstPage();
    void loadMore(int expectedSize);

    // One fixture serves all tests; init resets it so the request log only holds the current
    // test's requests.
    ServiceFixture mService;
};

void tst_TweetsManager::initTestCase()
{
    // Silences debug output from every category for the whole run.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    // Signs in once; init resets the service but does not sign in again.
    mService.signInDemo();
}

void tst_TweetsManager::init()
{
    // Clearing first keeps lists cached by one test from answering reads in the next.
    TweetsManager::clearCaches();
    mService.service().reset();
    // Sixty seconds keeps pages from expiring mid-test; staleReadDropsListButKeepsHandedOutRecords
    // lowers it to one.
    mService.config().set("Max/PageCacheSeconds", 60);
    Downloads.clear();
    CheckCounts.clear();
}

void tst_TweetsManager::cleanupTestCase()
{
    TweetsManager::clearCaches();
}

int tst_TweetsManager::requests(const QString &path)
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    return int(std::count_if(log.begin(), log.end(), [&](const RequestLogEntry &e) { return e.path == path; }));
}

QString tst_TweetsManager::lastParameter(const QString &path, const QString &name)
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    // Walks the log from the newest entry backwards.
    for (auto entry = log.crbegin(); entry != log.crend(); ++entry) {
        if (entry->path != path)
            continue;
        for (const auto &parameter : entry->parameters) {
            if (parameter.first == name)
                return parameter.second;
        }
        // Only the newest matching request is inspected: if it lacks the parameter, older requests
        // are not searched.
        return QString();
    }
    return QString();
}

void tst_TweetsManager::downloadFirstPage()
{
    // Counting from the current size lets this helper run after earlier downloads in the same
    // test.
    const int before = Downloads.size();
    QCOMPARE(TweetsManager::downloadHomeTimeline(downloaded), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), before + 1);
    // The home timeline property has no id, so the key ends in an empty id and the result appended
    // is 0.
    QCOMPARE(Downloads.last(), QStringLiteral("_Type:2; _ID:=0"));
}

void tst_TweetsManager::loadMore(int expectedSize)
{
    const int before = Downloads.size();
    QCOMPARE(TweetsManager::loadMoreHomeTimeline(downloaded), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), before + 1);
    // Only the result suffix is checked because the older-page key also carries a max id.
    QVERIFY(Downloads.last().endsWith(QLatin1String("=0")));
    // expectedSize is the total cached list after the page is added, not the page size.
    QCOMPARE(homeIds().size(), expectedSize);
}

void tst_TweetsManager::firstPageIsCached()
{
    QList<Tweet *> list;
    // Before any download the read fails and no more pages are offered.
    QCOMPARE(TweetsManager::getHomeTimeline(list, 0), int(ERR_FAILED));
    QVERIFY(!TweetsManager::homeTimelineHasMore());
    downloadFirstPage();

    QCOMPARE(TweetsManager::getHomeTimeline(list, 0), int(SUCCESS));
    QCOMPARE(list.size(), 20);
    // Ids fall strictly as unsigned numbers, so the list runs newest first with no duplicates.
    for (int i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i - 1)->id().toULongLong() > list.at(i)->id().toULongLong());
    QVERIFY(TweetsManager::homeTimelineHasMore());
    QList<Tweet *> tail;
    // Starting at 15 yields the last five pointers of the same list; starting at 20, the size,
    // yields nothing yet still succeeds.
    QCOMPARE(TweetsManager::getHomeTimeline(tail, 15), int(SUCCESS));
    QCOMPARE(tail, list.mid(15));
    QList<Tweet *> none;
    QCOMPARE(TweetsManager::getHomeTimeline(none, 20), int(SUCCESS));
    QVERIFY(none.isEmpty());
    // All four reads came from the cache, so only the first download reached the service.
    QCOMPARE(requests(HomePath), 1);
}

void tst_TweetsManager::olderPageDropsRepeatedTweet()
{
    downloadFirstPage();
    const QStringList first = homeIds();
    loadMore(40); // 21 delivered, the first of them repeats the last cached tweet
    // The older page is asked below the oldest cached id, which is why the service returns that
    // tweet again.
    QCOMPARE(lastParameter(HomePath, QStringLiteral("max_id")), first.last());
    const QStringList all = homeIds();
    QCOMPARE(all.mid(0, 20), first);
    // Forty distinct ids show the repeated tweet was dropped rather than stored twice.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 40);
    QVERIFY(TweetsManager::homeTimelineHasMore());
}

void tst_TweetsManager::fullListRefusesMorePages()
{
    downloadFirstPage();
    // Eight older pages grow the list from 40 to 200; at 200 no more pages are offered and
    // loadMore fails without a request.
    for (int size = 40; size <= 200; size += 20)
        loadMore(size);
    QVERIFY(!TweetsManager::homeTimelineHasMore());
    const int sent = requests(HomePath);
    QCOMPARE(TweetsManager::loadMoreHomeTimeline(downloaded), int(ERR_FAILED));
    QCOMPARE(requests(HomePath), sent);
}

void tst_TweetsManager::checkWithEmptyListAsksSinceOne()
{
    // An empty first page still creates a cached list, so a check is allowed even with no newest
    // id.
    deliver(HOME_TIMELINE, QString(), QString(), QString(), makePackage(HOME_TIMELINE, 0, 0));
    QCOMPARE(homeIds(), QStringList());
    QCOMPARE(TweetsManager::checkNewHomeTimeline(checked), int(SUCCESS));
    QTRY_COMPARE(CheckCounts, QList<int>{20});
    // With no newest id the check asks since_id 1.
    QCOMPARE(lastParameter(HomePath, QStringLiteral("since_id")), QStringLiteral("1"));
    // The 20 found tweets stay pending and are shown only after the merge.
    QCOMPARE(homeIds(), QStringList());
    QCOMPARE(TweetsManager::mergeNewHomeTimeline(), int(SUCCESS));
    QCOMPARE(homeIds().size(), 20);
}

void tst_TweetsManager::checkKeepsNewTweetsApartUntilMerge()
{
    // A check needs a cached list, so it fails before the first download.
    QCOMPARE(TweetsManager::checkNewHomeTimeline(checked), int(ERR_FAILED));
    downloadFirstPage();
    const QStringList before = homeIds();
    QStringList posted;
    for (const char *text : {"first new", "second new", "third new"}) {
        QString answer;
        QCOMPARE(Api::postTweet(QString::fromLatin1(text), &answer), int(SUCCESS));
        // Prepending keeps posted newest first, matching the cached order.
        posted.prepend(JsonParser().parse(answer).value(QStringLiteral("id_str")).toString());
    }
    // A null callback is refused.
    QCOMPARE(TweetsManager::checkNewHomeTimeline(nullptr), int(ERR_FAILED));
    QCOMPARE(TweetsManager::checkNewHomeTimeline(checked), int(SUCCESS));
    QTRY_COMPARE(CheckCounts, QList<int>{3});
    // The check asks for tweets newer than the newest cached id.
    QCOMPARE(lastParameter(HomePath, QStringLiteral("since_id")), before.first());
    QCOMPARE(homeIds(), before);

    QList<Tweet *> merged;
    QCOMPARE(TweetsManager::mergeNewHomeTimeline(merged), int(SUCCESS));
    QCOMPARE(idsOf(merged), posted + before);
    // A second merge with nothing pending still succeeds and leaves the list unchanged.
    QCOMPARE(TweetsManager::mergeNewHomeTimeline(), int(SUCCESS)); // nothing pending
    QCOMPARE(homeIds(), posted + before);
}

void tst_TweetsManager::merges_data()
{
    // cached is the size of the first page, checks the sizes of successive check pages, pending
    // how many new tweets end up on top, keptOld how many old tweets remain below them.
    QTest::addColumn<int>("cached");
    QTest::addColumn<QList<int>>("checks");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("keptOld");

    QTest::addRow("120 pending replace the list") << 190 << QList<int>{120} << 120 << 0;
    // For example 30 new tweets merged into 190 keep the newest 170 old ones, giving 200 in all.
    QTest::addRow("30 pending into 190 keep 170") << 190 << QList<int>{30} << 30 << 170;
    QTest::addRow("two checks keep at most 100") << 190 << QList<int>{60, 60} << 100 << 0;
    QTest::addRow("small lists keep everything") << 10 << QList<int>{5, 5} << 10 << 10;
}

void tst_TweetsManager::merges()
{
    QFETCH(int, cached);
    QFETCH(QList<int>, checks);
    QFETCH(int, pending);
    QFETCH(int, keptOld);

    // Above 2^53, where not every integer fits a double, so the exact string comparisons catch any
    // id that loses precision.
    const qint64 newest = 9007199254790000LL;
    deliver(HOME_TIMELINE, QString(), QString(), QString(), makePackage(HOME_TIMELINE, newest, cached));
    QList<Tweet *> shown;
    QCOMPARE(TweetsManager::getHomeTimeline(shown, 0), int(SUCCESS));
    // next starts 1000 above newest and grows by each check's size; with checks {60, 60} the pages
    // span newest+1060..newest+1001 and newest+1120..newest+1061, so the 100 kept pending ids run
    // from newest+1120 down to newest+1021 across both pages.
    qint64 next = newest + 1000;
    for (int count : checks) {
        next += count;
        // Passing newest as sinceId makes each delivery a check result rather than a first page.
        deliver(HOME_TIMELINE, QString(), QString::number(newest), QString(), makePackage(HOME_TIMELINE, next, count));
    }
    QCOMPARE(homeIds().size(), cached); // pending tweets are not shown before the merge
    QCOMPARE(TweetsManager::mergeNewHomeTimeline(), int(SUCCESS));
    const QStringList ids = homeIds();
    QCOMPARE(ids.size(), pending + keptOld);
    QCOMPARE(ids.mid(0, pending), expectedIds(next, pending));
    QCOMPARE(ids.mid(pending), expectedIds(newest, keptOld));
}

void tst_TweetsManager::staleReadDropsListButKeepsHandedOutRecords()
{
    mService.config().set("Max/PageCacheSeconds", 1);
    downloadFirstPage();
    QList<Tweet *> shown;
    QCOMPARE(TweetsManager::getHomeTimeline(shown, 0), int(SUCCESS));
    const QStringList ids = idsOf(shown);
    // The list expires after one second, after which reads return nothing; the five-second timeout
    // leaves room for that.
    QTRY_VERIFY_WITH_TIMEOUT(homeIds().isEmpty(), 5000);
    QList<Tweet *> list;
    QCOMPARE(TweetsManager::getHomeTimeline(list, 0), int(ERR_FAILED));
    QVERIFY(!TweetsManager::homeTimelineHasMore());
    // The screen still paints the list it was given.
    QCOMPARE(idsOf(shown), ids);
    // The list handed out before expiry moves to mRetiredHomeTimeline, so the pointers in shown
    // stay readable.
    QCOMPARE(TweetsManager::mRetiredHomeTimeline.count(), 1);

    mService.config().set("Max/PageCacheSeconds", 60);
    downloadFirstPage();
    // The fresh download replaces the retired list, emptying mRetiredHomeTimeline, and the service
    // returns the same first page.
    QCOMPARE(TweetsManager::getHomeTimeline(list, 0), int(SUCCESS));
    QCOMPARE(TweetsManager::mRetiredHomeTimeline.count(), 0);
    QCOMPARE(idsOf(list), ids);
}

void tst_TweetsManager::twoSearchesForOneTextSendOneRequest()
{
    const QString text = QStringLiteral("#tv");
    QCOMPARE(TweetsManager::searchTweets(text, downloaded), int(SUCCESS));
    QCOMPARE(TweetsManager::searchTweets(text, downloadedToo), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), 2);
    // Both callbacks get the same key and result from the one shared request.
    QCOMPARE(Downloads.at(0), Downloads.at(1));
    QCOMPARE(requests(SearchPath), 1);
    QList<Tweet *> list;
    QCOMPARE(TweetsManager::getSearchedTweets(text, list, 0), int(SUCCESS));
    QVERIFY(!list.isEmpty());
    // Each result from the service contains the searched text, ignoring case, and is not
    // favorited.
    for (const Tweet *tweet : qAsConst(list))
        QVERIFY(tweet->text().contains(text, Qt::CaseInsensitive) && !tweet->isFavorited());
    // A text never searched has no cached list and offers no more pages.
    QCOMPARE(TweetsManager::getSearchedTweets(QStringLiteral("#photo"), list, 0), int(ERR_FAILED));
    QVERIFY(!TweetsManager::searchedTweetsHasMore(QStringLiteral("#photo")));
}

void tst_TweetsManager::rejectedSearchGivesErrorInfo()
{
    QCOMPARE(TweetsManager::searchTweets(QStringLiteral("#rejected"), downloaded), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), 1);
    QList<Tweet *> list;
    QCOMPARE(TweetsManager::getSearchedTweets(QStringLiteral("#rejected"), list, 0), int(SUCCESS));
    QVERIFY(list.isEmpty());
    // A rejected query still succeeds at the callback level with an empty list, and the service's
    // message is kept as error info.
    QCOMPARE(TweetsManager::getErrorInfo(), QStringLiteral("Invalid query"));
    QVERIFY(!TweetsManager::searchedTweetsHasMore(QStringLiteral("#rejected")));
    QCOMPARE(TweetsManager::searchTweets(QStringLiteral("#tv"), downloaded), int(SUCCESS));
    // Starting another search clears the error info at once, before its answer arrives.
    QVERIFY(TweetsManager::getErrorInfo().isEmpty());
    QTRY_COMPARE(Downloads.size(), 2);
}

void tst_TweetsManager::olderPageOfEarlierSearchIsDropped()
{
    auto *current = makePackage(SEARCHED_TWEETS, 500, 10);
    current->mSearchedStr = QStringLiteral("new");
    PackageProperty fresh;
    fresh.mType = SEARCHED_TWEETS;
    fresh.mSearchedStr = QStringLiteral("new");
    TweetsManager::downloadPackageCallback(fresh, SUCCESS, current);

    // Copying fresh and changing the text and max id yields a different key; inserting downloaded
    // into the callback hash by hand stands for that older-page request still in flight.
    PackageProperty late = fresh;
    late.mSearchedStr = QStringLiteral("old");
    late.mMaxId = QStringLiteral("100");
    TweetsManager::mDownlodingCallbackHash.insert(late.key(), downloaded);
    auto *page = makePackage(SEARCHED_TWEETS, 100, 20);
    page->mSearchedStr = late.mSearchedStr;
    TweetsManager::downloadPackageCallback(late, SUCCESS, page);
    // The older page of the earlier search is answered with result -1 and leaves the cached "new"
    // list untouched.
    QCOMPARE(Downloads, QStringList{late.key() + QStringLiteral("=-1")});
    QList<Tweet *> list;
    QCOMPARE(TweetsManager::getSearchedTweets(QStringLiteral("new"), list, 0), int(SUCCESS));
    QCOMPARE(idsOf(list), expectedIds(500, 10));
}

void tst_TweetsManager::olderPageHoldingOnlyRepeatedTweetEndsPaging()
{
    // The first page caches ids 50 down to 46.
    deliver(HOME_TIMELINE, QString(), QString(), QString(), makePackage(HOME_TIMELINE, 50, 5));
    QVERIFY(TweetsManager::homeTimelineHasMore());
    // The older page below 46 holds only tweet 46, which is already cached, so nothing is added
    // and paging ends.
    deliver(HOME_TIMELINE, QString(), QString(), QStringLiteral("46"), makePackage(HOME_TIMELINE, 46, 1));
    QCOMPARE(homeIds(), expectedIds(50, 5));
    QVERIFY(!TweetsManager::homeTimelineHasMore());
}

void tst_TweetsManager::userTimelineCostAndEviction()
{
    const QString demoId = mService.service().demoAccount().userId;
    QList<Tweet *> own;
    // No cached timeline yet, so the read fails.
    QCOMPARE(TweetsManager::getUserTimeline(demoId, own), int(ERR_FAILED));
    QCOMPARE(TweetsManager::downloadUserTimeline(demoId, downloaded), int(SUCCESS));
    // The second call for the same user joins the first request, and both callbacks are answered.
    QCOMPARE(TweetsManager::downloadUserTimeline(demoId, downloadedToo), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), 2);
    QCOMPARE(TweetsManager::getUserTimeline(demoId, own), int(SUCCESS));
    QCOMPARE(own.size(), 20);
    for (const Tweet *tweet : qAsConst(own))
        QCOMPARE(tweet->senderId(), demoId);
    // The cache counts a cost of 196 per tweet, so 20 tweets cost 3920.
    QCOMPARE(TweetsManager::mUserTimelineCache.totalCost(), 196 * 20);

    // 196 * (6000 + 5000) exceeds 2097152: the least recently used goes.
    deliver(USER_TIMELINE, QStringLiteral("A"), QString(), QString(), makePackage(USER_TIMELINE, 90000, 6000));
    // Reading A marks it as used.
    QList<Tweet *> shownA;
    QCOMPARE(TweetsManager::getUserTimeline(QStringLiteral("A"), shownA), int(SUCCESS));
    // This read moves the demo timeline ahead of A in use order.
    QCOMPARE(TweetsManager::getUserTimeline(demoId, own), int(SUCCESS)); // now A is the oldest use
    deliver(USER_TIMELINE, QStringLiteral("B"), QString(), QString(), makePackage(USER_TIMELINE, 80000, 5000));
    QList<Tweet *> list;
    QCOMPARE(TweetsManager::getUserTimeline(QStringLiteral("A"), list), int(ERR_FAILED));
    QCOMPARE(TweetsManager::mUserTimelineCache.totalCost(), 196 * (20 + 5000));
    // A was handed out before eviction, so its list moves to mRetiredUserTimelines.
    QCOMPARE(TweetsManager::mRetiredUserTimelines.count(), 1);
    // A's ids ran from 90000 down to 90000 - 5999 = 84001.
    QCOMPARE(shownA.last()->id(), QStringLiteral("84001")); // still readable until the next read
    QCOMPARE(TweetsManager::getUserTimeline(QStringLiteral("B"), list), int(SUCCESS));
    QCOMPARE(list.size(), 5000);
    // Reading B releases the retired list.
    QCOMPARE(TweetsManager::mRetiredUserTimelines.count(), 0);
}

void tst_TweetsManager::cacheFollowsOwnActions()
{
    const QString demoId = mService.service().demoAccount().userId;
    downloadFirstPage();
    QCOMPARE(TweetsManager::downloadUserTimeline(demoId, downloaded), int(SUCCESS));
    QCOMPARE(TweetsManager::searchTweets(QStringLiteral("#tv"), downloaded), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), 3);

    QString answer;
    // Non-ASCII letters and an emoji check that the text round-trips unchanged into the cache.
    QCOMPARE(Api::postTweet(QStringLiteral("Upkeep Grüße 🌙"), &answer), int(SUCCESS));
    const Tweet posted(JsonParser().parse(answer), HOME_TIMELINE);
    // addTweet puts a copy at the top of both the home and the demo user's timeline, growing each
    // from 20 to 21.
    QCOMPARE(TweetsManager::addTweet(posted), int(SUCCESS));
    QList<Tweet *> home;
    QList<Tweet *> own;
    QCOMPARE(TweetsManager::getHomeTimeline(home, 0), int(SUCCESS));
    QCOMPARE(TweetsManager::getUserTimeline(demoId, own), int(SUCCESS));
    QCOMPARE(home.size(), 21);
    QCOMPARE(own.size(), 21);
    QCOMPARE(home.first()->id(), posted.id());
    QCOMPARE(own.first()->text(), QStringLiteral("Upkeep Grüße 🌙"));
    QVERIFY(home.first() != own.first()); // each list holds its own copy

    // Favoriting, unfavoriting and retweeting update both copies in place, so pointers read
    // earlier see each change.
    QCOMPARE(TweetsManager::favoriteTweet(demoId, posted.id()), int(SUCCESS));
    QVERIFY(home.first()->isFavorited() && own.first()->isFavorited());
    QCOMPARE(TweetsManager::unfavoriteTweet(demoId, posted.id()), int(SUCCESS));
    QVERIFY(!home.first()->isFavorited() && !own.first()->isFavorited());
    QCOMPARE(TweetsManager::retweetTweet(demoId, posted.id()), int(SUCCESS));
    QVERIFY(home.first()->isRetweeted() && own.first()->isRetweeted());

    QList<Tweet *> found;
    QCOMPARE(TweetsManager::getSearchedTweets(QStringLiteral("#tv"), found, 0), int(SUCCESS));
    Tweet *result = found.first();
    // Search results are updated the same way.
    QCOMPARE(TweetsManager::favoriteTweet(result->senderId(), result->id()), int(SUCCESS));
    QVERIFY(result->isFavorited());

    QCOMPARE(Api::deleteTweet(posted.id(), &answer), int(SUCCESS));
    // Removing the tweet from the cache after the service deleted it takes it out of every list.
    QCOMPARE(TweetsManager::removeTweet(posted.id()), int(SUCCESS));
    QVERIFY(!homeIds().contains(posted.id()));
    QList<Tweet *> ownAfter;
    QCOMPARE(TweetsManager::getUserTimeline(demoId, ownAfter), int(SUCCESS));
    // The user timeline keeps the same pointers as before, minus the removed first one.
    QCOMPARE(ownAfter, own.mid(1));
}

void tst_TweetsManager::failedDownloadLeavesCacheUnchanged_data()
{
    // kind is a ServiceFault::Kind as int; expected is the error code the callback must receive.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    QTest::addRow("server error") << int(ServiceFault::Kind::Status) << int(NET_FAILED);
    QTest::addRow("malformed answer") << int(ServiceFault::Kind::MalformedJson) << int(PARSE_FAILED);
    QTest::addRow("truncated answer") << int(ServiceFault::Kind::TruncatedJson) << int(PARSE_FAILED);
    QTest::addRow("empty answer") << int(ServiceFault::Kind::EmptyBody) << int(NET_NO_DATA);
}

void tst_TweetsManager::failedDownloadLeavesCacheUnchanged()
{
    QFETCH(int, kind);
    QFETCH(int, expected);

    ServiceFault fault;
    fault.pathPrefix = HomePath;
    fault.kind = ServiceFault::Kind(kind);
    // The fault applies to one request only, so the next download succeeds.
    fault.times = 1;
    mService.service().setFault(fault);
    QCOMPARE(TweetsManager::downloadHomeTimeline(downloaded), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), 1);
    QCOMPARE(Downloads.last(), QStringLiteral("_Type:2; _ID:=%1").arg(expected));
    // A failed first page caches nothing, so later reads find no list.
    QCOMPARE(homeIds(), QStringList()); // nothing cached

    downloadFirstPage();
    Downloads.clear();
    QList<Tweet *> before;
    TweetsManager::getHomeTimeline(before, 0);
    mService.service().setFault(fault);
    // loadMore itself succeeds; the failure comes later through the callback.
    QCOMPARE(TweetsManager::loadMoreHomeTimeline(downloaded), int(SUCCESS));
    QTRY_COMPARE(Downloads.size(), 1);
    QVERIFY(Downloads.last().endsWith(QStringLiteral("=%1").arg(expected)));
    QList<Tweet *> after;
    QCOMPARE(TweetsManager::getHomeTimeline(after, 0), int(SUCCESS));
    // After a failed older page the cached list holds the same pointers as before.
    QCOMPARE(after, before);
}

void tst_TweetsManager::idNotDecimalIsRefusedWithoutRequest_data()
{
    // newestId and oldestId, when set, fill the cache with a two-tweet first page before the
    // request runs; empty means no cache.
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("newestId");
    QTest::addColumn<QString>("oldestId");

    QTest::addRow("user timeline id with a count")
        << Request([] { return TweetsManager::downloadUserTimeline("42&count=200", downloaded); }) << "" << "";
    QTest::addRow("home since id with a fragment")
        << Request([] { return TweetsManager::downloadHomeTimeline(downloaded, "5#", QString()); }) << "" << "";
    QTest::addRow("home max id climbing the path")
        << Request([] { return TweetsManager::downloadHomeTimeline(downloaded, QString(), "5/../x"); }) << "" << "";
    QTest::addRow("search max id with a plus")
        << Request([] { return TweetsManager::searchTweets("tv", downloaded, QString(), "+5"); }) << "" << "";
    // The cached oldest id is not decimal, so the older-page request, which would send it as
    // max_id, must be refused.
    QTest::addRow("older page below an id with a query")
        << Request([] { return TweetsManager::loadMoreHomeTimeline(downloaded); }) << "43" << "41&count=200";
    // The cached newest id is not decimal, so the check, which would send it as since_id, must be
    // refused.
    QTest::addRow("check above an id with a fragment")
        << Request([] { return TweetsManager::checkNewHomeTimeline(checked); }) << "43#" << "41";
}

void tst_TweetsManager::idNotDecimalIsRefusedWithoutRequest()
{
    QFETCH(Request, request);
    QFETCH(QString, newestId);
    QFETCH(QString, oldestId);
    if (!newestId.isEmpty())
        deliver(HOME_TIMELINE, QString(), QString(), QString(), makePackage(HOME_TIMELINE, newestId, oldestId));

    // Refusal happens synchronously with INVALID_PARAMETER, registering neither a download
    // callback nor a check callback.
    QCOMPARE(request(), int(INVALID_PARAMETER));
    QVERIFY(TweetsManager::mDownlodingCallbackHash.isEmpty());
    QVERIFY(!TweetsManager::mCheckHomeTimelineCB);
    // Waiting 100 ms gives any request or callback time to appear.
    QTest::qWait(100);
    QVERIFY(mService.service().requestLog().isEmpty());
    QVERIFY(Downloads.isEmpty());
}

QTEST_GUILESS_MAIN(tst_TweetsManager)
#include "tst_tweetsmanager.moc"
