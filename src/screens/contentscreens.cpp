/*
 * Makes each content screen lazily through content(). The first request builds the screen on the
 * stack widget, hands it to the add callback and keeps the pointer; later requests return that
 * same screen. Screens whose signals the main screen needs are connected only when they are made,
 * so each connection exists once. forEntry maps navigation entries to these getters.
 */
#include "contentscreens.h"

#include "friendswidget.h"
#include "homewidget.h"
#include "messagewidget.h"
#include "navigatewidget.h"
#include "profilewidget.h"
#include "searchresultwidget.h"
#include "searchwidget.h"

ContentScreens::ContentScreens(QWidget *stack, std::function<void(ContentUIWidget *)> add, QObject *parent)
    : QObject(parent)
    , mStack(stack)
    , mAdd(std::move(add))
{
}

ContentUIWidget *ContentScreens::forEntry(int index)
{
    switch (index) {
    case NavigateWidget::Profile:
        return profile();
    case NavigateWidget::Message:
        return content(mMessageWidget);
    case NavigateWidget::Friends:
        return friends();
    case NavigateWidget::Search:
        // Every visit to Search clears its input, the first one included.
        search()->resetInput();
        return mSearchWidget;
    // Any unknown index falls back to the home screen.
    default:
        return home();
    }
}

template <typename Screen>
Screen *ContentScreens::content(Screen *&slot)
{
    // The slot is taken by reference, so one template fills whichever member is passed; null means
    // not made yet.
    if (!slot) {
        slot = new Screen(mStack);
        mAdd(slot);
    }
    return slot;
}

HomeWidget *ContentScreens::home()
{
    return content(mHomeWidget);
}

SearchWidget *ContentScreens::search()
{
    // Checked before content() fills the slot, so the connection is made only on the call that
    // creates the screen.
    if (!mSearchWidget)
        connect(content(mSearchWidget), &SearchWidget::searchBtnClick, this, &ContentScreens::searchBtnClick);
    return mSearchWidget;
}

SearchResultWidget *ContentScreens::searchResults()
{
    return content(mSearchResultWidget);
}

ProfileWidget *ContentScreens::profile()
{
    if (!mProfileWidget)
        connect(content(mProfileWidget), &ProfileWidget::switchToFriends, this, &ContentScreens::switchToFriends);
    return mProfileWidget;
}

FriendsWidget *ContentScreens::friends()
{
    if (!mFriendsWidget) {
        content(mFriendsWidget);
        connect(mFriendsWidget, &FriendsWidget::changeShortCut, this, &ContentScreens::changeShortCut);
        connect(mFriendsWidget, &FriendsWidget::switchToProfile, this, &ContentScreens::switchToProfile);
        connect(mFriendsWidget, &FriendsWidget::switchToHome, this, &ContentScreens::switchToHome);
    }
    return mFriendsWidget;
}

void ContentScreens::stopHomePoller()
{
    // A screen never made has no check to stop.
    if (mHomeWidget)
        mHomeWidget->stopCheckNewTweets();
}

void ContentScreens::stopSearchResultsCheck()
{
    if (mSearchResultWidget)
        mSearchResultWidget->stopCheckTweetArrived();
}
