/*
 * Caches each user's follower and following id lists as packages, filled page by page along the
 * service's cursor chain, and runs friendship tests. getIds serves a range from a fresh cached
 * list or starts the download of the next page. downloadPackageCallback routes each answer: id
 * pages go through deliverPage and adoptPage, which start a list with its first page or append a
 * later one, and tests go through deliverFriendship. At most one page per list is on its way; the
 * caller is told once it is in and then asks again. addFollowing and removeFollowing patch cached
 * lists after follow changes.
 */
#include "friendsmanager.h"

#include "friendids.h"
#include "friendshipresult.h"
#include "package.h"
#include "packagedownloader.h"
#include "packagetype.h"
#include "userdynamicinfo.h"
#include "usersmanager.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"
#include "net/signedinaccount.h"

#include <QDebug>
#include <QSet>

namespace {
// The cursor of a list's first page; "0" as a next cursor ends the list.
const QString FirstCursor = QStringLiteral("-1");
// Pages are asked for by cursor; a list whose next cursor is this value is complete.
const QString LastCursor = QStringLiteral("0");
} // namespace

// Each list is inserted with cost 1, so the configured size counts lists, not ids; an evicted list
// is read again from its first page.
QCache<QString, Package> FriendsManager::mFriendsPackageCache(SystemConfig::getFriendsCacheSize());
// The caller to tell, by list key; a later request for a list already on its way replaces the
// earlier caller.
QHash<QString, DownloadCallback> FriendsManager::mDownlodingCallbackHash;
// Cursor of the page on its way, by list key; an entry marks the list as downloading.
QHash<QString, QString> FriendsManager::mDownlodingCursorHash;
// Tests on their way, by key; a second test of the same pair waits on the first download and
// replaces its callback.
QHash<QString, FriendshipCallback> FriendsManager::mCheckFriendshipCallbackHash;

// ---- id lists

int FriendsManager::getFollowers(const QString &userId, int start, int count, QStringList &list,
                                 DownloadCallback callback)
{
    return getIds(FOLLOWER_IDS, userId, start, count, list, callback);
}

int FriendsManager::getFollowing(const QString &userId, int start, int count, QStringList &list,
                                 DownloadCallback callback)
{
    return getIds(FOLLOWING_IDS, userId, start, count, list, callback);
}

int FriendsManager::getIds(int type, const QString &userId, int start, int count, QStringList &list,
                           DownloadCallback callback)
{
    // Empty and negative ranges are refused before the cache is touched.
    if (count < 1 || start < 0)
        return INVALID_PARAMETER;
    const PackageProperty property = listProperty(type, userId);
    const QString key = property.key();
    const Package *cached = cachedList(type, userId);
    // A missing or stale list is dropped and read again from its first page; none of its pages are
    // kept.
    if (!cached || !isFresh(cached)) {
        mFriendsPackageCache.remove(key);
        return startPageDownload(property, FirstCursor, callback);
    }
    const FriendIds *ids = idsOf(cached);
    const int cachedCount = ids->mIds.size();
    const bool complete = ids->mNextCursor == LastCursor;
    // Example with 40 ids held: start 0, count 20 is served at once. start 20, count 20 ends
    // exactly at the held end, so the next page is asked for, unless the list is complete, in
    // which case ids 20 to 39 are served. start 40 of a complete list gives NO_MORE_DATA. The sum
    // is taken in 64 bits so a huge count cannot overflow.
    if (qint64(start) + count < cachedCount || (start < cachedCount && complete)) {
        list = ids->mIds.mid(start, count);
        return SUCCESS;
    }
    if (complete)
        return NO_MORE_DATA;
    // The next page continues from the cursor the last page gave.
    return startPageDownload(property, ids->mNextCursor, callback);
}

