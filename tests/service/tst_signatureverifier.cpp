/*
 * Checks SignatureVerifier against raw HTTP text. parse() sends the bytes through
 * HttpRequest::take and ServiceRequest to build a SignedRequest. verify then checks it against the
 * registered consumer and token secrets and a current time supplied by the caller. The tests cover
 * building the signature base string, accepting known-good signatures, the refusal code for each
 * altered part of a request, and refusing a nonce that is used again. A verifier keeps the nonces
 * it has seen, so the replay test must call verify twice on the same instance.
 */
#include "httprequest.h"
#include "servicerequest.h"
#include "signatureverifier.h"

#include <QtTest>

namespace {
// RFC 5849, section 1.2: a GET with its parameters in the query.
const QByteArray PhotosRequest =
    "GET /photos?file=vacation.jpg&size=original&oauth_consumer_key=dpx95u4j0o4d8s18"
    "&oauth_token=nnpp935s01sl7vtp&oauth_signature_method=HMAC-SHA1&oauth_timestamp=1191242096"
    "&oauth_nonce=kllo9940pd9333jh&oauth_version=1.0&oauth_signature=tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D"
    " HTTP/1.1\r\nHost: photos.example.net\r\n\r\n";
// This equals the request's own oauth_timestamp, so these rows sit at the center of the allowed
// time window.
const qint64 PhotosTime = 1191242096;

// RFC 5849, section 3.1: parameters in the query, the body and the
// Authorization header. The signature printed there is not the HMAC of the
// base string printed in section 3.4.1.1; this is.
const QByteArray ExampleRequest =
    "POST /request?b5=%3D%253D&a3=a&c%40=&a2=r%20b HTTP/1.1\r\nHost: example.com\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n"
    "Authorization: OAuth realm=\"Example\", oauth_consumer_key=\"9djdj82h48djs9d2\", "
    "oauth_token=\"kkg2d1bg8f75shh5\", oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"137131201\", "
    "oauth_nonce=\"7d8f3e4a\", oauth_signature=\"r6%2FTJjbCOr97%2F%2BUU0NsvSne7s5g%3D\"\r\n\r\nc2&a3=2+q";
// The accepting row checks at this time plus 299 seconds, while the refusing rows use plus or
// minus 301, so the window's edge lies between those values.
const qint64 ExampleTime = 137131201;

// A request token asked for with the callback address left unencoded in the
// query and signed over the entries exactly as sent.
const QByteArray CallbackAsSentRequest =
    "GET /oauth/request_token?oauth_callback=http://127.0.0.1:8080&oauth_consumer_key=Kq3vRt8LmPz2XwYb6Nd"
    "&oauth_nonce=12345&oauth_timestamp=1700000000&oauth_signature_method=HMAC-SHA1&oauth_version=1.0"
    "&oauth_signature=CcdShmnHqHJ35qaZLI5Xf17c2%2FE%3D HTTP/1.1\r\nHost: 127.0.0.1:8443\r\n\r\n";

// The text is taken by value because take consumes bytes from it. Anything short of a complete
// request yields a default SignedRequest. With secure set to false, the base string's URL starts
// with http, as the expected string below shows.
SignedRequest parse(QByteArray text, bool secure)
{
    HttpRequest http;
    if (HttpRequest::take(&text, &http) != HttpRequest::State::Complete)
        return SignedRequest();
    return ServiceRequest(http, secure).signedRequest();
}

// By default this registers the consumer secret that the photos request was signed with. The
// refusal rows may pass another secret instead.
SignatureVerifier photosVerifier(const QString &consumerSecret = QStringLiteral("kd24iq12o263ja94"))
{
    SignatureVerifier verifier;
    verifier.setConsumer(QStringLiteral("dpx95u4j0o4d8s18"), consumerSecret);
    verifier.addToken(QStringLiteral("nnpp935s01sl7vtp"), QStringLiteral("pfkkdhi9sl3r4s00"));
    return verifier;
}
}

class TestSignatureVerifier : public QObject
{
    Q_OBJECT

private slots:
    void baseStringMatchesPublishedExample();
    void acceptsCorrectSignature_data();
    void acceptsCorrectSignature();
    void refusesTamperedRequest_data();
    void refusesTamperedRequest();
    void refusesReplayedNonce();
};

void TestSignatureVerifier::baseStringMatchesPublishedExample()
{
    // Parameters from the query, the form body and the Authorization header are merged and sorted,
    // leaving out realm and oauth_signature. The body's "a3=2+q" turns + into a space, so it is
    // encoded as 2%20q and then again as 2%2520q. It sorts before the query's a3=a. The bare "c2"
    // in the body becomes c2 with an empty value.
    QCOMPARE(SignatureVerifier::baseString(parse(ExampleRequest, false)),
             QByteArray("POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D"
                        "%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a"
                        "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkk9d7dh3"
                        "k39sjv7"));
}

