/*
 * Drives Connection and the Api actions against a local ServiceFixture whose faults each case
 * sets. The cases cover progress then finish, the error codes for missing, refused, dropped,
 * unanswered, redirected, looping and untrusted requests, and how post answers are judged. Every
 * callback goes through record() into Events. init() empties that list, clears the service's
 * faults and log, restores the cable status and releases the connections that startGet registered,
 * so no case sees another's state.
 */
#include "core/appglobals.h"
#include "core/errorcode.h"
#include "net/connection.h"
#include "net/jsonparser.h"
#include "net/murmeloapi.h"
#include "net/postrequest.h"
#include "support/emulation.h"
#include "support/servicefixture.h"

#include <QProcess>
#include <QtTest>

namespace {

struct Event
{
    QString url;
    CallbackType type;
    int value;
};

// record is a free function, so whatever it receives lands in this file-level list, which init()
// empties before each case.
QList<Event> Events;

void record(QString url, CallbackType type, int value)
{
    Events.append({url, type, value});
}

// Collapses runs of one type: Progress, Progress, Finished gives Progress, Finished.
QList<CallbackType> typesOf(const QList<Event> &events)
{
    QList<CallbackType> types;
    for (const Event &event : events) {
        if (types.isEmpty() || types.last() != event.type)
            types << event.type;
    }
    return types;
}

bool finished(const QList<Event> &events)
{
    // A Finished or Error event is the last one a request reports.
    return !events.isEmpty()
           && (events.last().type == CALLBACK_Finished || events.last().type == CALLBACK_Error);
}

int countOf(const QList<Event> &events, CallbackType type)
{
    return int(std::count_if(events.begin(), events.end(), [type](const Event &e) { return e.type == type; }));
}

} // namespace

class tst_Connection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void getReportsProgressThenFinished();
    void getFailures_data();
    void getFailures();
    void firstResponseTimeoutReportsOneError();
    void cableOutGivesUpAfterShortTimeout();
    void redirectionIsFollowedUnderTheFirstUrl();
    void redirectionLoopEnds();
    void untrustedCertificateIsRefused();
    void hostNotFound();
    void postRequestJudgesTheAnswer_data();
    void postRequestJudgesTheAnswer();
    void actionsChangeTheService();
    void registryReleasesOnlyItsOwn();

private:
    Connection *startGet(const QString &url, int timeoutMs = 40000);
    int errorAfter(const QString &url, int timeoutMs = 40000);

    ServiceFixture mService;
    QList<Connection *> mConnections;
};

void tst_Connection::initTestCase()
{
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_Connection::init()
{
    Events.clear();
    // A case that pulls the cable (cableOutGivesUpAfterShortTimeout) would otherwise leave every
    // later request running on the short timeout.
    NetworkCableStatus = true;
    mService.service().clearFaults();
    mService.service().clearLog();
    for (Connection *connection : qAsConst(mConnections))
        Connection::releaseConnection(connection);
    mConnections.clear();
}

Connection *tst_Connection::startGet(const QString &url, int timeoutMs)
{
    Connection *connection = Connection::createConnection();
    // Registered before get() is called, so init() releases the connection even when starting it
    // fails.
    mConnections << connection;
    connection->setCallback(record);
    connection->setFirstResponseTimeout(timeoutMs);
    if (connection->get(url) != SUCCESS)
        return nullptr;
    return connection;
}

int tst_Connection::errorAfter(const QString &url, int timeoutMs)
{
    Connection *connection = startGet(url, timeoutMs);
    // A failed start, or no final event within 20 s, returns SUCCESS, which makes any comparison
    // against an expected error code fail.
    if (!connection || !QTest::qWaitFor([] { return finished(Events); }, 20000))
        return SUCCESS;
    return connection->getErrorCode();
}

void tst_Connection::getReportsProgressThenFinished()
{
    const QString url = Api::homeTimelineUrl({}, {});
    Connection *connection = startGet(url);
    QVERIFY(connection);
    QTRY_VERIFY(finished(Events));
    QCOMPARE(Events.last().type, CALLBACK_Finished);
    QCOMPARE(countOf(Events, CALLBACK_Finished), 1);
    QCOMPARE(countOf(Events, CALLBACK_Error), 0);
    // Progress must never go down or past 100, and must end at exactly 100. Every event must carry
    // the requested URL.
    int lastPercent = -1;
    for (const Event &event : qAsConst(Events)) {
        QCOMPARE(event.url, url);
        if (event.type == CALLBACK_Progress) {
            QVERIFY(event.value >= lastPercent && event.value <= 100);
            lastPercent = event.value;
        }
    }
    QCOMPARE(lastPercent, 100);
    const int size = connection->getAvailableSize();
    QVERIFY(size > 0);
    QByteArray body(size, '\0');
    QCOMPARE(connection->readData(body.data(), size), size);
    QVERIFY(body.trimmed().startsWith('['));
    QCOMPARE(connection->getErrorCode(), int(SUCCESS));
}

void tst_Connection::getFailures_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("expected");
    QTest::addRow("not found") << "/img/no-such-picture.png" << int(NET_REJECTED);
    // Nothing listens on port 1 of the local host, so the connection is refused.
    QTest::addRow("refused port") << "https://127.0.0.1:1/1.1/x.json" << int(NET_REFUSED);
    QTest::addRow("dropped connection") << "/1.1/statuses/home_timeline.json?drop" << int(NET_FAILED);
}