int FriendsManager::startPageDownload(const PackageProperty &property, const QString &cursor,
                                      DownloadCallback callback)
{
    const QString key = property.key();
    if (mDownlodingCursorHash.contains(key)) {
        // Two pages of one list on their way at once could arrive in any
        // order; the caller asks again once this one is in.
        mDownlodingCallbackHash.insert(key, callback);
        return DATA_DOWNLOADING;
    }
    int error = SUCCESS;
    // The Api call reports its own error through the pointer; an empty URL returns that error with
    // nothing recorded.
    const QString url = property.mType == FOLLOWING_IDS ? Api::followingUrl(property.mId, cursor, &error)
                                                        : Api::followerUrl(property.mId, cursor, &error);
    if (url.isEmpty()) {
        qDebug() << "FriendsManager: no request URL for" << key << "cursor" << cursor << "; error" << error;
        return error;
    }
    if (PackageDownloader::download(url, property, downloadPackageCallback) != SUCCESS) {
        qDebug() << "FriendsManager: could not start the download of" << key << "cursor" << cursor;
        return ERR_FAILED;
    }
    // Recorded only after the download started, so a refused start leaves the list free for the
    // next request.
    mDownlodingCallbackHash.insert(key, callback);
    mDownlodingCursorHash.insert(key, cursor);
    return DATA_DOWNLOADING;
}

int FriendsManager::getCachedFriendCount(int type, const QString &userId)
{
    const Package *cached = cachedList(type, userId);
    // -1 for a missing or stale list; otherwise the ids read so far, not the owner's full count.
    return cached && isFresh(cached) ? idsOf(cached)->mIds.size() : -1;
}

int FriendsManager::isMyFollowingUser(const QString &userId, bool &follows)
{
    // The signed-in user's list is read whether fresh or not; an empty list counts as unknown, so
    // a user who follows nobody is never answered from here.
    const Package *mine = cachedList(FOLLOWING_IDS, SignedInAccount::userId());
    if (!mine || idsOf(mine)->mIds.isEmpty())
        return ERR_FAILED;
    follows = idsOf(mine)->mIds.contains(userId);
    return SUCCESS;
}

// ---- upkeep after follow and unfollow

int FriendsManager::addFollowing(const QString &targetId, const QString &myId)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Only lists already cached change, and no id is added twice; the target goes first in the
    // signed-in user's list, and the signed-in user goes last in the target's followers.
    if (Package *mine = cachedList(FOLLOWING_IDS, myId)) {
        if (!idsOf(mine)->mIds.contains(targetId))
            idsOf(mine)->mIds.prepend(targetId);
        // The new update time keeps the patched list fresh for another cache period.
        mine->mUpdateTime = now;
    }
    if (Package *theirs = cachedList(FOLLOWER_IDS, targetId)) {
        if (!idsOf(theirs)->mIds.contains(myId))
            idsOf(theirs)->mIds.append(myId);
        theirs->mUpdateTime = now;
    }
    return SUCCESS;
}

int FriendsManager::removeFollowing(const QString &targetId, const QString &myId)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (Package *mine = cachedList(FOLLOWING_IDS, myId)) {
        // One removal is enough because appendPage and addFollowing keep a list's ids unique.
        idsOf(mine)->mIds.removeOne(targetId);
        mine->mUpdateTime = now;
    }
    if (Package *theirs = cachedList(FOLLOWER_IDS, targetId)) {
        idsOf(theirs)->mIds.removeOne(myId);
        theirs->mUpdateTime = now;
    }
    return SUCCESS;
}

// ---- friendship tests

int FriendsManager::checkFriendship(const QString &following, const QString &follower, FriendshipCallback callback)
{
    PackageProperty property;
    property.mType = FRIENDSHIP;
    property.mFollower = follower;
    property.mFollowing = following;
    const QString key = property.key();
    // A test already on its way is not asked for again; only its callback is replaced.
    if (!mCheckFriendshipCallbackHash.contains(key)) {
        const QString url = Api::checkFriendshipUrl(following, follower);
        if (url.isEmpty() || PackageDownloader::download(url, property, downloadPackageCallback) != SUCCESS) {
            qDebug() << "FriendsManager::checkFriendship could not start the test" << key;
            return ERR_FAILED;
        }
    }
    mCheckFriendshipCallbackHash.insert(key, callback);
    return DATA_DOWNLOADING;
}

