#pragma once

#include "sidepanel.h"

class QLabel;
class UserStaticInfo;

// The profile's left panel: the user's picture and name, then name,
// location and web address, then the tabs Tweets, Following and Followers
// with the user's counts.
class ProfileFrame : public SidePanel
{
    Q_OBJECT
public:
    enum Tab { TweetsTab = 0, FollowingTab = 1, FollowersTab = 2 };

    explicit ProfileFrame(QWidget *parent = nullptr);

    void setStaticInfo(const UserStaticInfo &info);
    // Empty panel, counts 0, the tweet tab selected.
    void reset();

private:
    QLabel *addField(int row, int caption);

    QLabel *mName;
    QLabel *mLocation;
    QLabel *mWeb;
};
