/*
 * Tests the OAuth signing code against outside references: HMAC-SHA1 against fixed RFC 2202
 * digests or Qt's QMessageAuthenticationCode, and whole signed URLs from the Api builders against
 * QOAuth1Signature. received() takes a signed URL apart the way a service would. oracleSignature()
 * then recomputes the signature from those parts, using the consumer secret and the token secret
 * the test set, and the two signatures must agree exactly. Each test that signs first sets the
 * token secret through SignedInAccount, because signingKey reflects whatever secret was set last.
 */
#include "core/systemconfig.h"
#include "net/murmeloapi.h"
#include "net/oauth.h"
#include "net/signedinaccount.h"
#include "support/testconfig.h"

#include <QOAuth1Signature>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using Builder = std::function<QString()>;
// Registering the std::function type lets a lambda travel in a test data column, so each URL is
// built inside the test function after the row's token secret is set.
Q_DECLARE_METATYPE(Builder)

namespace {

// Holds one signed URL after received(): the address without its query, every other parameter
// percent-decoded, and oauth_signature kept apart because it is not part of what is signed.
struct SignedRequest
{
    QUrl url;
    QVariantMap params;
    QString signature;
};

// Splits a signed text into its address, its decoded parameters and the
// signature, as a service receives it.
SignedRequest received(const QString &text)
{
    SignedRequest request;
    // Everything before the first ? is the address; the query is split on & and each pair at its
    // first =.
    const int question = text.indexOf('?');
    request.url = QUrl(text.left(question));
    const QStringList pairs = text.mid(question + 1).split('&');
    for (const QString &pair : pairs) {
        const int equals = pair.indexOf('=');
        const QString name = QUrl::fromPercentEncoding(pair.left(equals).toLatin1());
        const QString value = QUrl::fromPercentEncoding(pair.mid(equals + 1).toLatin1());
        if (name == "oauth_signature")
            request.signature = value;
        else
            request.params.insert(name, value);
    }
    return request;
}

// The signature an independent OAuth implementation computes.
QString oracleSignature(const SignedRequest &request, bool post, const QString &tokenSecret)
{
    // The method flag must match how the row's URL is sent, because the method is part of the
    // signed base string, as the "GET&" prefix in baseStringEncodesTwiceAndSortsWholeEntries
    // shows.
    QOAuth1Signature signature(request.url, SystemConfig::getConsumerSecret(), tokenSecret,
                               post ? QOAuth1Signature::HttpRequestMethod::Post
                                    : QOAuth1Signature::HttpRequestMethod::Get,
                               request.params);
    // Base64 of the raw digest is the form the URL carries once received() has decoded it.
    return QString::fromLatin1(signature.hmacSha1().toBase64());
}

} // namespace

class tst_OAuth : public QObject
{
    Q_OBJECT
private slots:
    void hmacSha1MatchesRfc2202_data();
    void hmacSha1MatchesRfc2202();
    void signedUrlsAgreeWithIndependentImplementation_data();
    void signedUrlsAgreeWithIndependentImplementation();
    void baseStringEncodesTwiceAndSortsWholeEntries();
    void signingKeyEndsInAmpersandWithoutTokenSecret();
    void emptyPartsGiveNullTexts();
    void noncesAreUnique();
    void tokenAndVerifierTravelWhole_data();
    void tokenAndVerifierTravelWhole();

private:
    TestConfig mConfig;
};

void tst_OAuth::hmacSha1MatchesRfc2202_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digestHex");

    QTest::addRow("case 2, short key") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                                       << QByteArray("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    QTest::addRow("case 1, 20-byte key") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                                         << QByteArray("b617318655057264e28bc0b6fb378c8ef146be00");
    QTest::addRow("case 5") << QByteArray(20, '\x0c') << QByteArray("Test With Truncation")
                            << QByteArray("4c1a03424b55e07fe7f27be1d58bb9324a9a5a04");
    // The RFC's long keys are 0xaa bytes, which are not text; an 80-byte text
    // key takes the same path, with Qt's own HMAC as the reference.
    QTest::addRow("80-byte key is hashed first")
        << QByteArray(80, 'j') << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
        << QByteArray();
    QTest::addRow("long key and long message")
        << QByteArray(80, 'j')
        << QByteArray("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data")
        << QByteArray();
    // A key of exactly the 64-byte SHA-1 block size is used directly rather than hashed first, so
    // this row checks the edge between the two paths.
    QTest::addRow("exactly 64 bytes is used as it is") << QByteArray(64, 'k') << QByteArray("m") << QByteArray();
}

