#pragma once

#include <QDateTime>
#include <QVariantHash>

// The counts of a user, which change; mUpdateTime tells the user cache how
// old they are.
class UserDynamicInfo
{
public:
    UserDynamicInfo() = default;
    explicit UserDynamicInfo(const QVariantHash &object);

    int friendsCount() const { return mFriendsCount; }
    int followersCount() const { return mFollowersCount; }
    int statusesCount() const { return mStatusesCount; }

    QDateTime mUpdateTime;
    int mFriendsCount = 0;
    int mFollowersCount = 0;
    int mListedCount = 0;
    int mStatusesCount = 0;
    int mFavouritesCount = 0;
};
