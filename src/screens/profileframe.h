#pragma once

#include "sidepanel.h"

class ElidedLine;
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
    // A caption and its value in the grid, one line each: a value too long
    // for it ends in "…".
    ElidedLine *addField(int row, int caption);

    ElidedLine *mName;
    ElidedLine *mLocation;
    ElidedLine *mWeb;
};
