/*
 * Tests AccountManagerHelper against a fresh account file for each test. init points a new
 * TestConfig at a file in its own folder and opens the store. cleanup empties the caches, closes
 * the kept timeline, releases the store, signs out, clears the static user and secret, and drops
 * the named connection. store adds accounts, and rows reads the file through a separate
 * connection. keepHomeWith and timelineBytes write the kept home timeline and read it back.
 */
#include "account/accountmanagerhelper.h"
#include "net/signedinaccount.h"
#include "account/database.h"
#include "net/signedinaccount.h"
#include "accountfile.h"
#include "support/testconfig.h"
#include "data/kepttimeline.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"

#include <QtTest>

#include <memory>

class tst_AccountManagerHelper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void login_data();
    void login();
    void addAccountAndUpdateTokenUseStaticState();
    void accessTokenWithoutSignInIsEmpty();
    void userNameAndIdFillFromSignedInRow();
    void logHoldsNoSecret();
    void releaseAndInitReuseConnection();
    void keptTimelineOnlyForRememberedAccounts_data();
    void keptTimelineOnlyForRememberedAccounts();
    void secondAccountSeesNoneOfTheFirst();
    void unusableTimelineFileNeverBlocksSignIn_data();
    void unusableTimelineFileNeverBlocksSignIn();

private:
    // The home cache holds one tweet whose text is marker, and is kept.
    static void keepHomeWith(const QString &marker);
    // The timeline file's bytes, its log's too.
    QByteArray timelineBytes() const;
    // setUserInfo and setTokenSecret come first because addAccount takes the name, id and secret
    // from that static state, as the stored rows show.
    static void store(const QString &login, const QString &code, const QString &nsid, const QString &token,
                      const QString &secret);
    QList<QStringList> rows(const QString &statement) const;
    QString dbPath() const;

    // Made anew in init and reset in cleanup, so dbPath works only between them.
    std::unique_ptr<TestConfig> mConfig;
};

namespace {
// Filled by captureMessage only while logHoldsNoSecret has it installed as the message handler.
QStringList capturedLog;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}
} // namespace

void tst_AccountManagerHelper::store(const QString &login, const QString &code, const QString &nsid,
                                     const QString &token, const QString &secret)
{
    AccountManagerHelper::setUserInfo("Name" + nsid, nsid);
    AccountManagerHelper::setTokenSecret(secret);
    QVERIFY(AccountManagerHelper::addAccount(login, code, token));
}

QList<QStringList> tst_AccountManagerHelper::rows(const QString &statement) const
{
    return accountFileRows(dbPath(), {statement});
}

QString tst_AccountManagerHelper::dbPath() const
{
    // The file lies in the config's own folder, so each test's store starts empty.
    return mConfig->dir() + "/sns/socialAccountInfo.db";
}

void tst_AccountManagerHelper::init()
{
    mConfig = std::make_unique<TestConfig>();
    // The path must be set before initDataBase, which opens the file the configuration names.
    mConfig->set("DBPath/DBPath", dbPath());
    QVERIFY(AccountManagerHelper::initDataBase());
}

void tst_AccountManagerHelper::cleanup()
{
    TweetsManager::clearCaches();
    KeptTimeline::close();
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
    AccountManagerHelper::setTokenSecret(QString());
    AccountManagerHelper::setUserInfo(QString(), QString());
    // A registered connection keeps its file; each test starts on its own file.
    QSqlDatabase::removeDatabase("socialconnection");
    mConfig.reset();
}

void tst_AccountManagerHelper::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("byUserId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("markedId");

    // Five rows are stored before each case, and reader is signed in first, so markedId is the
    // nsid left with login='true': the signed-in row on success, 300 otherwise. The two viewer
    // rows share a login and a code, so signing in by user id picks 200, and by login ID picks
    // 100.
    QTest::addRow("by user id") << "viewer" << "5073" << true << "200" << true << "200";
    QTest::addRow("by login ID marks the row read") << "viewer" << "5073" << false << "" << true << "100";
    QTest::addRow("wrong code") << "viewer" << "5074" << true << "200" << false << "300";
    QTest::addRow("wrong code by login ID") << "reader" << "5073" << false << "" << false << "300";
    QTest::addRow("empty code for a stored one") << "viewer" << "" << true << "200" << false << "300";
    QTest::addRow("empty stored token") << "notoken" << "5073" << true << "400" << false << "300";
    QTest::addRow("empty stored secret") << "nosecret" << "5073" << false << "" << false << "300";
    // With no matching row, sign-in fails whether the code is empty or not.
    QTest::addRow("missing row, empty code") << "nobody" << "" << false << "" << false << "300";
    QTest::addRow("missing row, a code") << "nobody" << "5073" << false << "" << false << "300";
}

