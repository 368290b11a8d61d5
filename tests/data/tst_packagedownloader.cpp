/*
 * Tests PackageDownloader::download against the fake service. Each call gets a URL, a
 * PackageProperty and a callback, and the callback records its name, the property key, the result
 * and the package in the shared Deliveries list. Faults on one path prefix shape the answer:
 * status, delay, empty, truncated or malformed body, or a dropped connection. The tests then check
 * which result code reaches the callback, whether a package comes with it, and that each request
 * is delivered only once. cleanup waits until the downloader's three static in-flight hashes are
 * empty, so no test leaves work behind for the next.
 */
#include "core/errorcode.h"
#include "data/package.h"
#include "data/packagedownloader.h"
#include "data/packagetype.h"
#include "data/tweet.h"
#include "net/murmeloapi.h"
#include "support/servicefixture.h"

#include <QtTest>

#include <memory>

namespace {

struct Delivery
{
    QString callback;
    QString key;
    int result;
    // Takes ownership of the raw package pointer the callback receives, so the package is freed
    // when Deliveries is cleared.
    std::shared_ptr<Package> package;
};

QList<Delivery> Deliveries;

void record(const char *callback, PackageProperty &property, ErrorCode result, Package *package)
{
    // A null package becomes an empty shared_ptr, which the tests read as "no package".
    Deliveries.append({QString::fromLatin1(callback), property.key(), result, std::shared_ptr<Package>(package)});
}

void first(PackageProperty &property, ErrorCode result, Package *package)
{
    record("first", property, result, package);
}

void second(PackageProperty &property, ErrorCode result, Package *package)
{
    record("second", property, result, package);
}

PackageProperty homeProperty()
{
    PackageProperty property;
    // Only the type is set, so the key is built from the type and an empty id.
    property.mType = HOME_TIMELINE;
    return property;
}

const char *const HomePath = "/1.1/statuses/home_timeline.json";

} // namespace

class tst_PackageDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deliversParsedPackage();
    void failuresReachCallbackWithNullPackage_data();
    void failuresReachCallbackWithNullPackage();
    void sameKeyTwiceCallsLaterCallbackOnce();
    void sameUrlTwiceCancelsEarlierRequest();
    void searchErrorIsDeliveredAsSuccess();
    void unknownContentAnswerIsJudgedByItsBody_data();
    void unknownContentAnswerIsJudgedByItsBody();
    void legacySearchHostErrorIsNotSuccess();
    void unreachableHostIsReported();

private:
    bool idle() const;
    void setFault(ServiceFault::Kind kind, int status = 500, int delayMs = 0);

    ServiceFixture mService;
};

void tst_PackageDownloader::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_PackageDownloader::init()
{
    Deliveries.clear();
    mService.service().clearFaults();
    mService.service().clearLog();
}

void tst_PackageDownloader::cleanup()
{
    // Nothing may stay behind after the last answer.
    QTRY_VERIFY(idle());
    // Clearing again here frees the packages held by this test's deliveries before the next test
    // starts.
    Deliveries.clear();
}

bool tst_PackageDownloader::idle() const
{
    // Connections, properties and callbacks are tracked in separate hashes; all three must be
    // empty when nothing is pending.
    return PackageDownloader::mDownlodingConnectionHash.isEmpty()
           && PackageDownloader::mDownlodingPropertyHash.isEmpty()
           && PackageDownloader::mDownlodingCallbackHash.isEmpty();
}

void tst_PackageDownloader::setFault(ServiceFault::Kind kind, int status, int delayMs)
{
    ServiceFault fault;
    fault.pathPrefix = QString::fromLatin1(HomePath);
    fault.kind = kind;
    fault.status = status;
    fault.delayMs = delayMs;
    // Every fault set through this helper carries the same error object as its body.
    fault.body = "{\"errors\":[{\"code\":131,\"message\":\"Internal error\"}]}";
    mService.service().setFault(fault);
}

void tst_PackageDownloader::deliversParsedPackage()
{
    QCOMPARE(PackageDownloader::download(Api::homeTimelineUrl({}, {}), homeProperty(), first), int(SUCCESS));
    QTRY_COMPARE(Deliveries.size(), 1);
    const Delivery &delivery = Deliveries.first();
    QCOMPARE(delivery.result, int(SUCCESS));
    // The key joins the property's type and id; the id is empty here.
    QCOMPARE(delivery.key, QStringLiteral("_Type:2; _ID:"));
    QVERIFY(delivery.package);
    QCOMPARE(delivery.package->mType, int(HOME_TIMELINE));
    QCOMPARE(delivery.package->mItems.size(), 20);
    // The package carries its own download time, which must be within a few seconds of now.
    QVERIFY(delivery.package->mUpdateTime.secsTo(QDateTime::currentDateTime()) < 5);
    QVERIFY(delivery.package->mErrorStr.isEmpty());
    QVERIFY(!delivery.package->itemAt<Tweet>(0)->id().isEmpty());
    // A delivered answer leaves no entry behind in any of the three hashes.
    QVERIFY(idle());
}