// ---- delivery

void FriendsManager::downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package)
{
    if (property.mType == FRIENDSHIP)
        deliverFriendship(property, result, package);
    else
        deliverPage(property, result, package);
}

void FriendsManager::deliverPage(PackageProperty &property, ErrorCode result, Package *package)
{
    const QString key = property.key();
    // Both entries are taken before the caller is told, so the caller may ask for the next page
    // from inside its callback.
    const DownloadCallback callback = mDownlodingCallbackHash.take(key);
    const QString cursor = mDownlodingCursorHash.take(key);
    // After clearCaches the cursor taken here is empty, so adoptPage drops the page.
    if (result == SUCCESS && package) {
        result = adoptPage(property, cursor, package);
    } else {
        qDebug() << "FriendsManager::downloadPackageCallback" << key << "failed, result" << result;
        delete package;
        // A success without a package is reported as a failure.
        if (result == SUCCESS)
            result = ERR_FAILED;
    }
    if (callback)
        callback(property, result);
}

ErrorCode FriendsManager::adoptPage(const PackageProperty &property, const QString &cursor, Package *package)
{
    const QString key = property.key();
    // An answer without an id page is dropped as unparsed.
    if (!idsOf(package)) {
        qDebug() << "FriendsManager::downloadPackageCallback the answer holds no ids" << key;
        delete package;
        return PARSE_FAILED;
    }
    // The first page starts a new list and replaces any list cached under the key.
    if (cursor == FirstCursor) {
        FriendIds *ids = idsOf(package);
        ids->mAskedCursors.insert(cursor);
        ids->mPages = 1;
        ids->mMaxPages = pageLimit(property.mType, property.mId, ids->mIds.size());
        endChainGoingBack(key, ids);
        // A refused entry is deleted by the cache.
        if (!mFriendsPackageCache.insert(key, package, 1)) {
            qDebug() << "FriendsManager::downloadPackageCallback could not cache" << key;
            return ERR_FAILED;
        }
        return SUCCESS;
    }
    Package *cached = mFriendsPackageCache.object(key);
    // Example: when the cached list's next cursor is X, a page asked for with X is appended; a
    // page whose list was renewed meanwhile, and now waits for another cursor, is dropped as
    // expired.
    if (!cached || cursor.isEmpty() || idsOf(cached)->mNextCursor != cursor) {
        // The list was dropped or renewed while the page was on its way.
        qDebug() << "FriendsManager::downloadPackageCallback drops page" << cursor << "of" << key;
        delete package;
        return DATA_EXPIRED;
    }
    appendPage(cached, cursor, package);
    endChainGoingBack(key, idsOf(cached));
    return SUCCESS;
}

// A cursor chain is followed only forward and only so far: a next cursor
// the list was already asked with leads back to pages already read (asking
// again would never end), and no list needs more pages than the cap.
void FriendsManager::endChainGoingBack(const QString &key, FriendIds *ids)
{
    // A complete list needs no check.
    if (ids->mNextCursor == LastCursor)
        return;
    const bool goesBack = ids->mAskedCursors.contains(ids->mNextCursor);
    if (!goesBack && ids->mPages < ids->mMaxPages)
        return;
    qDebug() << "FriendsManager: the list" << key << "ends after" << ids->mPages << "pages with" << ids->mIds.size()
             << "ids:" << (goesBack ? "its next cursor leads back to a page already read" : "the page limit is reached");
    // Forcing the last cursor makes getIds treat the list as complete; with a limit of 3, the list
    // stops after its third page.
    ids->mNextCursor = LastCursor;
}

