#pragma once

#include "data/follow_data_s.h"

class UserStaticInfo;

// The values of a cached user as the follow lists keep and pass them: a
// copy, so that nothing a screen holds points into a manager's cache.
class FollowRecord
{
public:
    // isFollowing as far as the signed-in user's cached following list tells.
    static Follow_Data_S fromUser(const UserStaticInfo &user);
    static bool isFollowedByMe(const QString &userId);
};