void tst_PackageDownloader::failuresReachCallbackWithNullPackage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("expected");

    QTest::addRow("0-byte reply") << int(ServiceFault::Kind::EmptyBody) << 200 << int(NET_NO_DATA);
    QTest::addRow("server error") << int(ServiceFault::Kind::Status) << 500 << int(NET_FAILED);
    // The result depends on the status: 404 expects NET_REJECTED, while 401 and 500 both expect
    // NET_FAILED; a 200 reply with no body expects NET_NO_DATA rather than a parse error.
    QTest::addRow("not found") << int(ServiceFault::Kind::Status) << 404 << int(NET_REJECTED);
    QTest::addRow("unauthorised") << int(ServiceFault::Kind::Status) << 401 << int(NET_FAILED);
    QTest::addRow("truncated JSON") << int(ServiceFault::Kind::TruncatedJson) << 200 << int(PARSE_FAILED);
    QTest::addRow("malformed JSON") << int(ServiceFault::Kind::MalformedJson) << 200 << int(PARSE_FAILED);
    QTest::addRow("dropped connection") << int(ServiceFault::Kind::DropConnection) << 200 << int(NET_FAILED);
}

void tst_PackageDownloader::failuresReachCallbackWithNullPackage()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, expected);

    setFault(ServiceFault::Kind(kind), status);
    QCOMPARE(PackageDownloader::download(Api::homeTimelineUrl({}, {}), homeProperty(), first), int(SUCCESS));
    QTRY_COMPARE(Deliveries.size(), 1);
    QCOMPARE(Deliveries.first().result, expected);
    // Every failure comes with a null package, so callbacks must check for it before use.
    QVERIFY(!Deliveries.first().package);
    QTest::qWait(100); // a late end-of-reply report must not deliver again
    QCOMPARE(Deliveries.size(), 1);
}

void tst_PackageDownloader::sameKeyTwiceCallsLaterCallbackOnce()
{
    // Same property, different URLs: the later one answers late.
    ServiceFault fault;
    fault.pathPrefix = QStringLiteral("/1.1/statuses/user_timeline.json");
    fault.kind = ServiceFault::Kind::Delay;
    fault.delayMs = 300;
    mService.service().setFault(fault);
    const QString userUrl = Api::userTimelineUrl(mService.service().demoAccount().userId);
    QCOMPARE(PackageDownloader::download(Api::homeTimelineUrl({}, {}), homeProperty(), first), int(SUCCESS));
    // Both calls share one key, so the later callback replaces the earlier one; the undelayed home
    // answer arrives first and is handed to "second".
    QCOMPARE(PackageDownloader::download(userUrl, homeProperty(), second), int(SUCCESS));

    QTRY_COMPARE(Deliveries.size(), 1);
    QCOMPARE(Deliveries.first().callback, QStringLiteral("second"));
    QCOMPARE(Deliveries.first().result, int(SUCCESS));
    // The second answer finds no callback and is dropped.
    QTRY_VERIFY(idle());
    QTest::qWait(100);
    QCOMPARE(Deliveries.size(), 1);
}

void tst_PackageDownloader::sameUrlTwiceCancelsEarlierRequest()
{
    // Holds the home answer back 200 ms with status 200, so the first request is still open when
    // the second one starts.
    setFault(ServiceFault::Kind::Delay, 200, 200);
    const QString url = Api::homeTimelineUrl({}, {});
    QCOMPARE(PackageDownloader::download(url, homeProperty(), first), int(SUCCESS));
    QCOMPARE(PackageDownloader::download(url, homeProperty(), second), int(SUCCESS));

    // This is checked without waiting: starting the same URL again cancels the earlier request at
    // once, and its callback gets NET_CANCELED before download returns.
    QCOMPARE(Deliveries.size(), 1);
    QCOMPARE(Deliveries.first().callback, QStringLiteral("first"));
    QCOMPARE(Deliveries.first().result, int(NET_CANCELED));
    QTRY_COMPARE(Deliveries.size(), 2);
    QCOMPARE(Deliveries.last().callback, QStringLiteral("second"));
    QCOMPARE(Deliveries.last().result, int(SUCCESS));
    QCOMPARE(Deliveries.last().package->mItems.size(), 20);
    // The cancelled request must not deliver again once its delayed answer would have arrived.
    QTest::qWait(300);
    QCOMPARE(Deliveries.size(), 2);
}