void tst_OAuth::hmacSha1MatchesRfc2202()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digestHex);
    // Qt's own HMAC is the reference where the RFC's key bytes are not text.
    const QByteArray expected = digestHex.isEmpty()
                                    ? QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1)
                                    : QByteArray::fromHex(digestHex);
    // The message and key go in as Latin-1 text, one character per byte, so the result is
    // comparable with the reference computed on the bytes; both sides are Base64.
    QCOMPARE(OAuth::hmacSha1(QString::fromLatin1(message), QString::fromLatin1(key)),
             QString::fromLatin1(expected.toBase64()));
}

void tst_OAuth::signedUrlsAgreeWithIndependentImplementation_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("tokenSecret");

    const QString secret = "dh893hdasih9";
    // The first five rows carry text that needs percent-encoding in the query and again in the
    // base string: blanks, & and =, + and %, letters outside ASCII, and emoji.
    QTest::addRow("blanks") << Builder([] { return Api::postTweetUrl("hello big world"); }) << true << secret;
    QTest::addRow("ampersand and equals") << Builder([] { return Api::postTweetUrl("a&b=c"); }) << true << secret;
    QTest::addRow("plus and percent") << Builder([] { return Api::postTweetUrl("1+1 = 2 at 100%"); }) << true
                                      << secret;
    QTest::addRow("non-ASCII letters")
        << Builder([] { return Api::postTweetUrl(QString::fromUtf8("Grüße aus Köln, Привет, 你好")); }) << true
        << secret;
    QTest::addRow("emoji") << Builder([] { return Api::postMessageUrl("ada", QString::fromUtf8("night 🌙✨")); })
                           << true << secret;
    QTest::addRow("reply, id before text")
        << Builder([] { return Api::replyTweetUrl("9007199254740993", "sure!"); }) << true << secret;
    QTest::addRow("search with max id") << Builder([] { return Api::searchTweetUrl("#tv & sofa", {}, "42"); })
                                        << false << secret;
    QTest::addRow("home with since id") << Builder([] { return Api::homeTimelineUrl("12", {}); }) << false
                                        << secret;
    QTest::addRow("friendship") << Builder([] { return Api::checkFriendshipUrl("ada", "grace"); }) << false
                                << secret;
    // With no token secret, the signing key is the consumer secret followed by a lone &.
    QTest::addRow("empty token secret") << Builder([] { return Api::userInfoUrl("7"); }) << false << QString();
    QTest::addRow("long secret") << Builder([] { return Api::followUrl("7"); }) << true << QString(120, 'z');
    QTest::addRow("request token, callback encoded")
        << Builder([] { return Api::requestTokenUrl(); }) << false << QString();
}

void tst_OAuth::signedUrlsAgreeWithIndependentImplementation()
{
    QFETCH(Builder, build);
    QFETCH(bool, post);
    QFETCH(QString, tokenSecret);
    // Set before build() runs, so the URL is signed with this row's secret, the same one handed to
    // the oracle.
    SignedInAccount::setTokenSecret(tokenSecret);
    const QString text = build();
    QVERIFY(!text.isEmpty());
    const SignedRequest request = received(text);
    QCOMPARE(request.signature, oracleSignature(request, post, tokenSecret));
}

