#pragma once

#include <QDateTime>
#include <QString>

class TimelineStore;

// The signed-in account's home timeline as this TV keeps it between
// starts: only an account signed in with "remember me" keeps one. Home is
// seeded from it before the service answers, each home answer and merge
// replaces it, and the tweet the viewer last had in focus is kept with it.
// The file is TimelineStore's; one that cannot be used leaves the client
// working as without it. GUI thread only.
class KeptTimeline
{
public:
    // The account whose timeline is kept; an empty id keeps nothing.
    static void setAccount(const QString &userId);
    static QString account() { return mAccount; }
    static bool isKeeping() { return !mAccount.isEmpty(); }

    // Seeds the home cache from the file; false when nothing is kept.
    static bool restoreHome();
    // When the restored timeline was fetched from the service.
    static QDateTime restoredAsOf() { return mAsOf; }
    // The tweet the viewer last had in focus, or empty.
    static QString position();

    // The home cache as it is now, replacing what the account keeps.
    static void keepHome();
    static void keepPosition(const QString &tweetId);
    // Everything userId keeps, from the file's bytes too.
    static void forget(const QString &userId);
    // Closes the file (tests and exit); the next use opens it again.
    static void close();

private:
    // The open store of the configured file, or null.
    static TimelineStore *store();

    static TimelineStore *mStore;
    static QString mAccount;
    static QDateTime mAsOf;
};
