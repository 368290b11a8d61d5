/*
 * Exercises FriendsManager's paged follower and following id lists, its follow bookkeeping and its
 * friendship test against the service that ServiceFixture runs. Tests check return codes, cached
 * list sizes and which requests reached the service. Before each test, init empties the
 * FriendsManager caches and resets the service, so the per-test request counts start from an empty
 * log. Download callbacks append one line to the file-wide Answers or Friendships list, and tests
 * wait on those lists with QTRY_COMPARE to know that an asynchronous answer has arrived. Some
 * tests write FriendsManager's static cache and cursor hashes directly, to set up a list or a
 * pending download without going through the network.
 */
#include "core/errorcode.h"
#include "core/systemconfig.h"
#include "data/friendids.h"
#include "data/friendsmanager.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "data/userdynamicinfo.h"
#include "data/usersmanager.h"
#include "support/servicefixture.h"

#include <QtTest>

namespace {

const QString DemoId = QStringLiteral("4816309");
const QString YukiId = QStringLiteral("2244994945");
// Request paths as the service logs them; requests() and lastCursor() compare them with the logged
// path exactly, so query parameters never take part in the match.
const QString FollowerPath = QStringLiteral("/1.1/followers/ids.json");
const QString FollowingPath = QStringLiteral("/1.1/friends/ids.json");
const QString FriendshipPath = QStringLiteral("/1.1/friendships/exists.json");

QStringList Answers; // "callback:key=result" of every download callback
QStringList Friendships; // "callback:following>follower=follows,result"

// Download callback; its line carries the list key and the numeric ErrorCode, and readAll takes a
// line ending in =0 as a successful page.
void answered(PackageProperty &property, ErrorCode result)
{
    Answers << QStringLiteral("first:%1=%2").arg(property.key()).arg(result);
}

void answeredToo(PackageProperty &property, ErrorCode result)
{
    Answers << QStringLiteral("second:%1=%2").arg(property.key()).arg(result);
}

// Friendship callback; follows is printed as 1 or 0 and the result as its number, so a failure
// shows as a negative code after the comma.
void tested(const QString &following, const QString &follower, bool follows, ErrorCode result)
{
    Friendships << QStringLiteral("first:%1>%2=%3,%4").arg(following, follower).arg(follows).arg(result);
}

void testedToo(const QString &following, const QString &follower, bool follows, ErrorCode result)
{
    Friendships << QStringLiteral("second:%1>%2=%3,%4").arg(following, follower).arg(follows).arg(result);
}

// Builds the key FriendsManager files a list under, from a PackageProperty holding only type and
// user id, so tests can match callback lines and reach the cache directly.
QString listKey(int type, const QString &userId)
{
    PackageProperty property;
    property.mType = type;
    property.mId = userId;
    return property.key();
}

// `count` ids 1001, 1002, ... with the next cursor given.
Package *makeList(int type, int count, const QString &nextCursor)
{
    QVariantList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(1001 + i);
    // The update time is now, so the list counts as fresh for the 60-second lifetime that init
    // sets; cache() then hands the package to FriendsManager's cache.
    auto *package = new Package;
    package->mType = type;
    package->mUpdateTime = QDateTime::currentDateTime();
    package->mItems.append(new FriendIds({{QStringLiteral("ids"), ids}, {QStringLiteral("next_cursor"), nextCursor}}));
    return package;
}

// 300 ms late, broken once, or refused with status 500.
ServiceFault fault(ServiceFault::Kind kind, const QString &path)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = kind;
    fault.delayMs = 300;
    fault.status = 500;
    // Only a truncated body is limited to a single occurrence, so a retry of that path gets a
    // whole page; other kinds leave times at 0.
    fault.times = kind == ServiceFault::Kind::TruncatedJson ? 1 : 0;
    return fault;
}

} // namespace