void tst_Connection::getFailures()
{
    QFETCH(QString, url);
    QFETCH(int, expected);
    if (url.contains("drop")) {
        ServiceFault fault;
        fault.pathPrefix = "/1.1/statuses/home_timeline.json";
        fault.kind = ServiceFault::Kind::DropConnection;
        mService.service().setFault(fault);
    }
    // Paths starting with '/' go to the fixture's API host. Full URLs are used as given.
    const QString full = url.startsWith('/') ? mService.api(url) : url;
    QCOMPARE(errorAfter(full), expected);
    QCOMPARE(Events.last().url, full);
}

void tst_Connection::firstResponseTimeoutReportsOneError()
{
    ServiceFault fault;
    fault.pathPrefix = "/1.1/statuses/home_timeline.json";
    fault.kind = ServiceFault::Kind::NoAnswer;
    mService.service().setFault(fault);
    // A 300 ms first-response timeout against a service that never answers.
    QCOMPARE(errorAfter(Api::homeTimelineUrl({}, {}), 300), int(NET_TIMEOUT));
    QCOMPARE(Events.last().value, int(QNetworkReply::TimeoutError));
    // The extra wait gives a second error time to arrive; there must be none, and no progress
    // event before the single error.
    QTest::qWait(200);
    QCOMPARE(typesOf(Events), QList<CallbackType>{CALLBACK_Error});
    QCOMPARE(countOf(Events, CALLBACK_Error), 1);
}

