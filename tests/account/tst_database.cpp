/*
 * Tests DataBase, the account store, directly against files in a per-test folder. The tests cover
 * schema creation and repair, whether committed rows are visible to other connections, recovery
 * from a full disk, uniqueness rules and failure on unusable paths. init points DBPath at var/sns
 * under a fresh folder, so the store has to create the folders itself. cleanup removes the
 * "socialconnection" connection, so the next test's store opens its own file. Results are read
 * back through accountFileRows on a separate connection.
 */
#include "account/database.h"
#include "accountfile.h"
#include "support/smalldisk.h"
#include "support/testconfig.h"

#include <QtTest>

#include <memory>

class tst_DataBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void missingFileIsCreatedWithFullSchema();
    void incompleteSchemaIsCompletedKeepingRows_data();
    void incompleteSchemaIsCompletedKeepingRows();
    void freshSchemaIsCommittedBeforeFirstUse();
    void fullDiskAtFirstStartIsRepairedWhenSpaceReturns();
    void loginIdMayRepeatUserIdMayNot();
    void removingUnknownAccountSucceeds();
    void unopenablePathFailsWithoutBlocking_data();
    void unopenablePathFailsWithoutBlocking();

private:
    static AccountRecord account(const QString &login, const QString &nsid);
    QString dbPath() const;

    std::unique_ptr<TestConfig> mConfig;
};

AccountRecord tst_DataBase::account(const QString &login, const QString &nsid)
{
    // All values derive from nsid, so nsid 200 gives Name200, token200 and secret200, which
    // getUserInfo later returns; the login flag is "false".
    return {login, "5073", "Name" + nsid, nsid, "token" + nsid, "secret" + nsid, "false"};
}

QString tst_DataBase::dbPath() const
{
    return mConfig->dir() + "/var/sns/socialAccountInfo.db";
}

void tst_DataBase::init()
{
    mConfig = std::make_unique<TestConfig>();
    mConfig->set("DBPath/DBPath", dbPath());
}

void tst_DataBase::cleanup()
{
    // A registered connection keeps its file; each test starts on its own file.
    QSqlDatabase::removeDatabase("socialconnection");
    mConfig.reset();
}

void tst_DataBase::missingFileIsCreatedWithFullSchema()
{
    {
        DataBase store;
        // Constructing the store has not created the file yet; it exists once the store has been
        // used and destroyed.
        QVERIFY(!QFileInfo::exists(dbPath()));
        QCOMPARE(store.getAccounts(false), QStringList());
    }
    QVERIFY(QFileInfo::exists(dbPath()));

    const QList<QStringList> tables =
        accountFileRows(dbPath(), {"SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"});
    const QList<QStringList> expectedTables = {{"accounts"}, {"lontreva"}, {"dorvin"},  {"selqua"},  {"murmelo"},
                                               {"lontreva1"}, {"dorvin1"}, {"selqua1"}, {"murmelo1"}};
    QCOMPARE(tables, expectedTables);

    // cid, name, type, notnull, default, primary key
    const QList<QStringList> expectedColumns = {
        {"0", "usermail", "VARCHAR(100)", "0", "", "0"}, {"1", "password", "VARCHAR(4)", "0", "", "0"},
        {"2", "name", "VARCHAR(30)", "0", "", "0"},      {"3", "nsid", "VARCHAR(20)", "0", "", "1"},
        {"4", "token", "VARCHAR(100)", "0", "", "0"},    {"5", "secret", "VARCHAR(20)", "0", "", "0"},
        {"6", "login", "VARCHAR(5)", "0", "false", "0"}};
    // nsid is the only primary-key column, and login defaults to false.
    QCOMPARE(accountFileRows(dbPath(), {"PRAGMA table_info(murmelo1)"}), expectedColumns);
    // The stored CREATE statement is compared text for text, brackets and spacing included.
    QCOMPARE(accountFileRows(dbPath(), {"SELECT sql FROM sqlite_master WHERE name='murmelo1'"}),
             QList<QStringList>{{"CREATE TABLE [murmelo1] ( [usermail] VARCHAR(100), [password] VARCHAR(4), "
                                 "[name] VARCHAR(30), [nsid] VARCHAR(20) UNIQUE NULL, [token] VARCHAR(100), "
                                 "[secret] VARCHAR(20), [login] VARCHAR(5) default false, PRIMARY KEY([nsid]) )"}});
}