// The private slots are the test cases, with init run before each; the private helpers read the
// shared request log, the Answers list and FriendsManager's caches.
class tst_FriendsManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void outOfRangeRequestIsRefused_data();
    void outOfRangeRequestIsRefused();
    void firstRequestSendsFirstCursor_data();
    void firstRequestSendsFirstCursor();
    void cachedListServesOrDownloads_data();
    void cachedListServesOrDownloads();
    void pagesThroughFollowersWithoutDuplicates();
    void overlappingPageAddsOnlyNewIds();
    void listEndsAtThePageLimit();
    void listEndsAtThePagesItsCountNeeds_data();
    void listEndsAtThePagesItsCountNeeds();
    void staleListStartsFromFirstPage();
    void pageOfDroppedListIsNotAdopted();
    void failedPageLeavesListUnchanged();
    void nextCursorNotDecimalIsRefusedWithoutRequest_data();
    void nextCursorNotDecimalIsRefusedWithoutRequest();
    void followAndUnfollowKeepListsInStep();
    void friendshipTestAnswers_data();
    void friendshipTestAnswers();
    void secondFriendshipTestDropsFirstCallback();
    void failedFriendshipTestPassesFalse_data();
    void failedFriendshipTestPassesFalse();

private:
    int requests(const QString &path);
    QString lastCursor(const QString &path);
    void cache(int type, const QString &userId, Package *package);
    void readAll(int type, const QString &userId, QStringList *all);
    void downloadFirstFollowerPage();
    void makeStale(int type, const QString &userId);

    // Shared by every test, so a config value one test changes stays changed until it is set back,
    // as the Max/FriendsIdPages tests do.
    ServiceFixture mService;
};

void tst_FriendsManager::initTestCase()
{
    // Debug output is switched off for every category to keep the test log readable.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    // Signs in once for all tests; isMyFollowingUser below answers from DemoId's following list
    // once that list has been read.
    mService.signInDemo();
}

void tst_FriendsManager::init()
{
    FriendsManager::clearCaches();
    mService.service().reset();
    // makeStale backdates a list by exactly this many seconds, so each test starts with the same
    // lifetime.
    mService.config().set("Max/PageCacheSeconds", 60);
    Answers.clear();
    Friendships.clear();
}

void tst_FriendsManager::cleanupTestCase()
{
    FriendsManager::clearCaches();
}

int tst_FriendsManager::requests(const QString &path)
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    return int(std::count_if(log.begin(), log.end(), [&](const RequestLogEntry &e) { return e.path == path; }));
}

// Walks the log from newest to oldest and returns the cursor of the latest request to path that
// carried one; an empty string means no such request.
QString tst_FriendsManager::lastCursor(const QString &path)
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    for (auto entry = log.crbegin(); entry != log.crend(); ++entry) {
        if (entry->path != path)
            continue;
        for (const auto &parameter : entry->parameters) {
            if (parameter.first == QLatin1String("cursor"))
                return parameter.second;
        }
    }
    return QString();
}

void tst_FriendsManager::cache(int type, const QString &userId, Package *package)
{
    // Files the package under the same key a download would use, with cost 1, so FriendsManager
    // serves it as if it had been downloaded.
    FriendsManager::mFriendsPackageCache.insert(listKey(type, userId), package, 1);
}

void tst_FriendsManager::downloadFirstFollowerPage()
{
    QStringList list;
    // The first follower page of DemoId holds 20 ids, so afterwards Answers has one line and the
    // cached list has 20 ids.
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 20, list, answered), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Answers.size(), 1);
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, DemoId), 20);
}

void tst_FriendsManager::makeStale(int type, const QString &userId)
{
    Package *cached = FriendsManager::mFriendsPackageCache.object(listKey(type, userId));
    QVERIFY(cached);
    // Moves the update time back by exactly the cache lifetime, which is enough for the list to
    // count as expired, so getCachedFriendCount then gives -1.
    cached->mUpdateTime = QDateTime::currentDateTime().addSecs(-SystemConfig::getPageCacheSeconds());
}

// Reads the whole list page by page as a screen does, downloading as needed.
void tst_FriendsManager::readAll(int type, const QString &userId, QStringList *all)
{
    // Each pass asks for 20 ids starting just after those already collected. DATA_DOWNLOADING
    // waits for exactly one more callback and repeats the same start, SUCCESS appends the page,
    // and NO_MORE_DATA ends the read.
    auto read = type == FOLLOWER_IDS ? &FriendsManager::getFollowers : &FriendsManager::getFollowing;
    all->clear();
    for (;;) {
        QStringList page;
        const int result = read(userId, all->size(), 20, page, answered);
        if (result == NO_MORE_DATA)
            return;
        if (result == DATA_DOWNLOADING) {
            const int before = Answers.size();
            QTRY_COMPARE(Answers.size(), before + 1);
            // Any answer other than success fails the test here; otherwise the loop would keep
            // asking for the same start.
            QVERIFY2(Answers.last().endsWith(QLatin1String("=0")), qPrintable(Answers.last()));
            continue;
        }
        QCOMPARE(result, int(SUCCESS));
        // An empty page with SUCCESS would repeat the same start forever, so it fails the test
        // instead.
        QVERIFY(!page.isEmpty());
        *all << page;
    }
}