void tst_Connection::cableOutGivesUpAfterShortTimeout()
{
    ServiceFault fault;
    fault.pathPrefix = "/1.1/statuses/home_timeline.json";
    fault.kind = ServiceFault::Kind::NoAnswer;
    mService.service().setFault(fault);
    NetworkCableStatus = false;
    QElapsedTimer clock;
    clock.start();
    // Uses the default 40 s timeout, but with the cable out the request must give up within 1.4 to
    // 10 seconds.
    QCOMPARE(errorAfter(Api::homeTimelineUrl({}, {})), int(NET_TIMEOUT));
    QVERIFY2(clock.elapsed() >= 1400 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

void tst_Connection::redirectionIsFollowedUnderTheFirstUrl()
{
    ServiceFault fault;
    fault.pathPrefix = "/1.1/old/place.json";
    fault.kind = ServiceFault::Kind::Redirect;
    fault.location = Api::homeTimelineUrl({}, {}).toLatin1();
    mService.service().setFault(fault);
    const QString url = mService.api("/1.1/old/place.json");
    QVERIFY(startGet(url));
    QTRY_VERIFY(finished(Events));
    QCOMPARE(Events.last().type, CALLBACK_Finished);
    QCOMPARE(countOf(Events, CALLBACK_Finished), 1);
    // The redirect leads to the home timeline, yet every event still carries the URL that was
    // first asked for.
    for (const Event &event : qAsConst(Events))
        QCOMPARE(event.url, url);
}

void tst_Connection::redirectionLoopEnds()
{
    ServiceFault fault;
    fault.pathPrefix = "/1.1/loop.json";
    fault.kind = ServiceFault::Kind::RedirectLoop;
    mService.service().setFault(fault);
    QCOMPARE(errorAfter(mService.api("/1.1/loop.json")), int(NET_FAILED));
    QCOMPARE(countOf(Events, CALLBACK_Error), 1);
    QCOMPARE(countOf(Events, CALLBACK_Finished), 0);
    // Eleven requests reach the service, the first and ten redirections, before the loop ends in a
    // single error.
    QCOMPARE(mService.service().requestLog().size(), 11);
}

void tst_Connection::untrustedCertificateIsRefused()
{
    // With no CA certificates configured, the service's certificate is not trusted, so neither the
    // get nor the post may reach it.
    mService.config().set("Network/CaCertificates", QString());
    QCOMPARE(errorAfter(Api::homeTimelineUrl({}, {})), int(NET_FAILED));
    QString answer;
    QCOMPARE(Api::postTweet("never sent", &answer), int(NET_FAILED));
    QVERIFY(answer.isEmpty());
    // Restored before the last check, so a failure there still leaves later cases with the
    // certificate.
    mService.config().set("Network/CaCertificates", mService.service().caCertificatePath());
    QVERIFY(mService.service().requestLog().isEmpty());
}

void tst_Connection::hostNotFound()
{
    // Name look-ups must not leave this machine: run the request in a
    // network namespace of its own, where no resolver can be reached.
    if (qEnvironmentVariableIsSet("MURMELO_ISOLATED")) {
        // In the child started below, which runs in its own network namespace, the reserved
        // .invalid name cannot be resolved.
        QCOMPARE(errorAfter("https://no-such-host.invalid/1.1/x.json"), int(NET_HOST_NOT_FOUND));
        return;
    }
    if (UnderEmulation)
        QSKIP("under user-mode emulation CTest runs this case in its own network namespace (tst_connection_hostnotfound)");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MURMELO_ISOLATED", "1");
    child.setProcessEnvironment(environment);
    // Runs this test binary again with only hostNotFound selected, so that it takes the
    // MURMELO_ISOLATED branch above.
    child.start("unshare", {"--net", QCoreApplication::applicationFilePath(), "hostNotFound"});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit)
        QSKIP("cannot run in a network namespace of its own here");
    const QByteArray output = child.readAll();
    if (output.contains("unshare failed"))
        QSKIP("no permission for a network namespace");
    // The child's exit code carries its verdict, and its output becomes the message when it
    // failed.
    QVERIFY2(child.exitCode() == 0, output.constData());
}

void tst_Connection::postRequestJudgesTheAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("expected");
    // Only a complete object counts as success, and leading blanks are allowed. Arrays, bare
    // values, and cut-short or garbled objects give ERR_FAILED.
    QTest::addRow("object after blanks") << QByteArray("  \n {\"id\": 1}") << int(SUCCESS);
    QTest::addRow("array") << QByteArray("[{\"id\": 1}]") << int(ERR_FAILED);
    QTest::addRow("text") << QByteArray("true") << int(ERR_FAILED);
    QTest::addRow("object cut short") << QByteArray("{\"id\": 1, \"text\": \"hal") << int(ERR_FAILED);
    QTest::addRow("garbled after the brace") << QByteArray("{\"id\": 1,, \"text\"") << int(ERR_FAILED);
}

