/*
 * Keeps user profiles fetched by id in a least-recently-used cache and shares one download per
 * user among its callers. downloadUserInfo stores each callback under the key from userProperty
 * and starts a request when none is waiting. downloadPackageCallback collects the waiting
 * callbacks, passes the answer to cacheUser and calls them with the outcome. Readers copy records
 * out, and the count helpers change cached counts in place through changeCount.
 */
#include "usersmanager.h"

#include "package.h"
#include "packagedownloader.h"
#include "packagetype.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"

#include <QDebug>

// Every entry is inserted with cost 1, so the configured size is a number of users.
QCache<QString, User> UsersManager::mUserCache(SystemConfig::getUserCacheSize());
QMultiHash<QString, DownloadCallback> UsersManager::mDownlodingCallbackHash;

int UsersManager::downloadUserInfo(const QString &userId, DownloadCallback callback)
{
    const PackageProperty property = userProperty(userId);
    const QString key = property.key();
    // A request for this user is already waiting: only a callback not yet stored is added, and no
    // second download starts.
    if (mDownlodingCallbackHash.contains(key)) {
        if (!mDownlodingCallbackHash.contains(key, callback))
            mDownlodingCallbackHash.insert(key, callback);
        return SUCCESS;
    }
    int error = SUCCESS;
    const QString url = Api::userInfoUrl(userId, &error);
    // An empty URL means the service cannot be asked; Api has set error, and the callback is not
    // kept.
    if (url.isEmpty()) {
        qDebug() << "UsersManager::downloadUserInfo no request URL for user" << userId << "; error" << error;
        return error;
    }
    if (PackageDownloader::download(url, property, downloadPackageCallback) != SUCCESS) {
        qDebug() << "UsersManager::downloadUserInfo could not start the download of user" << userId;
        return ERR_FAILED;
    }
    // The entry is added only after the download started, so a failed start leaves no key that
    // would make later calls wait on a request that never comes.
    mDownlodingCallbackHash.insert(key, callback);
    return SUCCESS;
}

int UsersManager::getUserStaticInfo(const QString &userId, UserStaticInfo &info)
{
    const User *user = mUserCache.object(userId);
    if (!user)
        return ERR_FAILED;
    info = user->mStaticInfo;
    return SUCCESS;
}

int UsersManager::getUserDynamicInfo(const QString &userId, UserDynamicInfo &info)
{
    const User *user = mUserCache.object(userId);
    if (!user)
        return ERR_FAILED;
    info = user->mDynamicInfo;
    // The age is in seconds: with a limit of 60, counts stamped 59 s ago give SUCCESS, 60 s ago
    // DATA_EXPIRED.
    const qint64 age = info.mUpdateTime.secsTo(QDateTime::currentDateTime());
    // Fresh while younger than the limit, as a page of tweets is: 0 keeps nothing.
    return age < SystemConfig::getPageCacheSeconds() ? SUCCESS : DATA_EXPIRED;
}

int UsersManager::increaseFriendsCount(const QString &userId)
{
    return changeCount(userId, &UserDynamicInfo::mFriendsCount, 1);
}

int UsersManager::decreaseFriendsCount(const QString &userId)
{
    return changeCount(userId, &UserDynamicInfo::mFriendsCount, -1);
}

int UsersManager::increaseStatusesCount(const QString &userId)
{
    return changeCount(userId, &UserDynamicInfo::mStatusesCount, 1);
}

int UsersManager::decreaseStatusesCount(const QString &userId)
{
    return changeCount(userId, &UserDynamicInfo::mStatusesCount, -1);
}

int UsersManager::increaseFollowersCount(const QString &userId)
{
    return changeCount(userId, &UserDynamicInfo::mFollowersCount, 1);
}

int UsersManager::decreaseFollowersCount(const QString &userId)
{
    return changeCount(userId, &UserDynamicInfo::mFollowersCount, -1);
}

// The member pointer selects which count changes: with 5 followers, +1 gives 6; with 0, -1 gives
// 0.
int UsersManager::changeCount(const QString &userId, int UserDynamicInfo::*count, int change)
{
    User *user = mUserCache.object(userId);
    if (!user)
        return ERR_FAILED;
    UserDynamicInfo &info = user->mDynamicInfo;
    // A count the service did not tell stays unknown.
    if (info.*count != UserDynamicInfo::UnknownCount)
        info.*count = qMax(0, info.*count + change);
    // The stamp is renewed even when the count stays unknown, so getUserDynamicInfo then reports
    // the record fresh.
    info.mUpdateTime = QDateTime::currentDateTime();
    return SUCCESS;
}

void UsersManager::downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package)
{
    const QString key = property.key();
    const QList<DownloadCallback> callbacks = mDownlodingCallbackHash.values(key);
    mDownlodingCallbackHash.remove(key);
    // A SUCCESS without a package becomes ERR_FAILED, so a callback never sees SUCCESS without a
    // cached user.
    if (result == SUCCESS && package) {
        result = cacheUser(property, package);
    } else {
        qDebug() << "UsersManager::downloadPackageCallback" << key << "failed, result" << result;
        delete package;
        if (result == SUCCESS)
            result = ERR_FAILED;
    }
    for (DownloadCallback callback : callbacks) {
        if (callback)
            callback(property, result);
    }
}

// A user whose id differs from the requested one is rejected, so the cache key always matches the
// record's id.
ErrorCode UsersManager::cacheUser(const PackageProperty &property, Package *package)
{
    // The record moves from the package into the cache.
    User *user = package->mItems.isEmpty() ? nullptr : package->itemAt<User>(0);
    if (!user || user->mStaticInfo.mId != property.mId) {
        qDebug() << "UsersManager::downloadPackageCallback the answer holds no user" << property.mId;
        delete package;
        return PARSE_FAILED;
    }
    package->mItems.removeFirst();
    delete package;
    // A refused entry is deleted by the cache.
    if (!mUserCache.insert(property.mId, user, 1)) {
        qDebug() << "UsersManager::downloadPackageCallback could not cache user" << property.mId;
        return ERR_FAILED;
    }
    return SUCCESS;
}

PackageProperty UsersManager::userProperty(const QString &userId)
{
    PackageProperty property;
    property.mType = USER_INFO;
    property.mId = userId;
    return property;
}

// A download still running after this finds no callbacks, but its answer is still cached.
void UsersManager::clearCaches()
{
    mUserCache.clear();
    mDownlodingCallbackHash.clear();
}
