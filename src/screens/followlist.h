#pragma once

#include "userpages.h"

#include <QStringList>

// The users someone follows, or his followers, a page of "Murmelo/Follow_Item"
// at a time: the page's ids from the friends manager, then their profiles
// (all of them, in one request), then the items. Used by the profile's
// follow tabs and by the friends screen.
class FollowList : public UserPages
{
    Q_OBJECT
public:
    // type is FOLLOWING_IDS or FOLLOWER_IDS.
    FollowList(int type, DataHunter *hunter, QObject *parent);

    int type() const { return mType; }
    // Each item tells whether the signed-in user follows that user, read
    // from his whole following list, which the list then fetches first.
    void setMarksFollowing(bool marks) { mMarksFollowing = marks; }

protected:
    void load() override;
    void logResult(const QString &id, bool ok) const override;

private:
    int captureIds(QStringList &ids);
    bool myFollowingCached();
    void fillUsers(const QStringList &ids);

    int mType;
    bool mMarksFollowing = false;
};
