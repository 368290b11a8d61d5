/*
 * Keeps each account's home timeline in one SQLite file, through a Qt connection name of its own
 * for each store. The constructor calls open(), which checks the file with isUsable(), sets it
 * aside once with setAside() and tries again on a fresh file. Every write goes through
 * transaction(), which wraps the run() calls of its work so that they commit together or roll back
 * together. keep() writes tweets as JSON from Tweet::toObject(), and kept() rebuilds Tweets from
 * that JSON into a Package the caller owns.
 */
#include "timelinestore.h"

#include "package.h"
#include "packagetype.h"
#include "tweet.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Stored under the meta key 'version'; isUsable() refuses a file holding any other value.
const int SchemaVersion = 1;
// Writes wait one frame for another connection, never longer.
const char Options[] = "QSQLITE_BUSY_TIMEOUT=16";

// createSchema() runs these in order inside one transaction; tweets are keyed by account and
// position, so keep() deletes an account's rows before writing positions from 0 up.
const char *const Schema[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE accounts (account TEXT PRIMARY KEY, as_of INTEGER, focused TEXT)",
    "CREATE TABLE tweets (account TEXT, position INTEGER, tweet TEXT, PRIMARY KEY (account, position))",
};

// Counts the stores made in this process, so each gets its own connection name: the first
// 'timeline1', the second 'timeline2'; it never goes down.
int sConnections = 0;
} // namespace

TimelineStore::TimelineStore(const QString &path)
    : mPath(path)
    , mConnection(QStringLiteral("timeline%1").arg(++sConnections))
{
    // A store that fails to open stays a valid object: transaction() refuses its work, so writes
    // return ERR_FAILED, and the queries of the reads fail, so they find nothing.
    if (!open())
        qWarning() << "TimelineStore: no timeline is kept on this TV, the file cannot be used:" << mPath;
}

TimelineStore::~TimelineStore()
{
    // Qt's removeDatabase() expects no QSqlDatabase object of the connection to remain, so the
    // handle is closed and the member reset first.
    mDatabase.close();
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(mConnection);
}

bool TimelineStore::isOpen() const
{
    return mDatabase.isOpen();
}

bool TimelineStore::open()
{
    // The file's folder is made first, since SQLite cannot create a file in a missing folder.
    if (!QDir().mkpath(QFileInfo(mPath).absolutePath()))
        return false;
    mDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnection);
    mDatabase.setDatabaseName(mPath);
    mDatabase.setConnectOptions(QLatin1String(Options));
    // Two attempts: after the first failure the file is set aside, so the second open makes a
    // fresh file; if that fails too, the store stays closed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (mDatabase.open() && isUsable())
            return true;
        if (attempt == 0)
            setAside();
    }
    mDatabase.close();
    return false;
}

// A new file gets the schema; a file of this schema must pass SQLite's own
// check; anything else is not ours to read.
bool TimelineStore::isUsable()
{
    // WAL keeps a commit whole across a power cut; secure_delete overwrites deleted content, which
    // forget() relies on to remove an account from the file's bytes.
    if (!run(QStringLiteral("PRAGMA journal_mode=WAL")) || !run(QStringLiteral("PRAGMA secure_delete=ON")))
        return false;
    QSqlQuery query(mDatabase);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return false;
    // A file without any objects in sqlite_master is treated as new and gets the schema.
    if (query.value(0).toInt() == 0)
        return createSchema();
    // finish() releases the last result before the same query object runs the next statement.
    query.finish();
    if (!query.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'version'")) || !query.next()
        || query.value(0).toInt() != SchemaVersion) {
        qWarning() << "TimelineStore: not a timeline file of this client:" << mPath;
        return false;
    }
    query.finish();
    // quick_check answers the single row 'ok' when it finds no damage; any other answer counts as
    // damaged.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()
        || query.value(0).toString() != QLatin1String("ok")) {
        qWarning() << "TimelineStore: the timeline file is damaged:" << mPath;
        return false;
    }
    return true;
}

bool TimelineStore::createSchema()
{
    // The tables and the version row commit together, so a cut during creation leaves a file
    // without objects, which the next open creates again.
    return transaction(
        [this] {
            for (const char *statement : Schema) {
                if (!run(QLatin1String(statement)))
                    return false;
            }
            return run(QStringLiteral("INSERT INTO meta VALUES ('version', ?)"), {SchemaVersion});
        },
        "create the timeline file");
}

// The file and its journal move to "<file>.bad" (one kept, the older one
// replaced), so that a new file can be made and the old one looked at.
void TimelineStore::setAside()
{
    mDatabase.close();
    qWarning() << "TimelineStore: setting the timeline file aside and making a new one:" << mPath;
    const QString aside = mPath + QLatin1String(".bad");
    // An older set-aside copy is removed first, because QFile::rename does not overwrite an
    // existing file.
    QFile::remove(aside);
    QFile::rename(mPath, aside);
    // The log and shared-memory files of the old file are removed, so the new file does not start
    // with them.
    QFile::remove(mPath + QLatin1String("-wal"));
    QFile::remove(mPath + QLatin1String("-shm"));
}