void tst_FriendsManager::outOfRangeRequestIsRefused_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addRow("negative start") << -1 << 20;
    QTest::addRow("count zero") << 0 << 0;
    QTest::addRow("negative count") << 0 << -5;
}

void tst_FriendsManager::outOfRangeRequestIsRefused()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QStringList list;
    QCOMPARE(FriendsManager::getFollowers(DemoId, start, count, list, answered), int(INVALID_PARAMETER));
    QCOMPARE(FriendsManager::getFollowing(DemoId, start, count, list, answered), int(INVALID_PARAMETER));
    // Both calls are refused before any request is sent.
    QCOMPARE(requests(FollowerPath) + requests(FollowingPath), 0);
}

void tst_FriendsManager::firstRequestSendsFirstCursor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addRow("followers") << int(FOLLOWER_IDS) << FollowerPath << 20;
    // The service holds 20 follower ids on DemoId's first page and 17 ids in the following list.
    QTest::addRow("following") << int(FOLLOWING_IDS) << FollowingPath << 17;
}

void tst_FriendsManager::firstRequestSendsFirstCursor()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(int, size);
    auto read = type == FOLLOWER_IDS ? &FriendsManager::getFollowers : &FriendsManager::getFollowing;
    QStringList list;
    // Asking for ids 5 to 14 of a list that is not cached still downloads from the list's start,
    // cursor -1, not from a cursor for position 5.
    QCOMPARE(read(DemoId, 5, 10, list, answered), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Answers, QStringList{QStringLiteral("first:%1=0").arg(listKey(type, DemoId))});
    QCOMPARE(lastCursor(path), QStringLiteral("-1"));
    QCOMPARE(FriendsManager::getCachedFriendCount(type, DemoId), size);
    // Once the page is cached, the same request is served from it with no second request.
    QCOMPARE(read(DemoId, 5, 10, list, answered), int(SUCCESS));
    QCOMPARE(list.size(), 10);
    QCOMPARE(requests(path), 1);
}

void tst_FriendsManager::cachedListServesOrDownloads_data()
{
    QTest::addColumn<QString>("cursor");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("served");
    // Cursor "0" marks a complete list of ids 1001 to 1020. Start 10 with count 20 is served the
    // 10 ids 1011 to 1020, and start 20 is past the end.
    QTest::addRow("complete, short answer") << "0" << 10 << 20 << int(SUCCESS) << 10;
    QTest::addRow("complete, past the end") << "0" << 20 << 5 << int(NO_MORE_DATA) << 0;
    // A nonzero cursor marks an open list. With 20 cached ids, start 0 with count 19 stops at
    // index 18 and is served, while count 20 reaches the last cached id and starts the next page.
    QTest::addRow("open, all cached ids asked") << "1000000020" << 0 << 20 << int(DATA_DOWNLOADING) << 0;
    QTest::addRow("open, fewer than cached") << "1000000020" << 0 << 19 << int(SUCCESS) << 19;
    QTest::addRow("open, past the end") << "1000000020" << 20 << 5 << int(DATA_DOWNLOADING) << 0;
}

void tst_FriendsManager::cachedListServesOrDownloads()
{
    QFETCH(QString, cursor);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, result);
    QFETCH(int, served);
    cache(FOLLOWER_IDS, DemoId, makeList(FOLLOWER_IDS, 20, cursor));
    // The pre-filled entry checks that a served page replaces the list's contents rather than
    // being appended to them.
    QStringList list{QStringLiteral("left over")};
    QCOMPARE(FriendsManager::getFollowers(DemoId, start, count, list, answered), result);
    if (result == SUCCESS) {
        QCOMPARE(list.size(), served);
        QCOMPARE(list.first(), QString::number(1001 + start));
    }
    if (result != DATA_DOWNLOADING) {
        QCOMPARE(requests(FollowerPath), 0);
        return;
    }
    QTRY_COMPARE(Answers.size(), 1);
    // The next page is asked for with the cursor cached with the list.
    QCOMPARE(lastCursor(FollowerPath), cursor);
    QCOMPARE(requests(FollowerPath), 1);
}