void tst_AccountManagerHelper::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, byUserId);
    QFETCH(QString, userId);
    QFETCH(bool, signedIn);
    QFETCH(QString, markedId);

    store("viewer", "5073", "100", "token100", "secret100");
    store("viewer", "5073", "200", "token200", "secret200");
    store("reader", "4242", "300", "token300", "secret300");
    store("notoken", "5073", "400", "", "secret400");
    store("nosecret", "5073", "500", "token500", "");
    QVERIFY(AccountManagerHelper::login("reader", "4242", true, "300"));

    // After a failed sign-in, reader stays signed in: in the file, in SignedInAccount and as the
    // latest login.
    QCOMPARE(AccountManagerHelper::login(name, password, byUserId, userId), signedIn);

    QCOMPARE(rows("SELECT nsid FROM murmelo1 WHERE login='true'"), QList<QStringList>{{markedId}});
    const QString expectedAccount = signedIn ? name : QStringLiteral("reader");
    QCOMPARE(SignedInAccount::loginName(), expectedAccount);
    QCOMPARE(AccountManagerHelper::getLatestLoginAccount(), expectedAccount);
    if (signedIn) {
        // Token and secret are those of the marked row, for example token200 and secret200 in the
        // first case.
        QCOMPARE(AccountManagerHelper::getAccessToken(), "token" + markedId);
        QCOMPARE(AccountManagerHelper::getTokenSecret(), "secret" + markedId);
    }
}

void tst_AccountManagerHelper::addAccountAndUpdateTokenUseStaticState()
{
    store("reader", "4242", "300", "token300", "secret300");
    AccountManagerHelper::setUserInfo("Viewer", "100");
    AccountManagerHelper::setTokenSecret("secret100");
    QVERIFY(AccountManagerHelper::addAccount("viewer", "5073", "token100"));
    const QString viewerRow = "SELECT * FROM murmelo1 WHERE nsid='100'";
    // The columns are login, code, name, nsid, token, secret and the login flag; the name and
    // secret come from the static state, not from addAccount's arguments.
    QCOMPARE(rows(viewerRow),
             (QList<QStringList>{{"viewer", "5073", "Viewer", "100", "token100", "secret100", "false"}}));

    AccountManagerHelper::setTokenSecret("secret-new");
    // updateToken finds the row by nsid 100 and rewrites its first column with the name passed,
    // Viewer, while reader's row stays as stored.
    QVERIFY(AccountManagerHelper::updateToken("Viewer", "token-new", "100"));
    QCOMPARE(rows(viewerRow),
             (QList<QStringList>{{"Viewer", "5073", "Viewer", "100", "token-new", "secret-new", "false"}}));
    QCOMPARE(rows("SELECT * FROM murmelo1 WHERE nsid='300'"),
             (QList<QStringList>{{"reader", "4242", "Name300", "300", "token300", "secret300", "false"}}));
}

void tst_AccountManagerHelper::accessTokenWithoutSignInIsEmpty()
{
    const char warning[] = " Before get this access Token, you must provide a user";
    // getAccessToken prints this exact warning while no account is current; if the warning is not
    // printed, the test fails.
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(AccountManagerHelper::getAccessToken(), QString());

    // setCurrentAccount alone makes the token readable, without any stored row.
    AccountManagerHelper::setCurrentAccount("viewer", "token100");
    QCOMPARE(AccountManagerHelper::getAccessToken(), QStringLiteral("token100"));

    QVERIFY(AccountManagerHelper::logout());
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(AccountManagerHelper::getAccessToken(), QString());
}

void tst_AccountManagerHelper::userNameAndIdFillFromSignedInRow()
{
    store("viewer", "5073", "100", "token100", "secret100");
    // Cleared so that the getters must fill the name and id from the signed-in row.
    AccountManagerHelper::setUserInfo(QString(), QString());
    QVERIFY(AccountManagerHelper::login("viewer", "5073", true, "100"));

    QCOMPARE(AccountManagerHelper::getUserName(), QStringLiteral("Name100"));
    // Only the id is cleared, so getUserId must fill it by itself while the name stays set.
    AccountManagerHelper::setUserInfo("Name100", QString());
    QCOMPARE(AccountManagerHelper::getUserId(), QStringLiteral("100"));

    // Without an open store the fill cannot run: the values stay empty.
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::setUserInfo(QString(), QString());
    QCOMPARE(AccountManagerHelper::getUserName(), QString());
    QCOMPARE(AccountManagerHelper::getUserId(), QString());
}

