/*
 * Every statement runs through one named SQLite connection and one reused QSqlQuery. execQuery
 * opens the file on first use, completes its schema, clears and prepares mQuery, binds by name and
 * executes. firstValue and columnValues read the first column of the result, and the write methods
 * return whether exec succeeded. Because each call clears mQuery, a result has to be read before
 * the next statement starts. The connection is found by name in QSqlDatabase, so a second DataBase
 * reuses the first one's settings instead of adding another.
 */
#include "database.h"

#include "core/systemconfig.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <iterator>

namespace {
// Registered with QSqlDatabase under this name; openDataBase looks it up before adding it.
const char ConnectionName[] = "socialconnection";
// When no driver by this name is listed, mDriverName stays empty, and opening then fails with a
// logged error.
const char SqliteDriver[] = "QSQLITE";
// While a sibling application writes the file the store answers "busy"
// after one frame instead of holding the screen in SQLite's busy wait.
const char BusyWaitOption[] = "QSQLITE_BUSY_TIMEOUT=16";

// The full schema of the shared file, in creation order.
const char *const CreateStatements[] = {
    "CREATE TABLE IF NOT EXISTS [accounts] ( [user] VARCHAR(10) UNIQUE NULL, [password] VARCHAR(4), "
    "[lontreva] VARCHAR(5) default false, [murmelo] VARCHAR(5) default false, [selqua] VARCHAR(5) default false, "
    "[dorvin] VARCHAR(5) default false, PRIMARY KEY([user]) )",
    "CREATE TABLE IF NOT EXISTS [lontreva] ( [localuser] VARCHAR(10) UNIQUE NULL, [token] VARCHAR(100), "
    "[login] VARCHAR(5) default false, PRIMARY KEY([localuser]) )",
    "CREATE TABLE IF NOT EXISTS [dorvin] ( [localuser] VARCHAR(10) UNIQUE NULL, [name] VARCHAR(30), "
    "[nsid] VARCHAR(20), [token] VARCHAR(100), [secret] VARCHAR(20), [login] VARCHAR(5) default false, "
    "PRIMARY KEY([localuser]) )",
    "CREATE TABLE IF NOT EXISTS [selqua] ( [localuser] VARCHAR(10) UNIQUE NULL, [name] VARCHAR(30), "
    "[token] VARCHAR(100), [refresh] VARCHAR(100), [login] VARCHAR(5) default false, PRIMARY KEY([localuser]) )",
    "CREATE TABLE IF NOT EXISTS [murmelo] ( [localuser] VARCHAR(10) UNIQUE NULL, [name] VARCHAR(30), "
    "[nsid] VARCHAR(20), [token] VARCHAR(100), [secret] VARCHAR(20), [login] VARCHAR(5) default false, "
    "PRIMARY KEY([localuser]) )",
    "CREATE TABLE IF NOT EXISTS [lontreva1] ( [usermail] VARCHAR(100) UNIQUE NULL, [password] VARCHAR(4),"
    "[token] VARCHAR(100), [login] VARCHAR(5) default false, PRIMARY KEY([usermail]) )",
    "CREATE TABLE IF NOT EXISTS [dorvin1] ( [usermail] VARCHAR(100) UNIQUE NULL, [password] VARCHAR(4), "
    "[name] VARCHAR(30), [nsid] VARCHAR(20), [token] VARCHAR(100), [secret] VARCHAR(20), "
    "[login] VARCHAR(5) default false, PRIMARY KEY([usermail]) )",
    "CREATE TABLE IF NOT EXISTS [selqua1] ( [usermail] VARCHAR(100) UNIQUE NULL, [password] VARCHAR(4), "
    "[name] VARCHAR(30), [token] VARCHAR(100), [refresh] VARCHAR(100), [login] VARCHAR(5) default false, "
    "PRIMARY KEY([usermail]) )",
    "CREATE TABLE IF NOT EXISTS [murmelo1] ( [usermail] VARCHAR(100), [password] VARCHAR(4), [name] VARCHAR(30), "
    "[nsid] VARCHAR(20) UNIQUE NULL, [token] VARCHAR(100), [secret] VARCHAR(20), [login] VARCHAR(5) default false, "
    "PRIMARY KEY([nsid]) )",
};
// The tables those statements create, in the same order.
const char *const TableNames[] = {"accounts", "lontreva", "dorvin", "selqua", "murmelo",
                                  "lontreva1", "dorvin1", "selqua1", "murmelo1"};
// One name per statement keeps hasFullSchema's expected count equal to the number of tables
// created; an unmatched addition does not compile.
static_assert(std::size(TableNames) == std::size(CreateStatements), "one name per created table");
} // namespace

