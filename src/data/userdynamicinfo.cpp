#include "userdynamicinfo.h"

UserDynamicInfo::UserDynamicInfo(const QVariantHash &object)
    : mUpdateTime(QDateTime::currentDateTime())
    , mFriendsCount(object.value(QStringLiteral("friends_count")).toInt())
    , mFollowersCount(object.value(QStringLiteral("followers_count")).toInt())
    , mListedCount(object.value(QStringLiteral("listed_count")).toInt())
    , mStatusesCount(object.value(QStringLiteral("statuses_count")).toInt())
    , mFavouritesCount(object.value(QStringLiteral("favourites_count")).toInt())
{
}
