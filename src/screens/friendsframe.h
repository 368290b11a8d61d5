#pragma once

#include "sidepanel.h"

// The friends screen's left panel: the signed-in user's picture and name,
// then the tabs Following and Followers with his counts.
class FriendsFrame : public SidePanel
{
    Q_OBJECT
public:
    enum Tab { FollowingTab = 0, FollowersTab = 1 };

    explicit FriendsFrame(QWidget *parent = nullptr);
};
