#pragma once

#include "datacallbacks.h"
#include "packageproperty.h"

#include <QCache>
#include <QHash>
#include <QString>
#include <QStringList>

class FriendIds;
class Package;

// The answer of a friendship test: whether follower follows following.
using FriendshipCallback = void (*)(const QString &following, const QString &follower, bool follows,
                                    ErrorCode result);

// The follower and following id lists of users, fetched page by page with
// cursors and kept in a cache of at most SystemConfig::getFriendsCacheSize()
// lists; friendship tests between two screen names; and the upkeep of the
// cached lists after a follow or unfollow. GUI thread only.
//
// One list (type and user id) downloads one page at a time: a request for
// a list whose page is on its way joins that download, its callback
// replacing the waiting one. A page is added only to the list it was asked
// for: a first page starts the list afresh, a later page is appended only
// while the cached list still ends at the cursor it was asked with, and
// ids the list already holds are not added again. A list ends with what
// was read when its next cursor leads back to a page already asked for, or
// after the pages its owner's count can need (see pageLimit()).
class FriendsManager
{
public:
    // Ids of the list from index start, at most count of them: 0 with the
    // ids in list when cached and fresh; DATA_DOWNLOADING when the page
    // holding them is on its way (ask again when the callback reports
    // SUCCESS); INVALID_PARAMETER for a negative start or a count below 1;
    // NO_MORE_DATA past the end of a complete list; -1 when no download
    // could be started.
    static int getFollowers(const QString &userId, int start, int count, QStringList &list,
                            DownloadCallback callback);
    static int getFollowing(const QString &userId, int start, int count, QStringList &list,
                            DownloadCallback callback);
    // Number of cached ids, or -1 when the list is not cached or stale.
    static int getCachedFriendCount(int type, const QString &userId);
    // Whether the signed-in user's cached following list holds userId; -1
    // when that list is not cached or empty.
    static int isMyFollowingUser(const QString &userId, bool &follows);
    // DATA_DOWNLOADING when the test runs (a test of the same pair already
    // running is joined, its callback replaced), -1 when it could not start.
    static int checkFriendship(const QString &following, const QString &follower, FriendshipCallback callback);
    // Cache upkeep after the signed-in user (myId) followed or unfollowed
    // targetId. Return 0.
    static int addFollowing(const QString &targetId, const QString &myId);
    static int removeFollowing(const QString &targetId, const QString &myId);

    // The delivery of id pages and friendship tests; takes ownership of the package.
    static void downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package);

    // Forgets every cached list and waiting callback (account change).
    static void clearCaches();

private:
    friend class tst_FriendsManager;

    static int getIds(int type, const QString &userId, int start, int count, QStringList &list,
                      DownloadCallback callback);
    static int startPageDownload(const PackageProperty &property, const QString &cursor,
                                 DownloadCallback callback);
    static void deliverPage(PackageProperty &property, ErrorCode result, Package *package);
    static ErrorCode adoptPage(const PackageProperty &property, const QString &cursor, Package *package);
    static void appendPage(Package *cached, const QString &cursor, Package *page);
    static void endChainGoingBack(const QString &key, FriendIds *ids);
    static int pageLimit(int type, const QString &userId, int firstPageIds);
    static void deliverFriendship(PackageProperty &property, ErrorCode result, Package *package);

    static PackageProperty listProperty(int type, const QString &userId);
    static FriendIds *idsOf(const Package *package);
    // The cached list, or null when it is not cached or holds no ids record.
    static Package *cachedList(int type, const QString &userId);
    static bool isFresh(const Package *package);

    static QCache<QString, Package> mFriendsPackageCache;
    static QHash<QString, DownloadCallback> mDownlodingCallbackHash;
    // The cursor each running page download asked with, by property key.
    static QHash<QString, QString> mDownlodingCursorHash;
    static QHash<QString, FriendshipCallback> mCheckFriendshipCallbackHash;
};
