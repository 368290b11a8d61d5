/*
 * Tests for TimelineStore on a real SQLite file in a fresh temporary folder for each test. Tweets
 * built from hashes are kept, read back, given a position and forgotten per account id. Files are
 * then broken or replaced to check that the store sets them aside, and a forked writer is killed
 * mid-write to check that the file still holds a whole state. Each store over path() is ended by
 * scope before a second store or a raw QSqlDatabase connection touches the same file.
 */
#include "data/package.h"
#include "data/timelinestore.h"
#include "data/tweet.h"
#include "data/packagetype.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The kept home timeline in a real SQLite file in a temporary folder.
class tst_TimelineStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keptTweetsComeBackWhole();
    void accountsKeepApartAndForgetLeavesNoBytes();
    void unusableFileIsSetAsideAndMadeAnew_data();
    void unusableFileIsSetAsideAndMadeAnew();
    void unwritablePlaceLeavesTheStoreClosed();
    void powerCutLeavesOldOrNewState();

private:
    // The file name is fixed inside the folder, and init replaces the folder, so every test starts
    // with no database file.
    QString path() const { return mFolder->filePath(QStringLiteral("timeline.db")); }
    // Returns heap-allocated tweets that the caller frees with qDeleteAll.
    static QList<Tweet *> tweets(int count, const QString &marker);
    static QStringList texts(Package *package);

    std::unique_ptr<QTemporaryDir> mFolder;
};

// Ids count down from 1000, so index 0 is the newest (1000, 999, 998, …); index 1 is favorited,
// index 2 retweeted, and every sender is protected with id 42. Each text is the marker, a space,
// then "#i" and markup, so a test can recover the marker by splitting at the first space; the
// sender name carries an unusual control character so the round trip covers it.
QList<Tweet *> tst_TimelineStore::tweets(int count, const QString &marker)
{
    QList<Tweet *> list;
    for (int i = 0; i < count; ++i) {
        const QVariantHash user = {{"id_str", "42"}, {"name", "Anna \u202e K"}, {"screen_name", "anna_k"},
                                   {"profile_image_url", "https://127.0.0.1/a.png"}, {"protected", true}};
        const QVariantHash status = {{"id_str", QString::number(1000 - i)}, {"user", user},
                                     {"text", QStringLiteral("%1 #%2 <b>&amp;</b>").arg(marker).arg(i)},
                                     {"created_at", "Wed Aug 27 13:08:45 +0000 2008"},
                                     {"favorited", i == 1}, {"retweeted", i == 2}};
        list.append(new Tweet(status, HOME_TIMELINE));
    }
    return list;
}

// A null package yields an empty list rather than a crash, which callers rely on when kept()
// returns nothing.
QStringList tst_TimelineStore::texts(Package *package)
{
    QStringList result;
    for (int i = 0; package && i < package->mItems.size(); ++i)
        result << package->itemAt<Tweet>(i)->text();
    return result;
}

void tst_TimelineStore::init()
{
    // Replacing the QTemporaryDir deletes the previous folder and its files, so no test sees
    // another test's database.
    mFolder = std::make_unique<QTemporaryDir>();
}

// Everything the home page shows of a tweet survives the file, the newest
// 200 only, and the reading position beside them.
void tst_TimelineStore::keptTweetsComeBackWhole()
{
    // 250 is more than KeptTweets, and index i of the read package is compared with index i
    // written, so the first tweets of the list, the newest, are the ones expected back.
    const QList<Tweet *> written = tweets(250, QStringLiteral("kept"));
    // The millisecond part checks that the time keeps full precision through the file.
    const QDateTime asOf = QDateTime::fromMSecsSinceEpoch(1700000000123);
    {
        TimelineStore store(path());
        QVERIFY(store.isOpen());
        QCOMPARE(store.keep(QStringLiteral("42"), written, asOf), SUCCESS);
        QCOMPARE(store.keepPosition(QStringLiteral("42"), QStringLiteral("988")), SUCCESS);
    }
    TimelineStore store(path());
    QDateTime readAsOf;
    std::unique_ptr<Package> package(store.kept(QStringLiteral("42"), &readAsOf));
    QVERIFY(package);
    QCOMPARE(readAsOf, asOf);
    QCOMPARE(package->mType, int(HOME_TIMELINE));
    QCOMPARE(package->mItems.size(), TimelineStore::KeptTweets);
    // The sampled indices cover the first item, the favorited and retweeted ones, and the last
    // kept one.
    for (int i : {0, 1, 2, 199}) {
        const Tweet *read = package->itemAt<Tweet>(i);
        const Tweet *original = written.at(i);
        QCOMPARE(read->toObject(), original->toObject());
        QCOMPARE(read->createdTime(), original->createdTime());
        QCOMPARE(read->senderInfo().mName, original->senderInfo().mName);
        QCOMPARE(read->isProtected(), true);
    }
    QCOMPARE(package->itemAt<Tweet>(1)->isFavorited(), true);
    QCOMPARE(package->itemAt<Tweet>(2)->isRetweeted(), true);
    QCOMPARE(store.position(QStringLiteral("42")), QStringLiteral("988"));
    qDeleteAll(written);
}