void tst_PackageDownloader::searchErrorIsDeliveredAsSuccess()
{
    PackageProperty property;
    property.mType = SEARCHED_TWEETS;
    // The test expects this query's error answer to be delivered as SUCCESS: an empty package that
    // carries the error text and the searched string.
    property.mSearchedStr = QStringLiteral("#rejected");
    const QString url = Api::searchTweetUrl(property.mSearchedStr, {}, {});
    QCOMPARE(PackageDownloader::download(url, property, first), int(SUCCESS));
    QTRY_COMPARE(Deliveries.size(), 1);
    QCOMPARE(Deliveries.first().result, int(SUCCESS));
    const Package *package = Deliveries.first().package.get();
    QVERIFY(package->mItems.isEmpty());
    QCOMPARE(package->mErrorStr, QStringLiteral("Invalid query"));
    QCOMPARE(package->mSearchedStr, QStringLiteral("#rejected"));
}

void tst_PackageDownloader::unknownContentAnswerIsJudgedByItsBody_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("errorText");

    // 4xx codes without a network error of their own: the network layer
    // reports them as unknown content and leaves the answer to us.
    QTest::addRow("420 with the service's error text")
        << int(SEARCHED_TWEETS) << 420 << QByteArray("{\"statuses\": [], \"error\": \"Enhance your calm\"}")
        << int(SUCCESS) << 0 << "Enhance your calm";
    QTest::addRow("429 with a page") << int(HOME_TIMELINE) << 429 << QByteArray("[{\"id_str\": \"42\"}]")
                                     << int(SUCCESS) << 1 << QString();
    // An error object where a list of tweets is expected fails parsing, as does a list where a
    // search expects an object (the 422 row).
    QTest::addRow("429 with an error object") << int(HOME_TIMELINE) << 429
                                              << QByteArray("{\"errors\":[{\"code\":88}]}") << int(PARSE_FAILED)
                                              << 0 << QString();
    QTest::addRow("422 with a list for a search") << int(SEARCHED_TWEETS) << 422 << QByteArray("[]")
                                                  << int(PARSE_FAILED) << 0 << QString();
    // A reply with no body gives NET_NO_DATA whatever its status.
    QTest::addRow("429 without a body") << int(HOME_TIMELINE) << 429 << QByteArray() << int(NET_NO_DATA) << 0
                                        << QString();
}

void tst_PackageDownloader::unknownContentAnswerIsJudgedByItsBody()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, expected);
    QFETCH(int, items);
    QFETCH(QString, errorText);

    PackageProperty property = homeProperty();
    QString url = Api::homeTimelineUrl({}, {});
    if (type == SEARCHED_TWEETS) {
        property.mType = SEARCHED_TWEETS;
        property.mSearchedStr = QStringLiteral("sofa");
        url = Api::searchTweetUrl(property.mSearchedStr, {}, {});
    }
    ServiceFault fault;
    // The fault covers only the path of the URL actually requested, whether home or search.
    fault.pathPrefix = QUrl(url).path();
    fault.kind = ServiceFault::Kind::Status;
    fault.status = status;
    fault.body = body;
    mService.service().setFault(fault);
    QCOMPARE(PackageDownloader::download(url, property, first), int(SUCCESS));
    QTRY_COMPARE(Deliveries.size(), 1);
    QCOMPARE(Deliveries.first().result, expected);
    // A package is delivered exactly when the result is SUCCESS.
    QCOMPARE(bool(Deliveries.first().package), expected == SUCCESS);
    if (Deliveries.first().package) {
        QCOMPARE(Deliveries.first().package->mItems.size(), items);
        QCOMPARE(Deliveries.first().package->mErrorStr, errorText);
    }
    QTest::qWait(100); // the end of the reply is reported once
    QCOMPARE(Deliveries.size(), 1);
}

void tst_PackageDownloader::legacySearchHostErrorIsNotSuccess()
{
    // The error itself is not reported on that host, but the end of the
    // reply must not hand the error body on as a page.
    mService.config().set("Service/SearchHostPrefix", mService.service().apiOrigin());
    setFault(ServiceFault::Kind::Status, 500);
    QCOMPARE(PackageDownloader::download(Api::homeTimelineUrl({}, {}), homeProperty(), first), int(SUCCESS));
    QTRY_COMPARE(Deliveries.size(), 1);
    // Reset before the checks, so a failing QCOMPARE, which returns at once, cannot leave this
    // setting behind for later tests.
    mService.config().set("Service/SearchHostPrefix", QString());
    QCOMPARE(Deliveries.first().result, int(NET_FAILED));
    QVERIFY(!Deliveries.first().package);
}

void tst_PackageDownloader::unreachableHostIsReported()
{
    // Nothing normally listens on port 1 of the loopback address, so the connection is refused and
    // reported as NET_REFUSED.
    QCOMPARE(PackageDownloader::download(QStringLiteral("https://127.0.0.1:1/1.1/x.json"), homeProperty(), first),
             int(SUCCESS));
    QTRY_COMPARE(Deliveries.size(), 1);
    QCOMPARE(Deliveries.first().result, int(NET_REFUSED));
    QVERIFY(!Deliveries.first().package);
}

QTEST_GUILESS_MAIN(tst_PackageDownloader)
#include "tst_packagedownloader.moc"