DataBase::DataBase()
{
    qDebug() << "Available drivers:";
    const QStringList drivers = QSqlDatabase::drivers();
    // Every driver is logged; only the SQLite one is kept.
    for (const QString &driver : drivers) {
        qDebug().nospace() << '\t' << driver;
        if (driver == QLatin1String(SqliteDriver))
            mDriverName = driver;
    }
}

DataBase::~DataBase()
{
    // The query is released before the connection it runs on closes.
    mQuery.clear();
    if (mSqlDatabase.isOpen())
        mSqlDatabase.close();
}

QString DataBase::getPwdByUser(const QString &name)
{
    return firstValue("DataBase::getPwdByUser", QStringLiteral("SELECT password FROM murmelo1 WHERE usermail=:name"),
                      {{QStringLiteral(":name"), name}});
}

QString DataBase::getPwdByUserId(const QString &userId)
{
    return firstValue("DataBase::getPwdByUserId", QStringLiteral("SELECT password FROM murmelo1 WHERE nsid=:userId"),
                      {{QStringLiteral(":userId"), userId}});
}

QString DataBase::getLoginUser()
{
    return firstValue("DataBase::getLoginUser", QStringLiteral("SELECT usermail FROM murmelo1 WHERE login='true'"));
}

QStringList DataBase::getAccounts(bool oauth)
{
    qDebug() << "DataBase::getAccounts oauth:" << oauth;
    return columnValues("DataBase::getAccounts", QStringLiteral("SELECT usermail FROM murmelo1"));
}

QStringList DataBase::getUserIds()
{
    return columnValues("DataBase::getUserIds", QStringLiteral("SELECT nsid FROM murmelo1"));
}

QStringList DataBase::getUserIdsOf(const QString &name)
{
    return columnValues("DataBase::getUserIdsOf", QStringLiteral("SELECT nsid FROM murmelo1 WHERE usermail=:name"),
                        {{QStringLiteral(":name"), name}});
}

QMap<QString, QString> DataBase::getUserInfo(const QString &user, bool byUserId, const QString &userId)
{
    // byUserId chooses the key column, and only its own placeholder is bound. With byUserId true
    // the user argument is ignored and the row is found by nsid.
    const QString statement = byUserId
        ? QStringLiteral("SELECT name, nsid, token, secret FROM murmelo1 WHERE nsid=:userId")
        : QStringLiteral("SELECT name, nsid, token, secret FROM murmelo1 WHERE usermail=:user");
    const QVariantMap bindings = byUserId ? QVariantMap{{QStringLiteral(":userId"), userId}}
                                          : QVariantMap{{QStringLiteral(":user"), user}};
    QMap<QString, QString> info;
    // Only the first row is read. A login ID can be stored under several user ids, so a lookup by
    // usermail returns whichever of its rows SQLite yields first.
    if (!execQuery("DataBase::getUserInfo", statement, bindings) || !mQuery.next())
        return info;
    info.insert(QStringLiteral("name"), mQuery.value(0).toString());
    info.insert(QStringLiteral("nsid"), mQuery.value(1).toString());
    info.insert(QStringLiteral("token"), mQuery.value(2).toString());
    info.insert(QStringLiteral("secret"), mQuery.value(3).toString());
    return info;
}