void tst_OAuth::baseStringEncodesTwiceAndSortsWholeEntries()
{
    const QStringList params = {"status=a%20b%26c", "include_entities=true", "count=20",
                                "oauth_nonce=1", "oauth_consumer_key=k"};
    // The lower-case "get" comes out upper-case. The entries are sorted as whole name=value
    // strings and joined with &, and the joined list is then percent-encoded again, so the %20
    // already in status becomes %2520.
    const QString base = OAuth::baseString("https://h/1.1/x.json", "get", params);
    QCOMPARE(base, QStringLiteral("GET&https%3A%2F%2Fh%2F1.1%2Fx.json&"
                                  "count%3D20%26include_entities%3Dtrue%26oauth_consumer_key%3Dk"
                                  "%26oauth_nonce%3D1%26status%3Da%2520b%2526c"));
}

void tst_OAuth::signingKeyEndsInAmpersandWithoutTokenSecret()
{
    SignedInAccount::setTokenSecret(QString());
    // The key is the consumer secret, then &, then the token secret; the & is there even when the
    // token secret is null.
    QCOMPARE(OAuth::signingKey(), SystemConfig::getConsumerSecret() + "&");
    SignedInAccount::setTokenSecret("s3");
    QCOMPARE(OAuth::signingKey(), SystemConfig::getConsumerSecret() + "&s3");
}

void tst_OAuth::emptyPartsGiveNullTexts()
{
    // A null address, a null method or an empty parameter list each give a null QString rather
    // than a partial text.
    QVERIFY(OAuth::baseString(QString(), "GET", {"a=1"}).isNull());
    QVERIFY(OAuth::baseString("https://h/", QString(), {"a=1"}).isNull());
    QVERIFY(OAuth::baseString("https://h/", "GET", {}).isNull());
    QVERIFY(OAuth::signedUrl("https://h/", "GET", {}).isNull());
}

void tst_OAuth::noncesAreUnique()
{
    QSet<QString> nonces;
    // 1000 calls put into a set count 1000 only if no nonce repeats.
    for (int i = 0; i < 1000; ++i)
        nonces.insert(OAuth::makeNonce());
    QCOMPARE(nonces.size(), 1000);
}

void tst_OAuth::tokenAndVerifierTravelWhole_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("verifier");
    // Unless encoded, # would start a fragment and &oauth_token=x would add a second oauth_token
    // item; the checks below want exactly one value equal to the token.
    QTest::addRow("hash in the verifier") << "rt" << "ab#cd";
    QTest::addRow("a parameter in the verifier") << "rt" << "v&oauth_token=x";
    QTest::addRow("percent, plus and blank") << "rt" << "50%25 a+b";
    QTest::addRow("hash and slash in the token") << "r#t/1" << "v";
}

void tst_OAuth::tokenAndVerifierTravelWhole()
{
    QFETCH(QString, token);
    QFETCH(QString, verifier);
    SignedInAccount::setTokenSecret("rs");

    const QString access = Api::accessTokenUrl(token, verifier);
    // StrictMode parsing rejects raw characters that should have been encoded, so a badly built
    // URL fails isValid.
    const QUrl url = QUrl::fromEncoded(access.toLatin1(), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    QCOMPARE(query.allQueryItemValues("oauth_token", QUrl::FullyDecoded), QStringList{token});
    QCOMPARE(query.allQueryItemValues("oauth_verifier", QUrl::FullyDecoded), QStringList{verifier});
    QVERIFY(query.hasQueryItem("oauth_signature"));
    const SignedRequest request = received(access);
    // The access-token URL is signed with the secret "rs" set above and must match the oracle for
    // a GET.
    QCOMPARE(request.signature, oracleSignature(request, false, "rs"));

    // authorizeUrl must also carry the token whole, with no fragment split off.
    const QUrl authorize = QUrl::fromEncoded(Api::authorizeUrl(token).toLatin1(), QUrl::StrictMode);
    QVERIFY(!authorize.hasFragment());
    QCOMPARE(QUrlQuery(authorize).allQueryItemValues("oauth_token", QUrl::FullyDecoded), QStringList{token});
}

QTEST_GUILESS_MAIN(tst_OAuth)
#include "tst_oauth.moc"