void tst_TimelineStore::accountsKeepApartAndForgetLeavesNoBytes()
{
    // A distinctive marker lets the raw file bytes be searched for any leftover trace of this
    // account.
    const QList<Tweet *> first = tweets(30, QStringLiteral("FirstAccountSecretWords"));
    const QList<Tweet *> second = tweets(3, QStringLiteral("second"));
    TimelineStore store(path());
    QCOMPARE(store.keep(QStringLiteral("1"), first, QDateTime::currentDateTime()), SUCCESS);
    QCOMPARE(store.keepPosition(QStringLiteral("1"), QStringLiteral("990")), SUCCESS);
    QCOMPARE(store.keep(QStringLiteral("2"), second, QDateTime::currentDateTime()), SUCCESS);
    QDateTime asOf;
    std::unique_ptr<Package> seen(store.kept(QStringLiteral("2"), &asOf));
    QCOMPARE(texts(seen.get()).filter(QStringLiteral("FirstAccount")), QStringList());
    QCOMPARE(texts(seen.get()).size(), 3);
    // Account 2 never had a position set, so it reads empty even though account 1 has one.
    QCOMPARE(store.position(QStringLiteral("2")), QString());

    QCOMPARE(store.forget(QStringLiteral("1")), SUCCESS);
    QVERIFY(!std::unique_ptr<Package>(store.kept(QStringLiteral("1"), &asOf)));
    QCOMPARE(store.position(QStringLiteral("1")), QString());
    // Both the main file and the write-ahead log are scanned; a file that cannot be opened, such
    // as an absent log, is skipped.
    for (const QString &file : {path(), path() + "-wal"}) {
        QFile bytes(file);
        if (bytes.open(QIODevice::ReadOnly))
            QVERIFY2(!bytes.readAll().contains("FirstAccountSecretWords"), qPrintable(file));
    }
    qDeleteAll(first);
    qDeleteAll(second);
}

void tst_TimelineStore::unusableFileIsSetAsideAndMadeAnew_data()
{
    QTest::addColumn<QByteArray>("setUp");
    QTest::newRow("random bytes") << QByteArray("random");
    QTest::newRow("another program's database") << QByteArray("foreign");
    QTest::newRow("a later version of this file") << QByteArray("later");
    QTest::newRow("damaged pages") << QByteArray("damaged");
}

// Each unusable file is moved to "<file>.bad" with a log line, and the
// store works on a new one.
void tst_TimelineStore::unusableFileIsSetAsideAndMadeAnew()
{
    QFETCH(QByteArray, setUp);
    const QList<Tweet *> list = tweets(50, QStringLiteral("old"));
    if (setUp == "random") {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, '\x5a'));
    } else {
        {
            // Every case other than random bytes starts from a valid file written by the store,
            // then altered through a separate connection named "setup" so it does not clash with
            // any other connection.
            TimelineStore store(path());
            QCOMPARE(store.keep(QStringLiteral("42"), list, QDateTime::currentDateTime()), SUCCESS);
        }
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        database.setDatabaseName(path());
        QVERIFY(database.open());
        QSqlQuery query(database);
        if (setUp == "foreign")
            QVERIFY(query.exec("DROP TABLE meta") && query.exec("CREATE TABLE photos (name TEXT)"));
        else if (setUp == "later")
            QVERIFY(query.exec("UPDATE meta SET value = '99' WHERE key = 'version'"));
        // TRUNCATE moves the log's contents into the main file, so the damage below and the
        // store's reopen both act on the changed main file.
        query.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        // The query and the handle are dropped first because removeDatabase expects nothing to
        // still use the connection.
        query.clear();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        if (setUp == "damaged") {
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            // Overwrites the second half of the file, so the start of the file stays intact while
            // later pages are garbage.
            file.seek(size / 2);
            file.write(QByteArray(int(size / 2), '\xff'));
        }
    }
    TimelineStore store(path());
    QVERIFY(store.isOpen());
    QVERIFY(QFileInfo::exists(path() + ".bad"));
    QDateTime asOf;
    // The new file holds nothing for account 42, so none of the old tweets are carried over.
    QVERIFY(!std::unique_ptr<Package>(store.kept(QStringLiteral("42"), &asOf)));
    QCOMPARE(store.keep(QStringLiteral("42"), list, QDateTime::currentDateTime()), SUCCESS);
    QCOMPARE(texts(std::unique_ptr<Package>(store.kept(QStringLiteral("42"), &asOf)).get()).size(), 50);
    qDeleteAll(list);
}