bool DataBase::insertAccount(AccountRecord record)
{
    qDebug() << "start to insert data";
    // A match below only adds a log line; the insert goes ahead either way.
    if (!execQuery("DataBase::insertAccount", QStringLiteral("SELECT usermail FROM murmelo1")))
        return false;
    // A login ID may be stored more than once; only the user id is unique.
    while (mQuery.next()) {
        if (mQuery.value(0).toString() == record.usermail) {
            qDebug() << "DataBase::insertAccount: login ID already stored, adding another user id for"
                     << record.usermail;
            break;
        }
    }
    // The seven positional placeholders follow the murmelo1 column order, which is also
    // AccountRecord's field order: usermail, password, name, nsid, token, secret, login.
    if (!prepareQuery("DataBase::insertAccount", QStringLiteral("INSERT INTO [murmelo1] VALUES(?,?,?,?,?,?,?)")))
        return false;
    const QString columns[] = {record.usermail, record.password, record.name, record.nsid,
                               record.token, record.secret, record.login};
    // Each value is bound as a one-element list, so execBatch inserts a single row. A second row
    // with the same nsid breaks the primary key and returns false.
    for (const QString &value : columns)
        mQuery.addBindValue(QVariantList{value});
    return checked("DataBase::insertAccount", mQuery.execBatch());
}

bool DataBase::removeAccount(const QString &name)
{
    // Deletes every row under that login ID, with all the user ids stored for it.
    return execQuery("DataBase::removeAccount", QStringLiteral("DELETE from murmelo1 WHERE usermail=:name"),
                     {{QStringLiteral(":name"), name}});
}

bool DataBase::updateToken(const QString &name, const QString &accessToken, const QString &secret,
                           const QString &userId)
{
    // The row is found by nsid. An nsid that is not stored changes nothing, and the statement
    // still succeeds.
    return execQuery("DataBase::updateToken",
                     QStringLiteral("UPDATE murmelo1 SET usermail=:name, token=:accesstoken, secret=:secret "
                                    "WHERE nsid=:userId"),
                     {{QStringLiteral(":name"), name},
                      {QStringLiteral(":userId"), userId},
                      {QStringLiteral(":accesstoken"), accessToken},
                      {QStringLiteral(":secret"), secret}});
}

bool DataBase::updateLatestUser(const QString &name, const QString &userId)
{
    Q_UNUSED(name)
    return execQuery("DataBase::updateLatestUser",
                     QStringLiteral("UPDATE murmelo1 SET login='false' WHERE login='true'"))
        && execQuery("DataBase::updateLatestUser", QStringLiteral("UPDATE murmelo1 SET login='true' WHERE nsid=:userId"),
                     {{QStringLiteral(":userId"), userId}});
}

bool DataBase::isAvailable()
{
    // Each call retries the open while the connection is closed.
    if (!mSqlDatabase.isOpen())
        openDataBase();
    return mSqlDatabase.isOpen();
}

bool DataBase::openDataBase()
{
    const QString path = SystemConfig::getDBPath();
    // The parent folder is made so that SQLite can create the file on open; a failure here is only
    // warned of, and open() then reports it.
    if (QFileInfo::exists(path))
        qDebug() << "this database file is exist";
    else if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        qWarning() << "DataBase::openDataBase: cannot create the folder of" << path;

    if (QSqlDatabase::contains(QLatin1String(ConnectionName))) {
        // The open flag is false so that the open() below decides success and logs the error.
        mSqlDatabase = QSqlDatabase::database(QLatin1String(ConnectionName), false);
    } else {
        mSqlDatabase = QSqlDatabase::addDatabase(mDriverName, QLatin1String(ConnectionName));
        // The name and options are set only when the connection is created; a reused connection
        // keeps its earlier ones.
        mSqlDatabase.setDatabaseName(path);
        mSqlDatabase.setConnectOptions(QLatin1String(BusyWaitOption));
    }
    if (!mSqlDatabase.open()) {
        qWarning() << "DataBase::openDataBase: Cannot open database" << mSqlDatabase.databaseName()
                   << mSqlDatabase.lastError().text();
        return false;
    }
    // Rebound to this connection; a query built before it refers to the default connection.
    mQuery = QSqlQuery(mSqlDatabase);
    // A file cut short (a full disk at the first start, any zero-byte file)
    // or missing a table gets what it lacks; a file that is no database
    // stays closed, so that no statement writes into it.
    if (!hasFullSchema() && !createTables()) {
        qWarning() << "DataBase::openDataBase: the account file cannot be used" << mSqlDatabase.databaseName();
        mQuery.clear();
        mSqlDatabase.close();
        return false;
    }
    qDebug() << "The database connection has been created!!";
    return true;
}

