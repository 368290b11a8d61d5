/*
 * Copies a cached user profile into a follow-list record and marks isFollowing from the signed-in
 * user's cached following list.
 */
#include "followrecord.h"

#include "core/errorcode.h"
#include "data/friendsmanager.h"
#include "data/userstaticinfo.h"

Follow_Data_S FollowRecord::fromUser(const UserStaticInfo &user)
{
    Follow_Data_S record;
    record.userId = user.mId;
    record.photoUrl = user.mPhotoUrl;
    record.name = user.mName;
    record.screenName = user.mScreenName;
    record.isFollowing = isFollowedByMe(user.mId);
    return record;
}

// From the signed-in user's cached following list; no request per user.
bool FollowRecord::isFollowedByMe(const QString &userId)
{
    bool follows = false;
    // A failed cache lookup counts as not following.
    return FriendsManager::isMyFollowingUser(userId, follows) == SUCCESS && follows;
}
