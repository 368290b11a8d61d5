/*
 * Keeps a stack of visited user ids and one mark: the index of the profile opened from the friends
 * screen. back() and unwindToFriends() use the mark to decide where Return leads.
 */
#include "profilehistory.h"

void ProfileHistory::clear()
{
    mUsers.clear();
    mFriendsMark = -1;
}

void ProfileHistory::push(const QString &userId, bool fromFriends)
{
    if (fromFriends)
        mFriendsMark = mUsers.size();
    if (current() != userId || mUsers.isEmpty())
        mUsers.append(userId);
}

QString ProfileHistory::unwindToFriends()
{
    QString top;
    if (mFriendsMark == 0) {
        mUsers.clear();
    } else if (mFriendsMark > 0 && mFriendsMark < mUsers.size()) {
        mUsers = mUsers.mid(0, mFriendsMark);
        top = mUsers.last();
    }
    mFriendsMark = -1;
    return top;
}

ProfileHistory::Step ProfileHistory::back(QString *userId)
{
    // A mark on the top entry means its profile was opened from the friends screen. With [A, B]
    // and mark 1, Return drops B and leaves [A].
    if (mFriendsMark >= 0 && mUsers.size() - 1 == mFriendsMark) {
        mUsers.removeLast();
        mFriendsMark = -1;
        return ToFriends;
    }
    if (mUsers.size() < 2)
        return Stay;
    mUsers.removeLast();
    *userId = mUsers.takeLast();
    return ToUser;
}
