#pragma once

#include <QString>
#include <QStringList>

// The profiles visited one from another, which Return walks back. A visit
// begun on the friends screen is marked, so that Return from its first
// profile goes back there.
class ProfileHistory
{
public:
    enum Step { Stay, ToFriends, ToUser };

    bool isEmpty() const { return mUsers.isEmpty(); }
    QString current() const { return mUsers.isEmpty() ? QString() : mUsers.last(); }
    void clear();
    // Puts userId on top unless he is there already; fromFriends marks him.
    void push(const QString &userId, bool fromFriends = false);
    // Before the friends screen opens another profile: the visits from its
    // last one are forgotten. The user on top after that, or none.
    QString unwindToFriends();
    // Return: back to the friends screen, to the user before (in userId,
    // taken off so that showing him puts him on again), or nowhere.
    Step back(QString *userId);

private:
    QStringList mUsers;
    // The place of the profile opened from the friends screen, or -1.
    int mFriendsMark = -1;
};