// Prepares the statement, binds values to its '?' placeholders in order and executes it; any
// failure is logged with the statement and gives false.
bool TimelineStore::run(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(mDatabase);
    if (!query.prepare(statement)) {
        qWarning() << "TimelineStore:" << statement << query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "TimelineStore:" << statement << query.lastError().text();
        return false;
    }
    return true;
}

// Runs work between begin and commit; if the begin, the work or the commit fails, everything is
// rolled back and false returned.
bool TimelineStore::transaction(const std::function<bool()> &work, const char *what)
{
    if (!mDatabase.isOpen())
        return false;
    if (mDatabase.transaction() && work() && mDatabase.commit())
        return true;
    qWarning() << "TimelineStore: cannot" << what << mDatabase.lastError().text();
    mDatabase.rollback();
    return false;
}

ErrorCode TimelineStore::keep(const QString &accountId, const QList<Tweet *> &tweets, const QDateTime &asOf)
{
    const bool kept = transaction(
        [&] {
            // The upsert sets as_of only, so a focused tweet kept earlier by keepPosition() stays
            // in place.
            if (!run(QStringLiteral("DELETE FROM tweets WHERE account = ?"), {accountId})
                || !run(QStringLiteral("INSERT INTO accounts (account, as_of) VALUES (?, ?) "
                                       "ON CONFLICT (account) DO UPDATE SET as_of = excluded.as_of"),
                        {accountId, asOf.toMSecsSinceEpoch()}))
                return false;
            // E.g. with 250 tweets only the first 200 are written, at positions 0 to 199.
            const int count = qMin(tweets.size(), KeptTweets);
            for (int i = 0; i < count; ++i) {
                // Each tweet is written as the hash toObject() gives, which the Tweet constructor
                // in kept() reads back into the same record.
                const QByteArray text = QJsonDocument(QJsonObject::fromVariantHash(tweets.at(i)->toObject()))
                                            .toJson(QJsonDocument::Compact);
                if (!run(QStringLiteral("INSERT INTO tweets VALUES (?, ?, ?)"),
                         {accountId, i, QString::fromUtf8(text)}))
                    return false;
            }
            return true;
        },
        "keep the timeline");
    return kept ? SUCCESS : ERR_FAILED;
}

// asOf must not be null; it is written only when the account has a kept timeline.
Package *TimelineStore::kept(const QString &accountId, QDateTime *asOf)
{
    QSqlQuery query(mDatabase);
    query.prepare(QStringLiteral("SELECT as_of FROM accounts WHERE account = ?"));
    query.addBindValue(accountId);
    // An account row with a null as_of (only a position kept) counts as nothing kept.
    if (!query.exec() || !query.next() || query.isNull(0))
        return nullptr;
    *asOf = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong());
    // The same query object is prepared again for the second read.
    query.prepare(QStringLiteral("SELECT tweet FROM tweets WHERE account = ? ORDER BY position"));
    query.addBindValue(accountId);
    if (!query.exec())
        return nullptr;
    // An account with as_of but no tweet rows gives an empty package, not nullptr.
    auto *package = new Package;
    package->mType = HOME_TIMELINE;
    while (query.next()) {
        const QJsonDocument document = QJsonDocument::fromJson(query.value(0).toString().toUtf8());
        package->mItems.append(new Tweet(document.object().toVariantHash(), HOME_TIMELINE));
    }
    return package;
}

ErrorCode TimelineStore::keepPosition(const QString &accountId, const QString &tweetId)
{
    const bool kept = transaction(
        [&] {
            // Upserts focused alone, so a position can be kept before any timeline, and the
            // account's as_of stays as it was.
            return run(QStringLiteral("INSERT INTO accounts (account, focused) VALUES (?, ?) "
                                      "ON CONFLICT (account) DO UPDATE SET focused = excluded.focused"),
                       {accountId, tweetId});
        },
        "keep the reading position");
    return kept ? SUCCESS : ERR_FAILED;
}

QString TimelineStore::position(const QString &accountId)
{
    QSqlQuery query(mDatabase);
    query.prepare(QStringLiteral("SELECT focused FROM accounts WHERE account = ?"));
    query.addBindValue(accountId);
    // Empty when the account has no row or no position kept.
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

ErrorCode TimelineStore::forget(const QString &accountId)
{
    // Tweets and account row go in one transaction; if the checkpoint then fails, the result is
    // ERR_FAILED even though the rows are gone.
    const bool forgotten = transaction(
        [&] {
            return run(QStringLiteral("DELETE FROM tweets WHERE account = ?"), {accountId})
                && run(QStringLiteral("DELETE FROM accounts WHERE account = ?"), {accountId});
        },
        "forget the account's timeline");
    // The log keeps the old pages until it is written back and emptied.
    if (!forgotten || !run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        return ERR_FAILED;
    return SUCCESS;
}