void tst_Connection::postRequestJudgesTheAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(int, expected);
    ServiceFault fault;
    fault.pathPrefix = "/1.1/statuses/update.json";
    fault.kind = ServiceFault::Kind::Status;
    fault.status = 200;
    fault.body = body;
    mService.service().setFault(fault);
    QString answer;
    QCOMPARE(Api::postTweet("judged", &answer), expected);
    // The body comes back in the answer whatever the verdict.
    QCOMPARE(answer, QString::fromUtf8(body));
}

void tst_Connection::actionsChangeTheService()
{
    QString answer;
    QCOMPARE(Api::postTweet(QString::fromUtf8("Grüße vom Sofa 🛋 & more"), &answer), int(SUCCESS));
    QVERIFY2(answer.contains(QString::fromUtf8("Grüße vom Sofa 🛋 & more")), qPrintable(answer));
    // The new tweet's id is taken as the text between "id_str":" and the next quote.
    const QString postedId = answer.section("\"id_str\":\"", 1, 1).section('"', 0, 0);
    QVERIFY(!postedId.isEmpty());

    QCOMPARE(Api::replyTweet(postedId, "a reply", &answer), int(SUCCESS));
    QVERIFY(answer.contains(postedId));
    QCOMPARE(Api::favoriteTweet(postedId, &answer), int(SUCCESS));
    QVERIFY(answer.contains("\"favorited\":true"));
    QCOMPARE(Api::unfavoriteTweet(postedId, &answer), int(SUCCESS));
    QVERIFY(answer.contains("\"favorited\":false"));
    QCOMPARE(Api::deleteTweet(postedId, &answer), int(SUCCESS));
    // Once the tweet is deleted, a second delete is rejected by the service.
    QCOMPARE(Api::deleteTweet(postedId, &answer), int(NET_REJECTED));

    // Someone else's tweet from the home timeline, and its author.
    QVERIFY(startGet(Api::homeTimelineUrl({}, {})));
    QTRY_VERIFY(finished(Events));
    Connection *connection = mConnections.last();
    QByteArray timeline(connection->getAvailableSize(), '\0');
    QCOMPARE(connection->readData(timeline.data(), timeline.size()), timeline.size());
    JsonParser parser;
    // Wrapped in an object because JsonParser would turn a top-level array into keys "0", "1", …
    // and "length"; under "list" the tweets come back as a list.
    const QVariantList tweets = parser.parse("{\"list\":" + QString::fromUtf8(timeline) + "}").value("list").toList();
    const QString demoId = mService.service().demoAccount().userId;
    QVariantHash foreign;
    for (const QVariant &tweet : tweets) {
        const QVariantHash hash = tweet.toHash();
        // A tweet by another user that is not a retweet, so that its author can be unfollowed and
        // followed again.
        if (hash.value("user").toHash().value("id_str").toString() != demoId && !hash.contains("retweeted_status")) {
            foreign = hash;
            break;
        }
    }
    QVERIFY(!foreign.isEmpty());
    const QString authorId = foreign.value("user").toHash().value("id_str").toString();
    QCOMPARE(Api::retweet(foreign.value("id_str").toString()), int(SUCCESS));
    QCOMPARE(Api::unfollow(authorId), int(SUCCESS));
    QCOMPARE(Api::follow(authorId), int(SUCCESS));
    // An empty id gives ERR_FAILED here, not the INVALID_PARAMETER of a malformed id.
    QCOMPARE(Api::follow(QString()), int(ERR_FAILED));
}

void tst_Connection::registryReleasesOnlyItsOwn()
{
    Connection stranger;
    // A Connection that createConnection did not make is not in the registry and is not released.
    QVERIFY(!Connection::releaseConnection(&stranger));
    Connection *own = Connection::createConnection();
    QPointer<Connection> watch(own);
    QVERIFY(Connection::releaseConnection(own));
    QVERIFY(!Connection::releaseConnection(own));
    // A second release fails. The object is destroyed, possibly only once the event loop runs,
    // which is why QTRY_VERIFY waits for it.
    QTRY_VERIFY(watch.isNull());
}

QTEST_MAIN(tst_Connection)
#include "tst_connection.moc"