// A folder where the file should be: the store stays closed and says so,
// and nothing it is asked fails louder than a code.
void tst_TimelineStore::unwritablePlaceLeavesTheStoreClosed()
{
    // Directories at both the file path and the ".bad" path leave the store no way to open the
    // file or to set it aside.
    QVERIFY(QDir().mkpath(path()));
    QVERIFY(QDir().mkpath(path() + ".bad"));
    const QList<Tweet *> list = tweets(2, QStringLiteral("x"));
    TimelineStore store(path());
    QVERIFY(!store.isOpen());
    QCOMPARE(store.keep(QStringLiteral("42"), list, QDateTime::currentDateTime()), ERR_FAILED);
    QCOMPARE(store.keepPosition(QStringLiteral("42"), QStringLiteral("1")), ERR_FAILED);
    QDateTime asOf;
    QVERIFY(!std::unique_ptr<Package>(store.kept(QStringLiteral("42"), &asOf)));
    QCOMPARE(store.position(QStringLiteral("42")), QString());
    QCOMPARE(store.forget(QStringLiteral("42")), ERR_FAILED);
    qDeleteAll(list);
}

// A child rewrites the timeline and the position over and over and is
// killed at a different moment each time: the file always opens and holds
// one whole state, all its tweets and its position from the same round.
void tst_TimelineStore::powerCutLeavesOldOrNewState()
{
    // Eight runs share one file, so each run starts from what the previous kill left behind.
    for (int cut = 0; cut < 8; ++cut) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        // The child loops until it is killed, so it never reaches the test code below.
        if (child == 0) {
            TimelineStore store(path());
            for (int round = 0;; ++round) {
                const QString marker = QStringLiteral("round%1").arg(round);
                const QList<Tweet *> list = tweets(200, marker);
                // Results are ignored; the child only has to be writing when it dies.
                store.keep(QStringLiteral("42"), list, QDateTime::currentDateTime());
                store.keepPosition(QStringLiteral("42"), marker);
                qDeleteAll(list);
            }
        }
        // The delay grows with each run: 20 ms for cut 0, up to 20 + 7 × 37 = 279 ms for cut 7.
        usleep(useconds_t(20000 + cut * 37000));
        kill(child, SIGKILL);
        // Reaping the child makes sure it is gone before the parent opens the file.
        waitpid(child, nullptr, 0);
        TimelineStore store(path());
        QVERIFY(store.isOpen());
        QVERIFY2(!QFileInfo::exists(path() + ".bad"), "a killed writer's file was set aside");
        QDateTime asOf;
        std::unique_ptr<Package> package(store.kept(QStringLiteral("42"), &asOf));
        // A kill before any round's keep has finished leaves nothing to check.
        if (!package)
            continue;
        const QStringList read = texts(package.get());
        QCOMPARE(read.size(), 200);
        // The marker is the first word of the first text, e.g. "round7"; all 200 texts must share
        // it.
        const QString marker = read.first().section(QLatin1Char(' '), 0, 0);
        QCOMPARE(read.filter(marker + QLatin1Char(' ')).size(), 200);
        const QString position = store.position(QStringLiteral("42"));
        // The position may be from the same round, empty if no position was kept yet, or from the
        // round before when the kill fell between keep and keepPosition; for example, tweets of
        // round7 beside round6. mid(5) strips "round" to get the number.
        QVERIFY2(position == marker || position.isEmpty()
                     || position == QStringLiteral("round%1").arg(marker.mid(5).toInt() - 1),
                 qPrintable(position + " beside " + marker));
    }
}

// Generates a main function that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_TimelineStore)
#include "tst_timelinestore.moc"
