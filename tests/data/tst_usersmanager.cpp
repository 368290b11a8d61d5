/*
 * Drives UsersManager's user cache against the same local service fixture. init clears the cache,
 * resets the service and sets a 60-second lifetime. Tests download users through the real
 * users/show path and read identity and counts back, sometimes editing a cached record directly.
 * Callbacks append "callback:id=result" strings to Answers, which QTRY waits on, and requests()
 * counts users/show requests in the log.
 */
#include "core/errorcode.h"
#include "data/packageproperty.h"
#include "data/usersmanager.h"
#include "support/servicefixture.h"

#include <QtTest>

using CountChange = int (*)(const QString &userId);
// Lets count-change function pointers and ServiceFault values serve as QTest data columns.
Q_DECLARE_METATYPE(CountChange)
Q_DECLARE_METATYPE(ServiceFault)

namespace {

const QString DemoId = QStringLiteral("4816309");
// Equals 2^53 + 1, which a double cannot hold exactly, so comparing identity.mId with it shows the
// id stayed exact.
const QString LenaId = QStringLiteral("9007199254740993");
const QString UserPath = QStringLiteral("/1.1/users/show.json");

QStringList Answers; // "callback:id=result" of every download callback
// Bounds how many times retrying asks again; init resets it to 0.
int RetriesLeft = 0;

void answered(PackageProperty &property, ErrorCode result)
{
    Answers << QStringLiteral("first:%1=%2").arg(property.mId).arg(result);
}

void answeredToo(PackageProperty &property, ErrorCode result)
{
    Answers << QStringLiteral("second:%1=%2").arg(property.mId).arg(result);
}

// Asks again from inside the callback while retries are left, as the main
// screen's refresh of the user name does.
void retrying(PackageProperty &property, ErrorCode result)
{
    answered(property, result);
    // Post-decrement: starting at 2, one failure retries and leaves 1, and the following success
    // stops retrying.
    if (result != SUCCESS && RetriesLeft-- > 0)
        UsersManager::downloadUserInfo(property.mId, retrying);
}

} // namespace

class tst_UsersManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void downloadCachesUserWithExactId();
    void twoRequestsForOneUserSendOneRequest();
    void staleCountsComeBackMarkedExpired();
    void countChangesRenewCounts_data();
    void countChangesRenewCounts();
    void failedDownloadCachesNothingAndRetrySendsAgain_data();
    void failedDownloadCachesNothingAndRetrySendsAgain();
    void userIdNotDecimalIsRefusedWithoutRequest_data();
    void userIdNotDecimalIsRefusedWithoutRequest();

private:
    // Counts only requests to UserPath.
    int requests();
    void download(const QString &userId);
    // Reads mUserCache directly so tests can age or edit a cached user.
    User *cached(const QString &userId) const;

    ServiceFixture mService;
};

void tst_UsersManager::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_UsersManager::init()
{
    UsersManager::clearCaches();
    mService.service().reset();
    mService.config().set("Max/PageCacheSeconds", 60);
    Answers.clear();
    RetriesLeft = 0;
}

void tst_UsersManager::cleanupTestCase()
{
    UsersManager::clearCaches();
}

int tst_UsersManager::requests()
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    return int(std::count_if(log.begin(), log.end(), [](const RequestLogEntry &e) { return e.path == UserPath; }));
}

void tst_UsersManager::download(const QString &userId)
{
    const int before = Answers.size();
    QCOMPARE(UsersManager::downloadUserInfo(userId, answered), int(SUCCESS));
    QTRY_COMPARE(Answers.size(), before + 1);
    QCOMPARE(Answers.last(), QStringLiteral("first:%1=0").arg(userId));
}

User *tst_UsersManager::cached(const QString &userId) const
{
    return UsersManager::mUserCache.object(userId);
}

void tst_UsersManager::downloadCachesUserWithExactId()
{
    UserStaticInfo identity;
    // Before any download both reads fail.
    QCOMPARE(UsersManager::getUserStaticInfo(LenaId, identity), int(ERR_FAILED));
    UserDynamicInfo counts;
    QCOMPARE(UsersManager::getUserDynamicInfo(LenaId, counts), int(ERR_FAILED));

    download(LenaId);
    QCOMPARE(UsersManager::getUserStaticInfo(LenaId, identity), int(SUCCESS));
    QCOMPARE(identity.mId, LenaId);
    QCOMPARE(identity.mScreenName, QStringLiteral("lena_k"));
    QCOMPARE(UsersManager::getUserDynamicInfo(LenaId, counts), int(SUCCESS));
    QCOMPARE(counts.friendsCount(), 6);

    // Two downloads send two requests but leave one cache entry.
    download(LenaId); // a second download replaces the cached user
    QCOMPARE(UsersManager::mUserCache.size(), 1);
    QCOMPARE(requests(), 2);
}

void tst_UsersManager::twoRequestsForOneUserSendOneRequest()
{
    QCOMPARE(UsersManager::downloadUserInfo(DemoId, answered), int(SUCCESS));
    QCOMPARE(UsersManager::downloadUserInfo(DemoId, answeredToo), int(SUCCESS));
    // The same callback registered again is stored once, so only two answers arrive.
    QCOMPARE(UsersManager::downloadUserInfo(DemoId, answered), int(SUCCESS)); // stored once
    QTRY_COMPARE(Answers.size(), 2);
    // The extra wait shows no late third answer follows.
    QTest::qWait(200);
    QCOMPARE(Answers.size(), 2);
    QVERIFY(Answers.contains(QStringLiteral("first:4816309=0")));
    QVERIFY(Answers.contains(QStringLiteral("second:4816309=0")));
    QCOMPARE(requests(), 1);
}