void tst_FriendsManager::pagesThroughFollowersWithoutDuplicates()
{
    downloadFirstFollowerPage();
    QStringList list;
    // The next page is asked twice before it arrives: one request, the
    // later callback told, the ids added once.
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 20, list, answered), int(DATA_DOWNLOADING));
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 20, list, answeredToo), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Answers.size(), 2);
    QCOMPARE(Answers.last(), QStringLiteral("second:%1=0").arg(listKey(FOLLOWER_IDS, DemoId)));
    // Two requests in all: the first page, and one request shared by both asks for the second
    // page.
    QCOMPARE(requests(FollowerPath), 2);
    QVERIFY(lastCursor(FollowerPath) != QLatin1String("-1"));

    QStringList all;
    readAll(FOLLOWER_IDS, DemoId, &all);
    // The two pages hold 27 distinct followers; a 19-digit id arrives with every digit intact.
    QCOMPARE(all.size(), 27);
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 27);
    QVERIFY(all.contains(QStringLiteral("9123456789012345679")));
    // Start 10 with count 20 gives only the 17 ids that remain, straight from the cache.
    QCOMPARE(FriendsManager::getFollowers(DemoId, 10, 20, list, answered), int(SUCCESS));
    QCOMPARE(list, all.mid(10));
    QCOMPARE(FriendsManager::getFollowers(DemoId, 27, 1, list, answered), int(NO_MORE_DATA));
    // Neither readAll nor the later reads sent a request, and no callback fired again.
    QCOMPARE(requests(FollowerPath), 2);
    QCOMPARE(Answers.size(), 2);
}

// A chain of cursors that goes on (each page new) ends at the page limit
// with what was read; nothing more is asked for.
void tst_FriendsManager::listEndsAtThePageLimit()
{
    // With a page limit of 1, the list ends after its first 20 ids even though the service's
    // cursor goes on.
    mService.config().set("Max/FriendsIdPages", 1);
    QStringList all;
    readAll(FOLLOWER_IDS, DemoId, &all);
    QCOMPARE(all.size(), 20);
    QCOMPARE(requests(FollowerPath), 1);
    QStringList list;
    QCOMPARE(FriendsManager::getFollowers(DemoId, 20, 20, list, answered), int(NO_MORE_DATA));
    QCOMPARE(requests(FollowerPath), 1);
    // The limit is set back because mService, and with it this config, is shared by the following
    // tests.
    mService.config().set("Max/FriendsIdPages", 50);
}

void tst_FriendsManager::listEndsAtThePagesItsCountNeeds_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("countKnown");
    QTest::addColumn<int>("hardCap");
    QTest::addColumn<int>("pages");
    // One id a page: 3 followers need 3 pages, and one more.
    QTest::addRow("count known") << "783214" << true << 50 << 4;
    // Here the hard cap of 2 is below the followers count plus one, so the cap decides the page
    // count.
    QTest::addRow("count known, hard cap lower") << "22360679" << true << 2 << 2;
    // With no user info cached, only the hard cap bounds the read.
    QTest::addRow("count unknown") << "31415926" << false << 6 << 6;
}

// The service's cursors never end: the list is read for as many pages as
// its owner's count needs, or up to the hard cap.
void tst_FriendsManager::listEndsAtThePagesItsCountNeeds()
{
    QFETCH(QString, userId);
    QFETCH(bool, countKnown);
    QFETCH(int, hardCap);
    QFETCH(int, pages);
    mService.config().set("Max/FriendsIdPages", hardCap);
    // Clears the user cache so the count-unknown row really has no followers count to go by.
    UsersManager::clearCaches();
    UserDynamicInfo info;
    if (countKnown) {
        QCOMPARE(UsersManager::downloadUserInfo(userId, answered), int(SUCCESS));
        QTRY_COMPARE(Answers.size(), 1);
        QCOMPARE(UsersManager::getUserDynamicInfo(userId, info), int(SUCCESS));
        // Pages read equal the followers count plus one, capped by the hard limit: with 3
        // followers and a cap of 50, that is 4.
        QCOMPARE(qMin(info.followersCount() + 1, hardCap), pages);
    } else {
        QCOMPARE(UsersManager::getUserDynamicInfo(userId, info), int(ERR_FAILED));
    }
    ServiceFault endless;
    endless.pathPrefix = FollowerPath;
    endless.kind = ServiceFault::Kind::EndlessIds;
    mService.service().setFault(endless);
    QStringList all;
    readAll(FOLLOWER_IDS, userId, &all);
    // The limit is set back before the comparisons, so a failed compare does not leave the low
    // limit for later tests.
    mService.config().set("Max/FriendsIdPages", 50);
    QCOMPARE(requests(FollowerPath), pages);
    // Each endless page carries one id, so the id count equals the page count.
    QCOMPARE(all.size(), pages);
}

