/*
 * Tests the local service's OAuth 1.0 provider through each step: request token, authorize page,
 * sign-in form and access token exchange. One service is started for the whole test case and reset
 * before every test row. Requests go through SignedClient, except one hand-signed URL from
 * callbackSignedAsSent that checks how the callback may be encoded. formFields parses form-encoded
 * replies and signInForm builds the page's sign-in post. The authorize page is loaded into a
 * QWebPage and queried with CSS selectors, so the test checks the element ids a remote-driven
 * client would look for.
 */
#include "localservice.h"
#include "signedclient.h"

#include <QMessageAuthenticationCode>
#include <QtTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

namespace {
QHash<QString, QString> formFields(const QByteArray &body)
{
    QHash<QString, QString> fields;
    // Duplicate names keep the last value, since QHash::insert overwrites.
    for (const auto &item : QUrlQuery(QString::fromUtf8(body)).queryItems(QUrl::FullyDecoded))
        fields.insert(item.first, item.second);
    return fields;
}

QByteArray signInForm(const QString &token, const QString &user, const QString &password, const char *button)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("oauth_token"), token);
    form.addQueryItem(QStringLiteral("session[username_or_email]"), user);
    form.addQueryItem(QStringLiteral("session[password]"), password);
    // The pressed button is sent as its own field with value "1".
    form.addQueryItem(QString::fromLatin1(button), QStringLiteral("1"));
    return form.toString(QUrl::FullyEncoded).toUtf8();
}
}

class TestOAuthProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestTokenAcceptsTheCallbackEitherWay_data();
    void requestTokenAcceptsTheCallbackEitherWay();
    void authorizePageHoldsTheFormTheRemoteDrives_data();
    void authorizePageHoldsTheFormTheRemoteDrives();
    void signInFormAnswers_data();
    void signInFormAnswers();
    void accessTokenStepChecksTheVerifier_data();
    void accessTokenStepChecksTheVerifier();

private:
    QHash<QString, QString> requestToken(SignedClient &client);
    QByteArray callbackSignedAsSent();

    LocalService mService;
};

void TestOAuthProvider::initTestCase()
{
    // A failure here stops the whole test case and prints the service's error text.
    QVERIFY2(mService.start(), qPrintable(mService.errorString()));
}

void TestOAuthProvider::init()
{
    mService.reset();
}

QHash<QString, QString> TestOAuthProvider::requestToken(SignedClient &client)
{
    // Clearing the token signs the request with the consumer credentials alone, so no oauth_token
    // is sent.
    client.setToken(QString(), QString());
    // The reply status is not checked; a failed request shows up as missing fields.
    return formFields(client.get(QStringLiteral("/oauth/request_token"), {{"oauth_callback", mService.webOrigin()}}).body);
}

// The query a client sends when it leaves the callback address unencoded
// and signs the entries as they stand.
QByteArray TestOAuthProvider::callbackSignedAsSent()
{
    const DemoAccount demo = mService.demoAccount();
    // Unlike signedQuery, the callback is left unencoded in the entry text and the nonce is a
    // random number.
    QList<QByteArray> entries = {
        "oauth_callback=" + mService.webOrigin().toLatin1(),
        "oauth_consumer_key=" + demo.consumerKey.toLatin1(),
        "oauth_nonce=" + QByteArray::number(QRandomGenerator::global()->generate()),
        "oauth_timestamp=" + QByteArray::number(QDateTime::currentSecsSinceEpoch()),
        "oauth_signature_method=HMAC-SHA1",
        "oauth_version=1.0",
    };
    const QByteArray url = (mService.apiOrigin() + QStringLiteral("/oauth/request_token")).toLatin1();
    // Sorts the raw entries as bytes, and the joined string is then percent-encoded once as a
    // whole.
    std::sort(entries.begin(), entries.end());
    const QByteArray base = "GET&" + url.toPercentEncoding() + '&' + entries.join('&').toPercentEncoding();
    // The key is the consumer secret followed by '&' with an empty token secret, since no token is
    // sent.
    const QByteArray signature =
        QMessageAuthenticationCode::hash(base, demo.consumerSecret.toLatin1() + '&', QCryptographicHash::Sha1).toBase64();
    // The URL keeps the entries unencoded; only the signature is encoded, as base64 can contain
    // '+', '/' and '='.
    return url + '?' + entries.join('&') + "&oauth_signature=" + signature.toPercentEncoding();
}

