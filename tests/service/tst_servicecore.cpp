/*
 * Tests the service's fault injection, its handling of requests that overlap, and its admin
 * endpoints. A ServiceFault pairs a path prefix with a kind and an optional request count.
 * setFault installs it directly, and the /_admin/fault endpoint installs it over HTTP. The request
 * log records which fault hit each request and masks the OAuth values. /_admin/secrets then lists
 * the raw values that the masking hid, and /_admin/home-tweet puts a new status at the top of the
 * demo home timeline. Every test function and data row starts from reset().
 */
#include "localservice.h"
#include "signedclient.h"

#include <QtTest>

namespace {
// This path lies under the /1.1/statuses/ prefix used by fault(), so every rule built there hits
// it.
const QString Timeline = QStringLiteral("/1.1/statuses/home_timeline.json");
// Used as the given body for Status faults and compared byte for byte with what comes back.
const QByteArray OverCapacity = "{\"errors\":[{\"code\":130,\"message\":\"Over capacity\"}]}";

bool isJson(const QByteArray &body)
{
    QJsonParseError error;
    QJsonDocument::fromJson(body, &error);
    return error.error == QJsonParseError::NoError;
}

// Each rule built here covers every path under /1.1/statuses/. With a times count of 2,
// faultWithTimesAppliesToThatManyRequests shows the rule stops after that many matching requests.
ServiceFault fault(ServiceFault::Kind kind, int times = 0)
{
    ServiceFault fault;
    fault.pathPrefix = QStringLiteral("/1.1/statuses/");
    fault.kind = kind;
    fault.times = times;
    return fault;
}
}

class TestServiceCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void faultKnobDoesWhatItSays_data();
    void faultKnobDoesWhatItSays();
    void faultWithTimesAppliesToThatManyRequests();
    void delayedAnswerDoesNotHoldOthersBack();
    void adminEndpointSetsFaultsAndShowsMaskedLog();
    void adminSecretsHoldWhatTheLogMasks();
    void homeTweetTopsDemoTimeline_data();
    void homeTweetTopsDemoTimeline();

private:
    LocalService mService;
};

void TestServiceCore::initTestCase()
{
    QVERIFY2(mService.start(), qPrintable(mService.errorString()));
}

void TestServiceCore::init()
{
    mService.reset();
}

void TestServiceCore::faultKnobDoesWhatItSays_data()
{
    // The kind is stored as an int and cast back to ServiceFault::Kind. When finished is false,
    // the reply never completed within the client's timeout.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("error");
    // "json": a valid JSON answer; "given": the fault's body; "empty";
    // "cut": a strict prefix of the normal answer; "broken": not JSON; "any".
    QTest::addColumn<QString>("body");

    using Kind = ServiceFault::Kind;
    QTest::addRow("delay") << int(Kind::Delay) << true << 200 << 0 << "json";
    // Only the 1500 ms timeout passed to get ends this row: the reply stays unfinished and carries
    // the canceled error.
    QTest::addRow("no answer") << int(Kind::NoAnswer) << false << 0 << int(QNetworkReply::OperationCanceledError) << "empty";
    QTest::addRow("status with body") << int(Kind::Status) << true << 503 << int(QNetworkReply::ServiceUnavailableError) << "given";
    QTest::addRow("empty body") << int(Kind::EmptyBody) << true << 200 << 0 << "empty";
    QTest::addRow("truncated JSON") << int(Kind::TruncatedJson) << true << 200 << 0 << "cut";
    QTest::addRow("malformed JSON") << int(Kind::MalformedJson) << true << 200 << 0 << "broken";
    QTest::addRow("redirect") << int(Kind::Redirect) << true << 302 << 0 << "any";
    QTest::addRow("redirect loop") << int(Kind::RedirectLoop) << true << 302 << 0 << "any";
    QTest::addRow("dropped connection") << int(Kind::DropConnection) << true << 0 << int(QNetworkReply::RemoteHostClosedError) << "empty";
}