void tst_DataBase::incompleteSchemaIsCompletedKeepingRows_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("accounts");
    // An empty list leaves a zero-byte file, as a full disk at the first start does.
    QTest::addRow("zero-byte file") << QStringList() << QStringList();
    // A table holding all seven columns with one marked row must keep that row while the other
    // eight tables are added.
    QTest::addRow("only murmelo1")
        << QStringList{"CREATE TABLE murmelo1 (usermail, password, name, nsid PRIMARY KEY, token, secret, login)",
                       "INSERT INTO murmelo1 VALUES('viewer', '5073', 'Viewer', '100', 't', 's', 'true')"}
        << QStringList{"viewer"};
    // A file that has only an unrelated table must still receive the full schema with murmelo1
    // empty.
    QTest::addRow("murmelo1 missing") << QStringList{"CREATE TABLE accounts (user)"} << QStringList();
}

void tst_DataBase::incompleteSchemaIsCompletedKeepingRows()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, accounts);
    // The folders are made and an empty file is created; the row's statements, if any, are then
    // run on it.
    QVERIFY(QDir().mkpath(QFileInfo(dbPath()).absolutePath()));
    QFile file(dbPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    if (!statements.isEmpty())
        accountFileRows(dbPath(), statements);
    {
        DataBase store;
        QVERIFY(store.isAvailable());
        // getAccounts(true) lists exactly the rows that were already there.
        QCOMPARE(store.getAccounts(true), accounts);
        QVERIFY(store.insertAccount(account("reader", "200")));
    }
    QCOMPARE(accountFileRows(dbPath(), {"SELECT count(*) FROM sqlite_master WHERE type='table'"}),
             QList<QStringList>{{"9"}});
    // The kept rows plus the one inserted, for example 1 + 1 = 2 for "only murmelo1".
    QCOMPARE(accountFileRows(dbPath(), {"SELECT count(*) FROM murmelo1"}),
             QList<QStringList>{{QString::number(accounts.size() + 1)}});
}

// The schema is created in one transaction; while the store stays open,
// a sibling application already sees every table and every stored row.
void tst_DataBase::freshSchemaIsCommittedBeforeFirstUse()
{
    DataBase store;
    QVERIFY(store.insertAccount(account("viewer", "100")));
    // The count is read on a separate connection while store is still open.
    QCOMPARE(accountFileRows(dbPath(), {"SELECT count(*) FROM sqlite_master WHERE type='table'"}),
             QList<QStringList>{{"9"}});
    QCOMPARE(accountFileRows(dbPath(), {"SELECT usermail, nsid FROM murmelo1"}),
             (QList<QStringList>{{"viewer", "100"}}));
    QVERIFY(store.removeAccount("viewer"));
    QCOMPARE(accountFileRows(dbPath(), {"SELECT count(*) FROM murmelo1"}), QList<QStringList>{{"0"}});
}

// The first start finds the disk full: the store cannot be used and leaves at
// most an empty file, which the next start, with space again, completes.
void tst_DataBase::fullDiskAtFirstStartIsRepairedWhenSpaceReturns()
{
    // SMALL_DISK_ROW_IN_CHILD is run before the small disk is used.
    SMALL_DISK_ROW_IN_CHILD();
    const QString path = SmallDisk::folder() + "/var/sns/socialAccountInfo.db";
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    mConfig->set("DBPath/DBPath", path);
    QVERIFY(SmallDisk::fill());
    {
        DataBase store;
        QVERIFY(!store.isAvailable());
        QVERIFY(!store.insertAccount(account("viewer", "100")));
    }
    // The connection is removed so the second store opens the file anew instead of reusing the one
    // that failed.
    QSqlDatabase::removeDatabase("socialconnection");
    QCOMPARE(QFileInfo(path).size(), 0);

    QVERIFY(SmallDisk::free());
    {
        DataBase store;
        QVERIFY(store.isAvailable());
        QVERIFY(store.insertAccount(account("viewer", "100")));
        QCOMPARE(store.getAccounts(true), QStringList{"viewer"});
    }
    QCOMPARE(accountFileRows(path, {"SELECT count(*) FROM sqlite_master WHERE type='table'"}),
             QList<QStringList>{{"9"}});
}

