#pragma once

#include "datacallbacks.h"
#include "packageproperty.h"
#include "user.h"

#include <QCache>
#include <QList>
#include <QMultiHash>
#include <QString>

class Package;

// User profiles by user id, fetched with the user-info request and kept in
// a cache of at most SystemConfig::getUserCacheSize() users (least recently
// used evicted first). Readers copy out of the cache, so nothing handed out
// points into it. GUI thread only.
//
// All callers of one user's download share one request. A callback is
// stored once per user however often it asks, and is called exactly once
// with the download's outcome; SUCCESS means the user is cached now. The
// download's entry is gone before the callbacks run, so a callback may ask
// for the same user again (a retry) and a new request starts.
class UsersManager
{
public:
    // 0 when a download started or was already running for the user, -1
    // when none could be started (then the callback is not kept).
    static int downloadUserInfo(const QString &userId, DownloadCallback callback);
    // 0 and the identity when cached, else -1; no freshness test.
    static int getUserStaticInfo(const QString &userId, UserStaticInfo &info);
    // -1 when not cached; else the counts are copied out and the result is
    // 0, or DATA_EXPIRED when they are older than "Max/PageCacheSeconds".
    static int getUserDynamicInfo(const QString &userId, UserDynamicInfo &info);

    // Keep the cached counts in step with the user's own actions; -1 when
    // the user is not cached. A count never goes below 0.
    static int increaseFriendsCount(const QString &userId);
    static int decreaseFriendsCount(const QString &userId);
    static int increaseStatusesCount(const QString &userId);
    static int decreaseStatusesCount(const QString &userId);
    // The followed user's side of a follow or unfollow.
    static int increaseFollowersCount(const QString &userId);
    static int decreaseFollowersCount(const QString &userId);

    // The delivery of every user-info download; takes ownership of the package.
    static void downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package);

    // Forgets every cached user and waiting callback (account change).
    static void clearCaches();

private:
    friend class tst_UsersManager;

    static PackageProperty userProperty(const QString &userId);
    static ErrorCode cacheUser(const PackageProperty &property, Package *package);
    static int changeCount(const QString &userId, int UserDynamicInfo::*count, int change);

    static QCache<QString, User> mUserCache;
    static QMultiHash<QString, DownloadCallback> mDownlodingCallbackHash;
};
