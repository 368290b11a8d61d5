/*
 * Builds the friends side panel's tabs in the order Following, then Followers, matching the Tab
 * values; the stretch keeps them at the top.
 */
#include "friendsframe.h"

#include "friendindicator.h"
#include "core/i18n.h"

#include <QVBoxLayout>

namespace {
// I18N_LABEL texts of the tabs.
const int FollowingCaption = 10;
const int FollowersCaption = 11;
} // namespace

FriendsFrame::FriendsFrame(QWidget *parent)
    : SidePanel(parent)
{
    for (int caption : {FollowingCaption, FollowersCaption})
        addIndicator(new FriendIndicator(tr(I18n::getString(I18N_LABEL, caption))));
    column()->addStretch(1);
}
