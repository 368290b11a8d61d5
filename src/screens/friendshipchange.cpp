/*
 * Updates the local caches after a follow or unfollow. The target enters or leaves the signed-in
 * user's following list, the user's friends count and the target's followers count move by one,
 * and both directions change the same three things.
 */
#include "friendshipchange.h"

#include "data/friendsmanager.h"
#include "data/usersmanager.h"
#include "net/signedinaccount.h"

#include <QDebug>

void FriendshipChange::apply(const QString &targetId, bool follow)
{
    const QString myId = SignedInAccount::userId();
    qDebug() << "FriendshipChange::apply" << targetId << (follow ? "follow" : "unfollow");
    if (follow) {
        FriendsManager::addFollowing(targetId, myId);
        UsersManager::increaseFriendsCount(myId);
        UsersManager::increaseFollowersCount(targetId);
    } else {
        FriendsManager::removeFollowing(targetId, myId);
        UsersManager::decreaseFriendsCount(myId);
        UsersManager::decreaseFollowersCount(targetId);
    }
}