void tst_AccountManagerHelper::logHoldsNoSecret()
{
    // The codes, the token and the secret, none of which may appear in any logged message.
    const QStringList secrets = {"8431", "8432", "token-9f2c", "secret-77ab"};
    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    AccountManagerHelper::setUserInfo("Viewer", "100");
    AccountManagerHelper::setTokenSecret("secret-77ab");
    const bool added = AccountManagerHelper::addAccount("viewer", "8431", "token-9f2c");
    // Adding the same account a second time fails, which logs the query error checked below.
    const bool addedTwice = AccountManagerHelper::addAccount("viewer", "8431", "token-9f2c");
    const bool signedIn = AccountManagerHelper::login("viewer", "8431", true, "100");
    // A wrong code by login ID, which logs the incorrect-password message.
    const bool wrongCode = AccountManagerHelper::login("viewer", "8432", false);
    const QString token = AccountManagerHelper::getAccessToken();
    // The handler is restored before any QVERIFY, because a failed check returns early and would
    // leave captureMessage installed.
    qInstallMessageHandler(previous);

    QVERIFY(added);
    QVERIFY(!addedTwice);
    QVERIFY(signedIn);
    QVERIFY(!wrongCode);
    QCOMPARE(token, QStringLiteral("token-9f2c"));
    const QString log = capturedLog.join('\n');
    // The messages are present, so the check below proves the values are left out of them, not
    // that logging stopped.
    QVERIFY(log.contains("mQuery.exec error"));
    QVERIFY(log.contains("get pwd from database:"));
    QVERIFY(log.contains("get mCurrentToken from database:"));
    QVERIFY(log.contains("The password is incorrect!! should be:"));
    for (const QString &secret : secrets)
        QVERIFY2(!log.contains(secret), qPrintable(secret + " in the log:\n" + log));
}

void tst_AccountManagerHelper::releaseAndInitReuseConnection()
{
    // initDataBase on an already open store keeps the same mDataBase object.
    DataBase *const first = AccountManagerHelper::mDataBase;
    QVERIFY(AccountManagerHelper::initDataBase());
    QCOMPARE(AccountManagerHelper::mDataBase, first);
    store("viewer", "5073", "100", "token100", "secret100");

    AccountManagerHelper::releaseDataBase();
    QCOMPARE(AccountManagerHelper::mDataBase, nullptr);
    // Releasing drops the store but keeps the named connection; with no store, no account is
    // listed and sign-in fails.
    QVERIFY(QSqlDatabase::contains("socialconnection"));
    QCOMPARE(AccountManagerHelper::getAccounts(true), QStringList());
    QVERIFY(!AccountManagerHelper::login("viewer", "5073", true, "100"));

    QVERIFY(AccountManagerHelper::initDataBase());
    QCOMPARE(AccountManagerHelper::getAccounts(true), QStringList{"viewer"});
    store("reader", "4242", "300", "token300", "secret300");
    AccountManagerHelper::releaseDataBase();
    QVERIFY(AccountManagerHelper::initDataBase());
    // Accounts written before each release are read back after the next init.
    QCOMPARE(AccountManagerHelper::getUserIds(), (QStringList{"100", "300"}));
    QVERIFY(AccountManagerHelper::login("reader", "4242", false));
    QCOMPARE(AccountManagerHelper::getPwdByUser("reader"), QStringLiteral("4242"));
}

QTEST_GUILESS_MAIN(tst_AccountManagerHelper)
#include "tst_accountmanagerhelper.moc"

void tst_AccountManagerHelper::keepHomeWith(const QString &marker)
{
    TweetsManager::clearCaches();
    // A single home tweet whose text is the marker; keepHome then writes the restored home cache
    // to the timeline file.
    auto *package = new Package;
    const QVariantHash user = {{"id_str", "7"}, {"name", "Anna"}, {"screen_name", "anna"}};
    package->mItems.append(new Tweet({{"id_str", "900"}, {"user", user}, {"text", marker}}, HOME_TIMELINE));
    QVERIFY(TweetsManager::restoreHomeTimeline(package));
    KeptTimeline::keepHome();
}