void tst_FriendsManager::overlappingPageAddsOnlyNewIds()
{
    cache(FOLLOWER_IDS, DemoId, makeList(FOLLOWER_IDS, 20, QStringLiteral("77")));
    const QString key = listKey(FOLLOWER_IDS, DemoId);
    // Marks a download from cursor 77 as in flight, so the callback below is taken as the answer
    // to that request.
    FriendsManager::mDownlodingCursorHash.insert(key, QStringLiteral("77"));
    PackageProperty property;
    property.mType = FOLLOWER_IDS;
    property.mId = DemoId;
    // The 25-id page 1001 to 1025 overlaps the 20 cached ids. Only 1021 to 1025 are added, and
    // cursor 0 closes the list.
    FriendsManager::downloadPackageCallback(property, SUCCESS, makeList(FOLLOWER_IDS, 25, QStringLiteral("0")));
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, DemoId), 25);
    QStringList list;
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 30, list, answered), int(SUCCESS));
    QCOMPARE(list.last(), QStringLiteral("1025"));
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 25);

    // A page nobody asked for (a second answer of the same page) is dropped.
    FriendsManager::downloadPackageCallback(property, SUCCESS, makeList(FOLLOWER_IDS, 25, QStringLiteral("0")));
    // The count stays 25, because no download was pending when this page arrived.
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, DemoId), 25);
}

void tst_FriendsManager::staleListStartsFromFirstPage()
{
    QStringList all;
    readAll(FOLLOWING_IDS, DemoId, &all);
    QCOMPARE(all.size(), 17);
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWING_IDS, DemoId), 17);
    makeStale(FOLLOWING_IDS, DemoId);
    // An expired list counts as not cached, yet isMyFollowingUser still answers from it below.
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWING_IDS, DemoId), -1);
    bool follows = false;
    QCOMPARE(FriendsManager::isMyFollowingUser(QStringLiteral("16180339"), follows), int(SUCCESS));
    QVERIFY(follows);

    QStringList list;
    QCOMPARE(FriendsManager::getFollowing(DemoId, 0, 5, list, answered), int(DATA_DOWNLOADING));
    // Asking an expired list starts over from the first page, at cursor -1.
    QCOMPARE(lastCursor(FollowingPath), QStringLiteral("-1"));
    // Once that download has started, the expired list no longer answers isMyFollowingUser.
    QCOMPARE(FriendsManager::isMyFollowingUser(QStringLiteral("16180339"), follows), int(ERR_FAILED));
    QTRY_COMPARE(FriendsManager::getCachedFriendCount(FOLLOWING_IDS, DemoId), 17);
}

void tst_FriendsManager::pageOfDroppedListIsNotAdopted()
{
    downloadFirstFollowerPage();
    QStringList list;
    // A 300 ms delay keeps the second page in flight while the list expires.
    mService.service().setFault(fault(ServiceFault::Kind::Delay, FollowerPath));
    QCOMPARE(FriendsManager::getFollowers(DemoId, 20, 20, list, answered), int(DATA_DOWNLOADING));
    // The list goes stale while its second page is on its way.
    makeStale(FOLLOWER_IDS, DemoId);
    // Asking the expired list sends no new request; the pending download's callback is replaced by
    // answeredToo.
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 20, list, answeredToo), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Answers.size(), 2);
    // The late page of the expired list is not added; only the newer callback hears of it, with
    // DATA_EXPIRED.
    QCOMPARE(Answers.last(), QStringLiteral("second:%1=%2").arg(listKey(FOLLOWER_IDS, DemoId)).arg(DATA_EXPIRED));
    QCOMPARE(requests(FollowerPath), 2);
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, DemoId), -1);

    mService.service().clearFaults();
    QStringList all;
    // With the fault cleared, a read from scratch gives the same 27 distinct ids.
    readAll(FOLLOWER_IDS, DemoId, &all);
    QCOMPARE(all.size(), 27);
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 27);
}