void tst_UsersManager::staleCountsComeBackMarkedExpired()
{
    download(DemoId);
    // Sixty-one seconds back passes the 60-second lifetime.
    cached(DemoId)->mDynamicInfo.mUpdateTime = QDateTime::currentDateTime().addSecs(-61);
    UserDynamicInfo counts;
    // Stale counts are still returned, marked DATA_EXPIRED, while the identity stays valid.
    QCOMPARE(UsersManager::getUserDynamicInfo(DemoId, counts), int(DATA_EXPIRED));
    QCOMPARE(counts.friendsCount(), 17);
    UserStaticInfo identity;
    QCOMPARE(UsersManager::getUserStaticInfo(DemoId, identity), int(SUCCESS));
    QCOMPARE(identity.mScreenName, QStringLiteral("demo"));
}

void tst_UsersManager::countChangesRenewCounts_data()
{
    // start sets both counts; friends and statuses are the expected counts after the change.
    QTest::addColumn<CountChange>("change");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("friends");
    QTest::addColumn<int>("statuses");
    QTest::addRow("follow") << &UsersManager::increaseFriendsCount << 5 << 6 << 5;
    QTest::addRow("unfollow") << &UsersManager::decreaseFriendsCount << 5 << 4 << 5;
    // Unfollowing at zero keeps the count at zero.
    QTest::addRow("unfollow at zero") << &UsersManager::decreaseFriendsCount << 0 << 0 << 0;
    QTest::addRow("post") << &UsersManager::increaseStatusesCount << 5 << 5 << 6;
    QTest::addRow("delete") << &UsersManager::decreaseStatusesCount << 5 << 5 << 4;
}

void tst_UsersManager::countChangesRenewCounts()
{
    QFETCH(CountChange, change);
    QFETCH(int, start);
    QFETCH(int, friends);
    QFETCH(int, statuses);
    // With no cached user every count change fails.
    QCOMPARE(change(DemoId), int(ERR_FAILED));

    download(DemoId);
    UserDynamicInfo &info = cached(DemoId)->mDynamicInfo;
    info.mFriendsCount = start;
    info.mStatusesCount = start;
    // Counts are made stale first, so the SUCCESS read below shows the change also renewed their
    // time.
    info.mUpdateTime = QDateTime::currentDateTime().addSecs(-61);
    QCOMPARE(change(DemoId), int(SUCCESS));
    UserDynamicInfo counts;
    QCOMPARE(UsersManager::getUserDynamicInfo(DemoId, counts), int(SUCCESS));
    QCOMPARE(counts.friendsCount(), friends);
    QCOMPARE(counts.statusesCount(), statuses);
}

void tst_UsersManager::failedDownloadCachesNothingAndRetrySendsAgain_data()
{
    QTest::addColumn<ServiceFault>("fault");
    QTest::addColumn<int>("result");
    // One fault is copied into each row, changing only kind, status or body; the last row answers
    // 200 with a body lacking the user, which is a parse failure.
    ServiceFault fault;
    fault.pathPrefix = UserPath;
    fault.times = 1;
    fault.kind = ServiceFault::Kind::Status;
    fault.status = 404;
    QTest::addRow("not found") << fault << int(NET_REJECTED);
    fault.kind = ServiceFault::Kind::EmptyBody;
    QTest::addRow("empty answer") << fault << int(NET_NO_DATA);
    fault.kind = ServiceFault::Kind::MalformedJson;
    QTest::addRow("malformed answer") << fault << int(PARSE_FAILED);
    fault.kind = ServiceFault::Kind::Status;
    fault.status = 200;
    fault.body = "{\"errors\":[]}";
    QTest::addRow("answer without the user") << fault << int(PARSE_FAILED);
}

void tst_UsersManager::failedDownloadCachesNothingAndRetrySendsAgain()
{
    QFETCH(ServiceFault, fault);
    QFETCH(int, result);
    mService.service().setFault(fault);
    RetriesLeft = 2;
    QCOMPARE(UsersManager::downloadUserInfo(DemoId, retrying), int(SUCCESS));
    QTRY_COMPARE(Answers.size(), 2);
    // The first answer carries the row's error; the retry from inside the callback succeeds.
    QCOMPARE(Answers, QStringList({QStringLiteral("first:4816309=%1").arg(result), QStringLiteral("first:4816309=0")}));
    QCOMPARE(RetriesLeft, 1);
    QCOMPARE(requests(), 2);
    UserStaticInfo identity;
    // The successful retry cached the user.
    QCOMPARE(UsersManager::getUserStaticInfo(DemoId, identity), int(SUCCESS));
}

void tst_UsersManager::userIdNotDecimalIsRefusedWithoutRequest_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addRow("second parameter") << "12&user_id=13";
    QTest::addRow("encoded second parameter") << "12%26x%3D1";
    QTest::addRow("fragment") << "12#";
    // A blank id is refused like the others.
    QTest::addRow("blank") << " ";
    QTest::addRow("minus one") << "-1";
}

void tst_UsersManager::userIdNotDecimalIsRefusedWithoutRequest()
{
    QFETCH(QString, userId);
    // Refusal is synchronous with no callback registered; after the wait there is neither a
    // request nor an answer.
    QCOMPARE(UsersManager::downloadUserInfo(userId, answered), int(INVALID_PARAMETER));
    QVERIFY(UsersManager::mDownlodingCallbackHash.isEmpty());
    QTest::qWait(100);
    QCOMPARE(requests(), 0);
    QVERIFY(Answers.isEmpty());
}

QTEST_GUILESS_MAIN(tst_UsersManager)
#include "tst_usersmanager.moc"