void TestServiceCore::faultKnobDoesWhatItSays()
{
    QFETCH(int, kind);
    QFETCH(bool, finished);
    QFETCH(int, status);
    QFETCH(int, error);
    QFETCH(QString, body);

    SignedClient client(mService);
    // The normal body is fetched before the fault is installed. The "json" row must equal it, and
    // the "cut" row must be a non-empty strict prefix of it that no longer parses.
    const QByteArray normal = client.get(Timeline).body;
    ServiceFault rule = fault(ServiceFault::Kind(kind));
    // Every field is filled for every kind, and each kind uses only what it needs. The location,
    // for example, is checked only for Redirect.
    rule.delayMs = 400;
    rule.status = 503;
    rule.body = OverCapacity;
    rule.location = "http://127.0.0.1:9/elsewhere";
    mService.setFault(rule);

    // The 1500 ms timeout is longer than the 400 ms delay, so the Delay row still finishes with
    // the normal answer.
    const Answer answer = client.get(Timeline, QVariantMap(), 1500);
    QCOMPARE(answer.finished, finished);
    QCOMPARE(answer.status, status);
    QCOMPARE(int(answer.error), error);
    if (body == QLatin1String("json"))
        QCOMPARE(answer.body, normal);
    else if (body == QLatin1String("given"))
        QCOMPARE(answer.body, OverCapacity);
    else if (body == QLatin1String("empty"))
        QVERIFY(answer.body.isEmpty());
    else if (body == QLatin1String("cut"))
        QVERIFY(!answer.body.isEmpty() && normal.startsWith(answer.body) && !isJson(answer.body));
    else if (body == QLatin1String("broken"))
        QVERIFY(!answer.body.isEmpty() && !isJson(answer.body));

    if (ServiceFault::Kind(kind) == ServiceFault::Kind::Delay)
        QVERIFY(answer.elapsedMs >= 400);
    if (ServiceFault::Kind(kind) == ServiceFault::Kind::Redirect)
        QCOMPARE(answer.location, rule.location);
    // The loop's Location must point back at the same timeline path on the API origin, followed by
    // a query string.
    if (ServiceFault::Kind(kind) == ServiceFault::Kind::RedirectLoop)
        QVERIFY(answer.location.startsWith((mService.apiOrigin() + Timeline + '?').toUtf8()));
    // The log names the fault that hit the request using ServiceFault::kindName, which ties the
    // log text to the enum.
    QCOMPARE(mService.requestLog().last().fault, ServiceFault::kindName(ServiceFault::Kind(kind)));
}

void TestServiceCore::faultWithTimesAppliesToThatManyRequests()
{
    SignedClient client(mService);
    // With times set to 2, the first two timeline requests get empty bodies and the third gets
    // valid JSON again.
    mService.setFault(fault(ServiceFault::Kind::EmptyBody, 2));
    QVERIFY(client.get(Timeline).body.isEmpty());
    QVERIFY(client.get(Timeline).body.isEmpty());
    QVERIFY(isJson(client.get(Timeline).body));
}

