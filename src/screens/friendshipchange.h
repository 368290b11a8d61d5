#pragma once

#include <QString>

// Keeps the cached id lists and counts in step after the signed-in user
// followed or unfollowed a user the service took the change for.
class FriendshipChange
{
public:
    static void apply(const QString &targetId, bool follow);
};