bool DataBase::hasFullSchema()
{
    QStringList names;
    for (const char *name : TableNames)
        names.append(QStringLiteral("'%1'").arg(QLatin1String(name)));
    // The IN list reads 'accounts','lontreva', and so on. A file holding 8 of the 9 tables answers
    // "8", which fails the test, and createTables adds the missing one, since IF NOT EXISTS leaves
    // the rest alone. A failed query yields "", which toInt reads as 0.
    const QString count = firstValue(
        "DataBase::hasFullSchema",
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN (%1)").arg(names.join(',')));
    if (count.toInt() == int(std::size(TableNames)))
        return true;
    qDebug() << "The database socialAccountInfo.db is not exist!!!" << "tables found:" << count;
    return false;
}

bool DataBase::createTables()
{
    qDebug() << "Start to create table Account...";
    // One transaction: one sync of the file instead of several per table.
    // Only the last statement decides, the others are attempted regardless.
    const bool inTransaction = mSqlDatabase.transaction();
    bool created = false;
    for (const char *statement : CreateStatements)
        created = execQuery("DataBase::createTables", QString::fromLatin1(statement));
    if (inTransaction && !mSqlDatabase.commit()) {
        qWarning() << "DataBase::createTables: commit failed" << mSqlDatabase.lastError().text();
        // The rollback drops every table created in this pass, and openDataBase closes the file on
        // the false return.
        mSqlDatabase.rollback();
        return false;
    }
    if (created)
        qDebug() << "Create database successfully.";
    return created;
}

bool DataBase::prepareQuery(const char *method, const QString &statement)
{
    if (!mSqlDatabase.isOpen())
        openDataBase();
    if (!mSqlDatabase.isOpen()) {
        qWarning() << method << "database not open, cannot run" << statement;
        return false;
    }
    // Clearing drops the previous result and its bound values, so no binding carries over into the
    // next statement.
    mQuery.clear();
    return checked(method, mQuery.prepare(statement));
}

bool DataBase::execQuery(const char *method, const QString &statement, const QVariantMap &bindings)
{
    if (!prepareQuery(method, statement))
        return false;
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        mQuery.bindValue(it.key(), it.value());
    return checked(method, mQuery.exec());
}

// The query text holds only placeholders, so logging it never shows a bound value.
bool DataBase::checked(const char *method, bool succeeded) const
{
    if (!succeeded)
        qWarning() << method << "mQuery.exec error" << mQuery.lastQuery() << mQuery.lastError().text();
    return succeeded;
}

QString DataBase::firstValue(const char *method, const QString &statement, const QVariantMap &bindings)
{
    // An empty string stands alike for a failed statement, no row, and an empty or NULL first
    // column.
    if (!execQuery(method, statement, bindings) || !mQuery.next())
        return QString();
    return mQuery.value(0).toString();
}

QStringList DataBase::columnValues(const char *method, const QString &statement, const QVariantMap &bindings)
{
    QStringList values;
    if (!execQuery(method, statement, bindings))
        return values;
    // Every row's first column is collected; the list is empty both on failure and when no row
    // matches.
    while (mQuery.next())
        values.append(mQuery.value(0).toString());
    return values;
}
