/*
 * Checks LogMask, which hides secrets in text. query replaces the values of OAuth parameters and
 * denied with *** in URLs and form answers, and secret hides any non-empty value. key and keyText
 * hide keystrokes only while the receiving object is a form marked through SecureInput or a child
 * of one.
 */
#include "core/logmask.h"
#include "platform/secureinput.h"

#include <QtTest>

class tst_LogMask : public QObject
{
    Q_OBJECT
private slots:
    void query_data();
    void query();
    void secret();
    void keyMaskedOnlyInsideSecureInput();
};

void tst_LogMask::query_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    QTest::addRow("signed url")
        << "https://h/1.1/x.json?count=20&oauth_token=abc&oauth_nonce=1&oauth_signature=s%3D"
        << "https://h/1.1/x.json?count=20&oauth_token=***&oauth_nonce=***&oauth_signature=***";
    QTest::addRow("token answer")
        << "oauth_token=t&oauth_token_secret=s&user_id=9&screen_name=demo"
        << "oauth_token=***&oauth_token_secret=***&user_id=9&screen_name=demo";
    QTest::addRow("callback with verifier")
        << "http://w/?oauth_token=t&oauth_verifier=v"
        << "http://w/?oauth_token=***&oauth_verifier=***";
    // Only whole parameter names match: with a prefix such as x_ the value stays shown.
    QTest::addRow("look-alike names stay") << "x_oauth_token=1&my_password=2" << "x_oauth_token=1&my_password=2";
    QTest::addRow("denied callback hides the request token") << "http://w/?denied=rt" << "http://w/?denied=***";
    QTest::addRow("every oauth parameter")
        << "https://h/oauth/request_token?oauth_callback=http%3A%2F%2Fw&oauth_consumer_key=k&oauth_nonce=1"
           "&oauth_timestamp=2&oauth_signature_method=HMAC-SHA1&oauth_version=1.0&oauth_callback_confirmed=true"
        << "https://h/oauth/request_token?oauth_callback=***&oauth_consumer_key=***&oauth_nonce=***"
           "&oauth_timestamp=***&oauth_signature_method=***&oauth_version=***&oauth_callback_confirmed=***";
    QTest::addRow("secret in the fragment") << "http://w/?a=1#oauth_verifier=v&b=2" << "http://w/?a=1#oauth_verifier=***&b=2";
    // A # inside a value does not end it: the mask runs to the next &, so the cd after the hash is
    // hidden too.
    QTest::addRow("hash inside a secret") << "http://w/?oauth_verifier=ab#cd&b=2" << "http://w/?oauth_verifier=***&b=2";
    // Names are matched after percent-decoding (%5F is _, %65 is e), yet written back as they
    // came.
    QTest::addRow("encoded name") << "http://w/?oauth%5Fverifier=v&d%65nied=rt" << "http://w/?oauth%5Fverifier=***&d%65nied=***";
    QTest::addRow("upper-case name") << "http://w/?OAuth_Token=t&DENIED=rt" << "http://w/?OAuth_Token=***&DENIED=***";
    // An empty value is left as it is, so the text still shows that it was empty.
    QTest::addRow("empty secret stays empty") << "http://w/?denied=&a=1" << "http://w/?denied=&a=1";
}

void tst_LogMask::query()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(LogMask::query(text), masked);
}

void tst_LogMask::secret()
{
    QCOMPARE(LogMask::secret("5073"), QStringLiteral("***"));
    // A null string stays null rather than turning into ***.
    QCOMPARE(LogMask::secret(QString()), QString());
}

void tst_LogMask::keyMaskedOnlyInsideSecureInput()
{
    QObject form;
    // edit is a child of form and is destroyed first, since locals go in reverse order, so form
    // never deletes it a second time.
    QObject edit(&form);
    QObject elsewhere;
    QCOMPARE(LogMask::key(&edit, 0x5a, 16), QStringLiteral("5a"));
    QCOMPARE(LogMask::keyText(&edit, "z"), QStringLiteral("z"));

    SecureInput::setSecure(&form, true);
    QCOMPARE(LogMask::key(&edit, 0x5a, 16), QStringLiteral("***"));
    QCOMPARE(LogMask::key(&form, 90), QStringLiteral("***"));
    QCOMPARE(LogMask::keyText(&edit, "z"), QStringLiteral("***"));
    // elsewhere and a null object have no marked parent, so the key shows in plain decimal, 90 for
    // 0x5a.
    QCOMPARE(LogMask::key(&elsewhere, 90), QStringLiteral("90"));
    QCOMPARE(LogMask::key(nullptr, 90), QStringLiteral("90"));

    SecureInput::setSecure(&form, false);
    QCOMPARE(LogMask::key(&edit, 90), QStringLiteral("90"));
}

QTEST_GUILESS_MAIN(tst_LogMask)
#include "tst_logmask.moc"