void TestSignatureVerifier::acceptsCorrectSignature_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("consumerKey");
    QTest::addColumn<QString>("consumerSecret");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("tokenSecret");
    QTest::addColumn<qint64>("now");

    QTest::addRow("published GET example") << PhotosRequest << false << "dpx95u4j0o4d8s18" << "kd24iq12o263ja94"
                                           << "nnpp935s01sl7vtp" << "pfkkdhi9sl3r4s00" << PhotosTime;
    QTest::addRow("published POST example") << ExampleRequest << false << "9djdj82h48djs9d2" << "j49sk3j29djd"
                                            << "kkg2d1bg8f75shh5" << "dh893hdasih9" << ExampleTime + 299;
    // This row has no token, so addToken is skipped and the verdict's token must come back empty.
    // The callback is accepted while still unencoded in the query, just as it was signed.
    QTest::addRow("callback signed as sent") << CallbackAsSentRequest << true << "Kq3vRt8LmPz2XwYb6Nd"
                                             << "h7TgPw2QzL9mKx4RbVn6JcYe8SdFu3AiWo5GlHq1Ut" << QString()
                                             << QString() << qint64(1700000000);
}

void TestSignatureVerifier::acceptsCorrectSignature()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, secure);
    QFETCH(QString, consumerKey);
    QFETCH(QString, consumerSecret);
    QFETCH(QString, token);
    QFETCH(QString, tokenSecret);
    QFETCH(qint64, now);

    SignatureVerifier verifier;
    verifier.setConsumer(consumerKey, consumerSecret);
    if (!token.isEmpty())
        verifier.addToken(token, tokenSecret);
    const SignatureVerdict verdict = verifier.verify(parse(request, secure), now);
    QVERIFY2(verdict.ok, qPrintable(verdict.reason));
    // verdict.token names the token the request was checked against; it is empty when none was
    // registered.
    QCOMPARE(verdict.token, token);
}

void TestSignatureVerifier::refusesTamperedRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("consumerSecret");
    QTest::addColumn<bool>("tokenKnown");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("code");

    QByteArray changedParameter = PhotosRequest;
    changedParameter.replace("size=original", "size=large");
    QByteArray changedMethod = PhotosRequest;
    // This overwrites the first three bytes, GET, so only the method differs from the signed
    // request.
    changedMethod.replace(0, 3, "PUT");
    QByteArray changedPath = PhotosRequest;
    changedPath.replace("/photos?", "/photo?");
    QByteArray unknownConsumer = PhotosRequest;
    unknownConsumer.replace("dpx95u4j0o4d8s18", "dpe17v3u9c6u8z34");
    QByteArray noSignature = PhotosRequest;
    // Renaming the parameter leaves the request with no oauth_signature at all, which gives its
    // own code rather than a mismatch.
    noSignature.replace("&oauth_signature=", "&oauth_sig=");
    const QString secret = QStringLiteral("kd24iq12o263ja94");

    QTest::addRow("changed parameter") << changedParameter << secret << true << PhotosTime << 32;
    QTest::addRow("changed method") << changedMethod << secret << true << PhotosTime << 32;
    QTest::addRow("changed path") << changedPath << secret << true << PhotosTime << 32;
    QTest::addRow("changed consumer secret") << PhotosRequest << "kd32ny96f274oy22" << true << PhotosTime << 32;
    // An unknown consumer key gives the same code 32 as a wrong signature, not a separate code.
    QTest::addRow("unknown consumer key") << unknownConsumer << secret << true << PhotosTime << 32;
    QTest::addRow("unknown token") << PhotosRequest << secret << false << PhotosTime << 89;
    QTest::addRow("timestamp over 5 minutes old") << PhotosRequest << secret << true << PhotosTime + 301 << 135;
    QTest::addRow("timestamp over 5 minutes ahead") << PhotosRequest << secret << true << PhotosTime - 301 << 135;
    QTest::addRow("no signature") << noSignature << secret << true << PhotosTime << 215;
}

void TestSignatureVerifier::refusesTamperedRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, consumerSecret);
    QFETCH(bool, tokenKnown);
    QFETCH(qint64, now);
    QFETCH(int, code);

    SignatureVerifier verifier = photosVerifier(consumerSecret);
    // The request stays unchanged and only the token's registration is removed, so code 89 comes
    // from the token lookup alone.
    if (!tokenKnown)
        verifier.removeToken(QStringLiteral("nnpp935s01sl7vtp"));
    const SignatureVerdict verdict = verifier.verify(parse(request, false), now);
    QVERIFY(!verdict.ok);
    QCOMPARE(verdict.code, code);
    QVERIFY(!verdict.reason.isEmpty());
}

void TestSignatureVerifier::refusesReplayedNonce()
{
    SignatureVerifier verifier = photosVerifier();
    QVERIFY(verifier.verify(parse(PhotosRequest, false), PhotosTime).ok);
    // The same nonce and timestamp are sent again one second later, still inside the time window,
    // so only the record of the stored nonce can refuse it.
    const SignatureVerdict replay = verifier.verify(parse(PhotosRequest, false), PhotosTime + 1);
    QVERIFY(!replay.ok);
    QCOMPARE(replay.reason, QStringLiteral("nonce already used with this time stamp"));
}

QTEST_GUILESS_MAIN(TestSignatureVerifier)
#include "tst_signatureverifier.moc"