QByteArray tst_AccountManagerHelper::timelineBytes() const
{
    KeptTimeline::close();
    QByteArray bytes;
    // Both the main file and its -wal file are read, since kept rows may still sit in the
    // write-ahead log; a missing file adds nothing.
    for (const char *suffix : {"", "-wal"}) {
        QFile file(mConfig->dir() + "/sns/murmeloTimeline.db" + suffix);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

void tst_AccountManagerHelper::keptTimelineOnlyForRememberedAccounts_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("onDisk");
    QTest::addRow("remembered keeps its timeline") << true << false << true;
    QTest::addRow("session only leaves nothing") << false << false << false;
    QTest::addRow("deleted account leaves no bytes") << true << true << false;
}

void tst_AccountManagerHelper::keptTimelineOnlyForRememberedAccounts()
{
    QFETCH(bool, remembered);
    QFETCH(bool, deleted);
    QFETCH(bool, onDisk);
    // A marker unlikely to appear in the file by chance, so finding its bytes means the tweet was
    // written there.
    const QString marker = QStringLiteral("zebra-crossing-4711");
    store("viewer", "5073", "100", "token100", "secret100");
    // A signed-in stored account counts as remembered; setCurrentAccount alone gives a
    // session-only account with no row.
    if (remembered)
        QVERIFY(AccountManagerHelper::login("viewer", "5073", true, "100"));
    else
        AccountManagerHelper::setCurrentAccount("guest", "token");
    keepHomeWith(marker);
    if (deleted)
        QVERIFY(AccountManagerHelper::removeAccount("viewer"));
    // Removing the account must remove the kept bytes from the files, not just hide them.
    QCOMPARE(timelineBytes().contains(marker.toUtf8()), onDisk);
}

void tst_AccountManagerHelper::secondAccountSeesNoneOfTheFirst()
{
    store("viewer", "5073", "100", "token100", "secret100");
    store("reader", "4242", "300", "token300", "secret300");
    QVERIFY(AccountManagerHelper::login("viewer", "5073", true, "100"));
    keepHomeWith(QStringLiteral("first one's"));
    // Once viewer signs out and reader signs in, neither the kept file nor the cache may give back
    // viewer's home.
    AccountManagerHelper::logout();
    TweetsManager::clearCaches();
    QVERIFY(AccountManagerHelper::login("reader", "4242", true, "300"));
    QVERIFY(!KeptTimeline::restoreHome());
    QList<Tweet *> home;
    QVERIFY(TweetsManager::getHomeTimeline(home, 0) != SUCCESS);
    QVERIFY(home.isEmpty());
}

void tst_AccountManagerHelper::unusableTimelineFileNeverBlocksSignIn_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("placeIsFile");
    QTest::addColumn<bool>("kept");
    // The content starts with the SQLite file header but breaks off, so it cannot open as a
    // database.
    QTest::addRow("damaged file set aside and made anew") << QByteArray("SQLite format 3\0 torn", 22) << false << true;
    QTest::addRow("foreign file set aside and made anew") << QByteArray("not a database at all") << false << true;
    // A plain file stands where the timeline's folder should be, so no timeline file can be made;
    // nothing is kept and no .bad copy appears.
    QTest::addRow("place cannot be written") << QByteArray() << true << false;
}

// The file is set aside and made anew, or the place cannot hold one: the
// sign-in goes on either way, and the timeline is kept where it can be.
void tst_AccountManagerHelper::unusableTimelineFileNeverBlocksSignIn()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, placeIsFile);
    QFETCH(bool, kept);
    const QString folder = mConfig->dir() + "/timeline";
    const QString path = folder + (placeIsFile ? "/inside/murmeloTimeline.db" : "/murmeloTimeline.db");
    QVERIFY(QDir().mkpath(folder));
    QFile file(placeIsFile ? folder + "/inside" : path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(placeIsFile ? QByteArray("a file where the folder should be") : content);
    file.close();
    // Set before sign-in so that the kept timeline opens at this path.
    mConfig->set("DBPath/TimelinePath", path);
    store("viewer", "5073", "100", "token100", "secret100");

    QVERIFY(AccountManagerHelper::login("viewer", "5073", true, "100"));
    keepHomeWith(QStringLiteral("kept despite it"));
    TweetsManager::clearCaches();
    QCOMPARE(KeptTimeline::restoreHome(), kept);
    // An unusable file is moved aside to path plus .bad, and a new one is made in its place.
    QCOMPARE(QFile::exists(path + ".bad"), !placeIsFile);
}