void TestOAuthProvider::requestTokenAcceptsTheCallbackEitherWay_data()
{
    QTest::addColumn<bool>("asSent");
    QTest::addRow("callback encoded") << false;
    QTest::addRow("callback signed as sent") << true;
}

void TestOAuthProvider::requestTokenAcceptsTheCallbackEitherWay()
{
    QFETCH(bool, asSent);

    SignedClient client(mService);
    const QHash<QString, QString> fields =
        asSent ? formFields(client.fetch(QUrl::fromEncoded(callbackSignedAsSent())).body) : requestToken(client);
    QCOMPARE(fields.value(QStringLiteral("oauth_callback_confirmed")), QStringLiteral("true"));
    QVERIFY(!fields.value(QStringLiteral("oauth_token")).isEmpty());
    QVERIFY(!fields.value(QStringLiteral("oauth_token_secret")).isEmpty());
    // The service's log must mark the last request with a verdict beginning "ok".
    QVERIFY(mService.requestLog().last().verdict.startsWith(QStringLiteral("ok")));
}

void TestOAuthProvider::authorizePageHoldsTheFormTheRemoteDrives_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("ids");

    // Each row pairs a selector with the ids of its matches in document order.
    QTest::addRow("inputs of the form body") << "div[id=bd]>input" << QStringList{"username_or_email", "password"};
    QTest::addRow("text field") << "input[type=text]" << QStringList{"username_or_email"};
    QTest::addRow("password field") << "input[type=password]" << QStringList{"password"};
    QTest::addRow("remember box") << "input[type=checkbox]" << QStringList{"remember"};
    QTest::addRow("buttons") << "*[type=submit]" << QStringList{"allow", "cancel"};
    QTest::addRow("sign-up notice") << "div[id=not-logged-in]" << QStringList{"not-logged-in"};
}

void TestOAuthProvider::authorizePageHoldsTheFormTheRemoteDrives()
{
    QFETCH(QString, selector);
    QFETCH(QStringList, ids);

    SignedClient client(mService);
    const QString token = requestToken(client).value(QStringLiteral("oauth_token"));
    // The authorize page is fetched unsigned, with only the request token in its query.
    const Answer page = client.fetch(QUrl(mService.apiOrigin() + QStringLiteral("/oauth/authorize?oauth_token=") + token));
    QCOMPARE(page.status, 200);

    QWebPage web;
    // Elements without an id add an empty string, which would make the comparison fail.
    web.mainFrame()->setHtml(QString::fromUtf8(page.body), client.apiUrl(QStringLiteral("/oauth/authorize")));
    QStringList found;
    for (const QWebElement &element : web.mainFrame()->documentElement().findAll(selector))
        found.append(element.attribute(QStringLiteral("id")));
    QCOMPARE(found, ids);
}

void TestOAuthProvider::signInFormAnswers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("goesTo");

    // goesTo names the expected outcome: "callback" redirects to the web origin, "denied"
    // redirects to the denied page, and an empty value means the form is shown again with status
    // 200.
    QTest::addRow("right credentials") << "demo" << "murmelo" << QByteArray("allow") << 302 << "callback";
    QTest::addRow("user name in other case") << "DEMO" << "murmelo" << QByteArray("allow") << 302 << "callback";
    QTest::addRow("wrong password") << "demo" << "murmel0" << QByteArray("allow") << 200 << "";
    QTest::addRow("unknown user") << "nobody" << "Xy9-secret" << QByteArray("allow") << 200 << "";
    QTest::addRow("cancel") << "demo" << "murmelo" << QByteArray("cancel") << 302 << "denied";
}