void tst_FriendsManager::failedPageLeavesListUnchanged()
{
    downloadFirstFollowerPage();
    QStringList list;
    mService.service().setFault(fault(ServiceFault::Kind::TruncatedJson, FollowerPath));
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 20, list, answered), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Answers.size(), 2);
    // The broken page is reported with a nonzero code and the 20 cached ids stay as they were.
    QVERIFY(!Answers.last().endsWith(QLatin1String("=0")));
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, DemoId), 20);
    QStringList all;
    // The fault was served once, so the retry of the second page succeeds.
    readAll(FOLLOWER_IDS, DemoId, &all);
    QCOMPARE(all.size(), 27);
}

void tst_FriendsManager::nextCursorNotDecimalIsRefusedWithoutRequest_data()
{
    // Each row serves a page whose next_cursor is not a plain decimal integer of at least -1.
    QTest::addColumn<QByteArray>("page");
    QTest::addRow("fragment") << QByteArray("{\"ids\":[1001,1002],\"next_cursor\":\"5#\"}");
    QTest::addRow("second parameter") << QByteArray("{\"ids\":[1001,1002],\"next_cursor\":\"5&user_id=1\"}");
    QTest::addRow("path") << QByteArray("{\"ids\":[1001,1002],\"next_cursor\":\"5/../../x\"}");
    QTest::addRow("below minus one") << QByteArray("{\"ids\":[1001,1002],\"next_cursor\":-2}");
}

void tst_FriendsManager::nextCursorNotDecimalIsRefusedWithoutRequest()
{
    QFETCH(QByteArray, page);
    ServiceFault served;
    served.pathPrefix = FollowerPath;
    served.kind = ServiceFault::Kind::Status;
    served.status = 200;
    served.body = page;
    mService.service().setFault(served);
    QStringList list;
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 2, list, answered), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Answers.size(), 1);
    // The two ids of the page are still cached even though its cursor is refused.
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, DemoId), 2);

    // Reading on needs the next page; it is refused at once, with no callback left pending.
    QCOMPARE(FriendsManager::getFollowers(DemoId, 0, 20, list, answered), int(INVALID_PARAMETER));
    QVERIFY(FriendsManager::mDownlodingCallbackHash.isEmpty());
    // The 100 ms wait gives any request or callback sent in error time to show.
    QTest::qWait(100);
    QCOMPARE(requests(FollowerPath), 1);
    QCOMPARE(Answers.size(), 1);
}

void tst_FriendsManager::followAndUnfollowKeepListsInStep()
{
    bool follows = true;
    // isMyFollowingUser fails while DemoId's following list is not cached.
    QCOMPARE(FriendsManager::isMyFollowingUser(YukiId, follows), int(ERR_FAILED));
    QStringList all;
    readAll(FOLLOWING_IDS, DemoId, &all);
    QCOMPARE(all.size(), 17);
    readAll(FOLLOWER_IDS, YukiId, &all);
    QCOMPARE(all.size(), 7);
    QCOMPARE(FriendsManager::isMyFollowingUser(YukiId, follows), int(SUCCESS));
    QVERIFY(!follows);
    makeStale(FOLLOWING_IDS, DemoId);
    makeStale(FOLLOWER_IDS, YukiId);

    // The edit also brings back both expired lists: getFollowing and getFollowers below succeed
    // with no download.
    QCOMPARE(FriendsManager::addFollowing(YukiId, DemoId), int(SUCCESS));
    QCOMPARE(FriendsManager::addFollowing(YukiId, DemoId), int(SUCCESS)); // no second copy
    QStringList mine;
    QCOMPARE(FriendsManager::getFollowing(DemoId, 0, 30, mine, answered), int(SUCCESS));
    QCOMPARE(mine.size(), 18);
    QCOMPARE(mine.first(), YukiId);
    QStringList theirs;
    QCOMPARE(FriendsManager::getFollowers(YukiId, 0, 30, theirs, answered), int(SUCCESS));
    QCOMPARE(theirs.size(), 8);
    QCOMPARE(theirs.last(), DemoId);
    QCOMPARE(FriendsManager::isMyFollowingUser(YukiId, follows), int(SUCCESS));
    QVERIFY(follows);

    QCOMPARE(FriendsManager::removeFollowing(YukiId, DemoId), int(SUCCESS));
    // Removing the follow brings both lists back to their counts before the add.
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWING_IDS, DemoId), 17);
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, YukiId), 7);
    QCOMPARE(FriendsManager::isMyFollowingUser(YukiId, follows), int(SUCCESS));
    QVERIFY(!follows);
    // Lists that are not cached are left alone.
    QCOMPARE(FriendsManager::addFollowing(QStringLiteral("783214"), DemoId), int(SUCCESS));
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWER_IDS, QStringLiteral("783214")), -1);
    // Only the two readAll calls reached the service; follow bookkeeping sends no id requests.
    QCOMPARE(requests(FollowerPath) + requests(FollowingPath), 2);
}

