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
        << "https://h/1.1/x.json?count=20&oauth_token=***&oauth_nonce=1&oauth_signature=***";
    QTest::addRow("token answer")
        << "oauth_token=t&oauth_token_secret=s&user_id=9&screen_name=demo"
        << "oauth_token=***&oauth_token_secret=***&user_id=9&screen_name=demo";
    QTest::addRow("callback with verifier")
        << "http://w/?oauth_token=t&oauth_verifier=v"
        << "http://w/?oauth_token=***&oauth_verifier=***";
    QTest::addRow("look-alike names stay") << "x_oauth_token=1&my_password=2" << "x_oauth_token=1&my_password=2";
    QTest::addRow("consumer key is public") << "oauth_consumer_key=k" << "oauth_consumer_key=k";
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
    QCOMPARE(LogMask::secret(QString()), QString());
}

void tst_LogMask::keyMaskedOnlyInsideSecureInput()
{
    QObject form;
    QObject edit(&form);
    QObject elsewhere;
    QCOMPARE(LogMask::key(&edit, 0x5a, 16), QStringLiteral("5a"));
    QCOMPARE(LogMask::keyText(&edit, "z"), QStringLiteral("z"));

    SecureInput::setSecure(&form, true);
    QCOMPARE(LogMask::key(&edit, 0x5a, 16), QStringLiteral("***"));
    QCOMPARE(LogMask::key(&form, 90), QStringLiteral("***"));
    QCOMPARE(LogMask::keyText(&edit, "z"), QStringLiteral("***"));
    QCOMPARE(LogMask::key(&elsewhere, 90), QStringLiteral("90"));
    QCOMPARE(LogMask::key(nullptr, 90), QStringLiteral("90"));

    SecureInput::setSecure(&form, false);
    QCOMPARE(LogMask::key(&edit, 90), QStringLiteral("90"));
}

QTEST_GUILESS_MAIN(tst_LogMask)
#include "tst_logmask.moc"
