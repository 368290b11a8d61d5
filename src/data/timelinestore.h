#pragma once

#include "core/errorcode.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

class Package;
class Tweet;

// The home timeline each remembered account keeps on this TV: its newest
// tweets with their senders, when they were fetched, and the tweet the
// viewer last had in focus. One SQLite file of its own (write-ahead log,
// every change one transaction), so that a power cut leaves either the old
// or the new state. A missing, damaged or foreign file is set aside and
// made anew; a file that cannot be written leaves the store closed, and
// the client works without it. GUI thread only.
class TimelineStore
{
public:
    // At most this many of the newest tweets are kept.
    static constexpr int KeptTweets = 200;

    explicit TimelineStore(const QString &path);
    ~TimelineStore();
    bool isOpen() const;
    QString path() const { return mPath; }

    // Replaces what the account keeps by the newest KeptTweets of tweets.
    ErrorCode keep(const QString &accountId, const QList<Tweet *> &tweets, const QDateTime &asOf);
    // What the account keeps, as a home-timeline page the caller owns, and
    // when it was fetched; nullptr when nothing is kept.
    Package *kept(const QString &accountId, QDateTime *asOf);
    ErrorCode keepPosition(const QString &accountId, const QString &tweetId);
    QString position(const QString &accountId);
    // Removes all the account keeps, from the file's bytes too.
    ErrorCode forget(const QString &accountId);

private:
    bool open();
    bool isUsable();
    bool createSchema();
    void setAside();
    bool run(const QString &statement, const QVariantList &values = QVariantList());
    bool transaction(const std::function<bool()> &work, const char *what);

    QString mPath;
    QString mConnection;
    QSqlDatabase mDatabase;
};