void TestOAuthProvider::signInFormAnswers()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, button);
    QFETCH(int, status);
    QFETCH(QString, goesTo);

    SignedClient client(mService);
    const QString token = requestToken(client).value(QStringLiteral("oauth_token"));
    const Answer answer = client.postForm(client.apiUrl(QStringLiteral("/oauth/authorize")),
                                          signInForm(token, user, password, button.constData()));
    QCOMPARE(answer.status, status);
    const QUrl location = QUrl::fromEncoded(answer.location);
    const QUrlQuery query(location);
    if (goesTo == QLatin1String("callback")) {
        // Without its query, the callback must be the web origin plus a trailing slash, and the
        // query carries back the same token with a non-empty verifier.
        QCOMPARE(location.toString(QUrl::RemoveQuery), mService.webOrigin() + '/');
        QCOMPARE(query.queryItemValue(QStringLiteral("oauth_token")), token);
        QVERIFY(!query.queryItemValue(QStringLiteral("oauth_verifier")).isEmpty());
    } else if (goesTo == QLatin1String("denied")) {
        QCOMPARE(location.toString(), mService.apiOrigin() + QStringLiteral("/oauth/denied"));
    } else {
        // A rejected sign-in shows the form again with an error element and must not echo the
        // password typed.
        QVERIFY(answer.body.contains("id=\"error\""));
        QVERIFY(answer.body.contains("id=\"username_or_email\""));
        QVERIFY(!answer.body.contains(password.toUtf8()));
    }
    const QList<RequestLogEntry> log = mService.requestLog();
    // Any logged parameter whose name contains "password" must be stored as "***".
    for (const auto &parameter : log.last().parameters) {
        if (parameter.first.contains(QLatin1String("password")))
            QCOMPARE(parameter.second, QStringLiteral("***"));
    }
}

void TestOAuthProvider::accessTokenStepChecksTheVerifier_data()
{
    QTest::addColumn<bool>("rightVerifier");
    QTest::addColumn<int>("status");

    QTest::addRow("verifier from the callback") << true << 200;
    QTest::addRow("other verifier") << false << 401;
}

void TestOAuthProvider::accessTokenStepChecksTheVerifier()
{
    QFETCH(bool, rightVerifier);
    QFETCH(int, status);

    SignedClient client(mService);
    const QHash<QString, QString> request = requestToken(client);
    const QString token = request.value(QStringLiteral("oauth_token"));
    const Answer callback = client.postForm(client.apiUrl(QStringLiteral("/oauth/authorize")),
                                            signInForm(token, QStringLiteral("demo"), QStringLiteral("murmelo"), "allow"));
    // The verifier is read from the Location of the accepted sign-in's redirect.
    const QString verifier = QUrlQuery(QUrl::fromEncoded(callback.location)).queryItemValue(QStringLiteral("oauth_verifier"));

    // The exchange is signed with the request token and its secret.
    client.setToken(token, request.value(QStringLiteral("oauth_token_secret")));
    const Answer answer = client.get(QStringLiteral("/oauth/access_token"),
                                     {{"oauth_verifier", rightVerifier ? verifier : verifier + 'x'}});
    QCOMPARE(answer.status, status);
    // The 401 row stops here, as there are no token fields to check.
    if (status != 200)
        return;
    const QHash<QString, QString> access = formFields(answer.body);
    const DemoAccount demo = mService.demoAccount();
    QCOMPARE(access.value(QStringLiteral("oauth_token")), demo.accessToken);
    QCOMPARE(access.value(QStringLiteral("oauth_token_secret")), demo.tokenSecret);
    QCOMPARE(access.value(QStringLiteral("user_id")), demo.userId);
    QCOMPARE(access.value(QStringLiteral("screen_name")), demo.screenName);

    // The request token is spent once exchanged.
    QCOMPARE(client.get(QStringLiteral("/oauth/access_token"), {{"oauth_verifier", verifier}}).status, 401);
}

QTEST_MAIN(TestOAuthProvider)
#include "tst_oauthprovider.moc"