// A 2000 ms delay holds the timeline request open while the users/show request, which lies outside
// the fault prefix, must finish in under 1500 ms. The delayed reply must not have finished by
// then, but must still end with 200 within 3000 ms. This passes only if the service answers one
// request while another is delayed.
void TestServiceCore::delayedAnswerDoesNotHoldOthersBack()
{
    SignedClient client(mService);
    ServiceFault slow = fault(ServiceFault::Kind::Delay);
    slow.delayMs = 2000;
    mService.setFault(slow);
    QScopedPointer<QNetworkReply> delayed(client.startGet(Timeline));
    // The spy is attached before any event loop runs, so the finished signal cannot fire before it
    // is watched.
    QSignalSpy delayedFinished(delayed.data(), &QNetworkReply::finished);

    const Answer quick = client.get(QStringLiteral("/1.1/users/show.json"), {{"screen_name", "demo"}});
    QCOMPARE(quick.status, 200);
    QVERIFY(quick.elapsedMs < 1500);
    QCOMPARE(delayedFinished.count(), 0);
    QVERIFY(delayedFinished.wait(3000));
    QCOMPARE(delayed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

void TestServiceCore::adminEndpointSetsFaultsAndShowsMaskedLog()
{
    SignedClient client(mService);
    const QUrl admin(mService.webOrigin() + QStringLiteral("/_admin/fault"));
    // times is 1, so only the next timeline request gets 503; the one after it is normal again.
    const QByteArray rule = "{\"path\":\"/1.1/statuses/\",\"kind\":\"status\",\"status\":503,\"times\":1}";
    QCOMPARE(client.postForm(admin, rule).status, 200);
    QCOMPARE(client.get(Timeline).status, 503);
    QCOMPARE(client.get(Timeline).status, 200);

    const Answer log = client.fetch(QUrl(mService.webOrigin() + QStringLiteral("/_admin/log")));
    const QJsonArray entries = QJsonDocument::fromJson(log.body).array();
    // Exactly two entries means the admin fault request made before them does not appear in the
    // log.
    QCOMPARE(entries.size(), 2);
    const QJsonObject first = entries.first().toObject();
    QCOMPARE(first.value("fault").toString(), QStringLiteral("status"));
    QCOMPARE(first.value("parameters").toObject().value("oauth_token").toString(), QStringLiteral("***"));
    QVERIFY(!log.body.contains(mService.demoAccount().accessToken.toUtf8()));

    // An admin reset must empty the in-process request log as well.
    QCOMPARE(client.postForm(QUrl(mService.webOrigin() + QStringLiteral("/_admin/reset")), QByteArray()).status, 200);
    QVERIFY(mService.requestLog().isEmpty());
}

void TestServiceCore::adminSecretsHoldWhatTheLogMasks()
{
    SignedClient client(mService);
    QCOMPARE(client.get(Timeline).status, 200);
    const QJsonArray log = QJsonDocument::fromJson(
        client.fetch(QUrl(mService.webOrigin() + QStringLiteral("/_admin/log"))).body).array();
    // One signed request gives one log entry, whose oauth_signature value is masked.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().toObject().value("parameters").toObject().value("oauth_signature").toString(), QStringLiteral("***"));

    const Answer answer = client.fetch(QUrl(mService.webOrigin() + QStringLiteral("/_admin/secrets")));
    QCOMPARE(answer.status, 200);
    const QVariantList secrets = QJsonDocument::fromJson(answer.body).array().toVariantList();
    const DemoAccount demo = mService.demoAccount();
    // The consumer key is not a secret here: the list must hold the access token, token secret and
    // consumer secret, must not hold the key, and must have exactly one more value.
    for (const QString &secret : {demo.accessToken, demo.tokenSecret, demo.consumerSecret})
        QVERIFY2(secrets.contains(secret), qPrintable(secret));
    // The signature the service received, besides the token it was signed with.
    QCOMPARE(secrets.size(), 4);
    QVERIFY(!secrets.contains(demo.consumerKey));
}

void TestServiceCore::homeTweetTopsDemoTimeline_data()
{
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    // Only a followed user with non-empty text is accepted. A user who is not followed, an unknown
    // user or an empty text each get 400.
    QTest::addRow("a followed user") << "wei" << QString::fromUtf8("新しいツイート ✨") << 200;
    QTest::addRow("a user not followed") << "yuki" << "Nobody sees this" << 400;
    QTest::addRow("an unknown user") << "nobody" << "Nobody sees this" << 400;
    QTest::addRow("an empty text") << "wei" << "" << 400;
}

void TestServiceCore::homeTweetTopsDemoTimeline()
{
    QFETCH(QString, screenName);
    QFETCH(QString, text);
    QFETCH(int, status);
    SignedClient client(mService);
    // The top id is read before the admin call, so a refused request can be shown to leave the top
    // of the timeline unchanged.
    const QString before = QJsonDocument::fromJson(client.get(Timeline).body).array().first().toObject()
                               .value("id_str").toString();
    const QUrl admin(mService.webOrigin() + QStringLiteral("/_admin/home-tweet"));
    const QJsonObject request{{"screen_name", screenName}, {"text", text}};
    const Answer answer = client.postForm(admin, QJsonDocument(request).toJson());
    QCOMPARE(answer.status, status);

    const QJsonObject top = QJsonDocument::fromJson(client.get(Timeline).body).array().first().toObject();
    if (status != 200) {
        QCOMPARE(top.value("id_str").toString(), before);
        return;
    }
    // The id returned by the admin endpoint must be the one now at the top of the timeline.
    QCOMPARE(top.value("id_str").toString(), QJsonDocument::fromJson(answer.body).object().value("id_str").toString());
    QCOMPARE(top.value("text").toString(), text);
    QCOMPARE(top.value("user").toObject().value("screen_name").toString(), screenName);
}

QTEST_GUILESS_MAIN(TestServiceCore)
#include "tst_servicecore.moc"