// The pages the owner's count can need, judged by the first page's length,
// and one more for users who came while the list was read; never more than
// the hard cap, which alone bounds a list whose count is not known.
int FriendsManager::pageLimit(int type, const QString &userId, int firstPageIds)
{
    const int cap = SystemConfig::getFriendsIdPages();
    UserDynamicInfo info;
    // Expired counts are still used for the limit.
    const int known = UsersManager::getUserDynamicInfo(userId, info);
    if (known != SUCCESS && known != DATA_EXPIRED)
        return cap;
    const int count = type == FOLLOWING_IDS ? info.friendsCount() : info.followersCount();
    if (count < 0)
        return cap;
    const qint64 pageSize = qMax(1, firstPageIds);
    // Example: 450 followers and a first page of 200 ids give (450 + 199) / 200 = 3 pages, plus
    // one, so 4, unless the cap is lower. An empty first page counts as one id per page.
    const qint64 needed = (count + pageSize - 1) / pageSize + 1;
    return int(qMin<qint64>(needed, cap));
}

void FriendsManager::appendPage(Package *cached, const QString &cursor, Package *page)
{
    FriendIds *ids = idsOf(cached);
    ids->mAskedCursors.insert(cursor);
    ++ids->mPages;
    const FriendIds *pageIds = idsOf(page);
    // Ids already held are skipped, keeping the order in which they first arrived, so overlapping
    // pages add nothing twice.
    QSet<QString> known(ids->mIds.cbegin(), ids->mIds.cend());
    for (const QString &id : pageIds->mIds) {
        if (!known.contains(id)) {
            known.insert(id);
            ids->mIds.append(id);
        }
    }
    ids->mNextCursor = pageIds->mNextCursor;
    // The cached package takes the PackageProperty part of the newest page before the page is
    // freed.
    static_cast<PackageProperty &>(*cached) = *page;
    delete page;
}

void FriendsManager::deliverFriendship(PackageProperty &property, ErrorCode result, Package *package)
{
    const QString key = property.key();
    // A test whose callback was cleared, for example by clearCaches, is dropped unanswered.
    if (!mCheckFriendshipCallbackHash.contains(key)) {
        qDebug() << "FriendsManager::downloadPackageCallback no callback waits for" << key;
        delete package;
        return;
    }
    const FriendshipCallback callback = mCheckFriendshipCallbackHash.take(key);
    bool follows = false;
    // The answer is the first item's; a failure reports follows as false with the error, and a
    // success without an answer becomes ERR_FAILED.
    if (result == SUCCESS && package && !package->mItems.isEmpty()) {
        follows = package->itemAt<FriendshipResult>(0)->mResult;
    } else {
        qDebug() << "FriendsManager::downloadPackageCallback" << key << "failed, result" << result;
        if (result == SUCCESS)
            result = ERR_FAILED;
    }
    delete package;
    if (callback)
        callback(property.mFollowing, property.mFollower, follows, result);
}

// ---- shared steps

PackageProperty FriendsManager::listProperty(int type, const QString &userId)
{
    PackageProperty property;
    property.mType = type;
    property.mId = userId;
    return property;
}

FriendIds *FriendsManager::idsOf(const Package *package)
{
    // Null for a null package or one without items; item 0 is read as the id page.
    return package && !package->mItems.isEmpty() ? package->itemAt<FriendIds>(0) : nullptr;
}

Package *FriendsManager::cachedList(int type, const QString &userId)
{
    Package *package = mFriendsPackageCache.object(listProperty(type, userId).key());
    // Freshness is not checked here; callers that need it call isFresh.
    return idsOf(package) ? package : nullptr;
}

bool FriendsManager::isFresh(const Package *package)
{
    // Example: with a setting of 600 s, a list updated 600 s ago is already stale, since the
    // comparison is strict.
    const QDateTime staleAt = package->mUpdateTime.addSecs(SystemConfig::getPageCacheSeconds());
    return QDateTime::currentDateTime() < staleAt;
}

void FriendsManager::clearCaches()
{
    // With the cursor and callback tables empty, pages and tests still on their way find no caller
    // and are dropped.
    mFriendsPackageCache.clear();
    mDownlodingCallbackHash.clear();
    mDownlodingCursorHash.clear();
    mCheckFriendshipCallbackHash.clear();
}