void tst_FriendsManager::friendshipTestAnswers_data()
{
    QTest::addColumn<QString>("following");
    QTest::addColumn<QString>("follower");
    QTest::addColumn<bool>("follows");
    QTest::addRow("a follower of demo") << "demo" << "yuki" << true;
    QTest::addRow("followed by demo") << "grete" << "demo" << true;
    QTest::addRow("not followed by demo") << "lena_k" << "demo" << false;
}

void tst_FriendsManager::friendshipTestAnswers()
{
    QFETCH(QString, following);
    QFETCH(QString, follower);
    QFETCH(bool, follows);
    QCOMPARE(FriendsManager::checkFriendship(following, follower, tested), int(DATA_DOWNLOADING));
    QTRY_COMPARE(Friendships.size(), 1);
    QCOMPARE(Friendships.first(), QStringLiteral("first:%1>%2=%3,0").arg(following, follower).arg(follows));
    const RequestLogEntry request = mService.service().requestLog().last();
    QCOMPARE(request.path, FriendshipPath);
    // The follower is sent as screen_name_a and the following user as screen_name_b.
    QVERIFY(request.parameters.contains(qMakePair(QStringLiteral("screen_name_a"), follower)));
    QVERIFY(request.parameters.contains(qMakePair(QStringLiteral("screen_name_b"), following)));
}

void tst_FriendsManager::secondFriendshipTestDropsFirstCallback()
{
    QCOMPARE(FriendsManager::checkFriendship(QStringLiteral("demo"), QStringLiteral("yuki"), tested),
             int(DATA_DOWNLOADING));
    QCOMPARE(FriendsManager::checkFriendship(QStringLiteral("demo"), QStringLiteral("yuki"), testedToo),
             int(DATA_DOWNLOADING));
    QTRY_COMPARE(Friendships.size(), 1);
    // The 200 ms wait shows that the first callback never fires; only the second one is told.
    QTest::qWait(200);
    QCOMPARE(Friendships, QStringList{QStringLiteral("second:demo>yuki=1,0")});
    // The second ask shares the first one's request.
    QCOMPARE(requests(FriendshipPath), 1);
    // No answer is cached: the next test asks the service again.
    QCOMPARE(FriendsManager::checkFriendship(QStringLiteral("demo"), QStringLiteral("yuki"), tested),
             int(DATA_DOWNLOADING));
    QTRY_COMPARE(Friendships.size(), 2);
    QCOMPARE(requests(FriendshipPath), 2);
}

void tst_FriendsManager::failedFriendshipTestPassesFalse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addRow("refused") << int(ServiceFault::Kind::Status);
    // "true" cut to "tr", or no word at all, is no answer either.
    QTest::addRow("cut short") << int(ServiceFault::Kind::TruncatedJson);
    QTest::addRow("garbled") << int(ServiceFault::Kind::MalformedJson);
    QTest::addRow("empty") << int(ServiceFault::Kind::EmptyBody);
}

void tst_FriendsManager::failedFriendshipTestPassesFalse()
{
    QFETCH(int, kind);
    mService.service().setFault(fault(ServiceFault::Kind(kind), FriendshipPath));
    QCOMPARE(FriendsManager::checkFriendship(QStringLiteral("demo"), QStringLiteral("yuki"), tested),
             int(DATA_DOWNLOADING));
    QTRY_COMPARE(Friendships.size(), 1);
    // A failed test passes follows as false with a negative error code.
    QVERIFY(Friendships.first().startsWith(QLatin1String("first:demo>yuki=0,-")));
}

QTEST_GUILESS_MAIN(tst_FriendsManager)
#include "tst_friendsmanager.moc"