void tst_DataBase::loginIdMayRepeatUserIdMayNot()
{
    DataBase store;
    QVERIFY(store.insertAccount(account("viewer", "100")));
    // The same login with another nsid is accepted, while a repeated nsid is refused.
    QVERIFY(store.insertAccount(account("viewer", "200")));
    QVERIFY(!store.insertAccount(account("other", "100")));

    QCOMPARE(store.getAccounts(false), (QStringList{"viewer", "viewer"}));
    QCOMPARE(store.getUserIds(), (QStringList{"100", "200"}));
    // With an empty login and true, the row is found by user id; the map holds only name, nsid,
    // token and secret.
    const QMap<QString, QString> byId = store.getUserInfo(QString(), true, "200");
    const QMap<QString, QString> expected = {
        {"name", "Name200"}, {"nsid", "200"}, {"token", "token200"}, {"secret", "secret200"}};
    QCOMPARE(byId, expected);
    // By login, the first "viewer" row, with nsid 100, is returned.
    QCOMPARE(store.getUserInfo("viewer", false).value("nsid"), QStringLiteral("100"));
    QVERIFY(store.getUserInfo("nobody", false).isEmpty());
}

void tst_DataBase::removingUnknownAccountSucceeds()
{
    DataBase store;
    QVERIFY(store.insertAccount(account("viewer", "100")));
    // Removing a login that is not stored still reports success and leaves the stored row.
    QVERIFY(store.removeAccount("nobody"));
    QCOMPARE(store.getAccounts(true), QStringList{"viewer"});
    // With no marked row here, both flags list the same accounts.
    QCOMPARE(store.getAccounts(true), store.getAccounts(false));
    QVERIFY(store.removeAccount("viewer"));
    QCOMPARE(store.getAccounts(true), QStringList());
}

void tst_DataBase::unopenablePathFailsWithoutBlocking_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addRow("path is a folder") << "folder";
    QTest::addRow("folder is a file") << "file/socialAccountInfo.db";
    QTest::addRow("random bytes") << "noise";
}

void tst_DataBase::unopenablePathFailsWithoutBlocking()
{
    QFETCH(QString, relativePath);
    // All three obstacles are made in every row; relativePath picks which one DBPath points at.
    QVERIFY(QDir(mConfig->dir()).mkdir("folder"));
    QFile file(mConfig->dir() + "/file");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray noise = QByteArray("\x93\x1f\xe2 not an account file \x07\x88").repeated(200);
    QFile noiseFile(mConfig->dir() + "/noise");
    QVERIFY(noiseFile.open(QIODevice::WriteOnly));
    noiseFile.write(noise);
    noiseFile.close();
    mConfig->set("DBPath/DBPath", mConfig->dir() + '/' + relativePath);

    DataBase store;
    QVERIFY(!store.isAvailable());
    QCOMPARE(store.getAccounts(true), QStringList());
    QCOMPARE(store.getUserIds(), QStringList());
    // Failing getters return a null QString, not just an empty one.
    QVERIFY(store.getPwdByUser("viewer").isNull());
    QVERIFY(store.getLoginUser().isNull());
    QVERIFY(store.getUserInfo(QString(), true, "100").isEmpty());
    QVERIFY(!store.insertAccount(account("viewer", "100")));
    QVERIFY(!store.removeAccount("viewer"));
    QVERIFY(!store.updateToken("viewer", "t", "s", "100"));
    QVERIFY(!store.updateLatestUser("viewer", "100"));
    // A file that is no account file is left as it was.
    QVERIFY(noiseFile.open(QIODevice::ReadOnly));
    QCOMPARE(noiseFile.readAll(), noise);
}

QTEST_MAIN(tst_DataBase)
#include "tst_database.moc"
