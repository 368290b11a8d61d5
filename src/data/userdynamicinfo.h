#pragma once

#include <QDateTime>
#include <QVariantHash>

// The counts of a user, which change; mUpdateTime tells the user cache how
// old they are. A count is a hint for display and paging: one that is
// missing, not a whole number or negative is UnknownCount.
class UserDynamicInfo
{
public:
    static constexpr int UnknownCount = -1;

    UserDynamicInfo() = default;
    explicit UserDynamicInfo(const QVariantHash &object);

    static int readCount(const QVariant &value);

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
