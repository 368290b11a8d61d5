/*
 * Runs the main screen: the navigation row at the top, a stacked layout holding the loading label
 * and each content screen made by ContentScreens, and the help bar at the bottom. Choosing an
 * entry goes through handleSelectNavigate() to switchContent(), which asks the screen isLoaded()
 * and shows either the screen or the loading label until its loadFinished. mLoading,
 * mCurrentWidget, mCurIndex and mSearchMode are shared by the navigation, key and switching code.
 * Key presses on the navigation and the content screens are filtered here, so colour keys and keys
 * during loading are handled in one place.
 */
#include "mainuiwidget.h"

#include "contentscreens.h"
#include "friendswidget.h"
#include "homewidget.h"
#include "logoutquestion.h"
#include "mainhelpbar.h"
#include "navigatewidget.h"
#include "profilewidget.h"
#include "searchresultwidget.h"
#include "usernamerefresh.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/kepttimeline.h"
#include "data/tweet_data_s.h"
#include "platform/remotekey.h"
#include "ui/backgroundpicture.h"
#include "ui/downloadlabel.h"
#include "ui/uimetrics.h"

#include <QDebug>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The keys eventFilter() takes from any filtered widget even when nothing loads.
bool isScreenKey(int key)
{
    return key == RemoteKey::Red || key == RemoteKey::Blue || key == RemoteKey::Green || key == RemoteKey::Yellow
        || key == RemoteKey::Return;
}

} // namespace

MainUIWidget::MainUIWidget(QWidget *parent)
    : QWidget(parent)
    , mDownloadLabel(new DownloadLabel)
    , mNavigate(new NavigateWidget)
    , mContentLayout(new QStackedLayout)
    , mNameRefresh(new UserNameRefresh(this))
    , mLogout(new LogoutQuestion(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(UiMetrics::screenBorders());
    layout->addWidget(mNavigate);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(mContentLayout);
    // The loading label is the stack's first widget, so it shows before any screen is added.
    mContentLayout->addWidget(mDownloadLabel);
    layout->addWidget(content, 1);
    // ContentScreens adds each screen it makes through addContentWidget().
    mScreens = new ContentScreens(content, [this](ContentUIWidget *widget) { addContentWidget(widget); }, this);
    connect(mScreens, &ContentScreens::searchBtnClick, this, &MainUIWidget::handleSearchText);
    connect(mScreens, &ContentScreens::switchToFriends, this, &MainUIWidget::switchToFriends);
    connect(mScreens, &ContentScreens::changeShortCut, this, &MainUIWidget::changeFowStatus);
    connect(mScreens, &ContentScreens::switchToProfile, this, &MainUIWidget::switchSpecialProfile);
    connect(mScreens, &ContentScreens::switchToHome, this, &MainUIWidget::switchToHome);
    mShortCut = new MainHelpBar;
    layout->addWidget(mShortCut);
    connect(mNameRefresh, &UserNameRefresh::accountRefused, this, &MainUIWidget::accountRefused);
    connect(mNameRefresh, &UserNameRefresh::clockRefused, this, &MainUIWidget::clockRefused);
    // Either refusal marks the account refused, which ends the way in through isEntering().
    connect(this, &MainUIWidget::accountRefused, this, [this] { mRefused = true; });
    connect(this, &MainUIWidget::clockRefused, this, [this] { mRefused = true; });
    connect(mLogout, &LogoutQuestion::confirmed, this, &MainUIWidget::handleLogout);
    connect(mLogout, &LogoutQuestion::cancelled, this, &MainUIWidget::handelLogoutCancel);
}

MainUIWidget::~MainUIWidget() = default;

void MainUIWidget::resizeEvent(QResizeEvent *event)
{
    BackgroundPicture::paint(this, event->size());
    QWidget::resizeEvent(event);
}

void MainUIWidget::enterMainUI()
{
    mCurIndex = NavigateWidget::Home;
    mLoading = false;
    // A null mCurrentWidget makes isEntering() true until a screen is switched to.
    mCurrentWidget = nullptr;
    mNavigate->setFocus();
    // The navigation's keys go through eventFilter() from now on.
    mNavigate->installEventFilter(this);
    mShortCut->hideHomeKey();
    connect(mNavigate, &NavigateWidget::navigateClicked, this, &MainUIWidget::handleSelectNavigate);
    mNameRefresh->start();
    mScreens->home();
    // The screen shows loading at once; the kept timeline is read and Home
    // painted on the next turns, so that no step holds the screen for long.
    mLoading = true;
    // With mLoading set, keys other than Return and Red are held back until Home's loadFinished or
    // leaveWaits() shows a screen.
    mContentLayout->setCurrentWidget(mDownloadLabel);
    mDownloadLabel->startAnimation();
    QTimer::singleShot(0, this, &MainUIWidget::restoreHome);
}

// A key that went elsewhere meanwhile, or a refused account, ends the way in.
bool MainUIWidget::isEntering() const
{
    return !mCurrentWidget && !mRefused;
}

void MainUIWidget::restoreHome()
{
    // Each step checks again, since a key or a refusal may have come in between turns.
    if (!isEntering())
        return;
    // A remembered account opens where the viewer stopped reading.
    if (KeptTimeline::restoreHome())
        mScreens->home()->resumeAt(KeptTimeline::position(), KeptTimeline::restoredAsOf());
    // Its style sheets are resolved here rather than in the step that paints it.
    mScreens->home()->ensurePolished();
    QTimer::singleShot(0, this, &MainUIWidget::openHome);
}

void MainUIWidget::openHome()
{
    // Runs a turn after restoreHome(); switchContent() sets mCurrentWidget, which ends
    // isEntering().
    if (isEntering())
        switchContent(mScreens->home());
}

void MainUIWidget::keepReadingPosition()
{
    // Only a timeline being kept takes a reading position; the id may be empty when no tweet is
    // marked.
    if (!KeptTimeline::isKeeping())
        return;
    const QString tweetId = mScreens->home()->readingPosition();
    qDebug() << "MainUIWidget: reading position kept at" << tweetId;
    KeptTimeline::keepPosition(tweetId);
}

void MainUIWidget::addContentWidget(ContentUIWidget *widget)
{
    // The filter lets the main screen see each screen's keys first, and loadFinished shows that
    // very screen.
    widget->installEventFilter(this);
    mContentLayout->addWidget(widget);
    connect(widget, &ContentUIWidget::loadFinished, this, [this, widget] { enterContentUIWidget(widget); });
    connect(widget, &ContentUIWidget::showShortcut, this, &MainUIWidget::showShortcut);
    connect(widget, &ContentUIWidget::hideShortcut, this, &MainUIWidget::hideShortcut);
}

void MainUIWidget::switchContent(ContentUIWidget *widget)
{
    // Leaving Home for another screen stores where the viewer was reading.
    if (mCurrentWidget == mScreens->home() && widget != mCurrentWidget)
        keepReadingPosition();
    // The screen may have been disabled by handleSelectNavigate() or by a screen switch before.
    widget->setEnabled(true);
    mCurrentWidget = widget;
    // A screen with nothing to show stays behind the loading label until its loadFinished reaches
    // enterContentUIWidget(); a loaded screen still gets initContents() and is shown and focused
    // at once.
    if (!widget->isLoaded()) {
        mLoading = true;
        mContentLayout->setCurrentWidget(mDownloadLabel);
        mDownloadLabel->startAnimation();
        widget->initContents();
        return;
    }
    widget->initContents();
    mContentLayout->setCurrentWidget(widget);
    widget->setFocus();
}

void MainUIWidget::enterContentUIWidget(QWidget *widget)
{
    // Ends any wait: the animation stops, the screen is shown and focused, and keys are let
    // through again.
    mDownloadLabel->stopAnimation();
    mContentLayout->setCurrentWidget(widget);
    widget->setFocus();
    mLoading = false;
}

void MainUIWidget::handleSelectNavigate(int index)
{
    qDebug() << "MainUIWidget handleSelectNavigate..." << index;
    // The user cannot leave a screen while its requests are pending.
    if (!DataHunter::requestQueue().isEmpty()) {
        // The navigation's own selection is moved back to the screen still shown.
        mNavigate->select(mCurIndex);
        return;
    }
    // The screen left is disabled; choosing the entry already shown keeps it enabled.
    if (index != mCurIndex && mCurrentWidget)
        mCurrentWidget->setEnabled(false);
    if (index == NavigateWidget::Logout) {
        // Logout leaves mCurIndex as it was, so a cancelled question returns to the same screen.
        mLogout->ask();
        return;
    }
    mCurIndex = index;
    // Return goes back to the search input only from the search results.
    mSearchMode = false;
    mScreens->stopSearchResultsCheck();
    // Both background checks stop on any entry, Home's poller included.
    mScreens->stopHomePoller();
    // Choosing Friends from the navigation always starts with the following caption.
    if (index == NavigateWidget::Friends)
        mIsFollowing = true;
    if (index == NavigateWidget::Profile)
        mScreens->profile()->showOwnProfile();
    switchContent(mScreens->forEntry(index));
    updateShortcutBar(index);
}

void MainUIWidget::updateShortcutBar(int index)
{
    mShortCut->showKeysFor(index, mIsFollowing, mSearchMode);
}

void MainUIWidget::handleSearchText(QString text)
{
    // Search mode brings the paging keys to the bar and makes Return go back to the search input.
    mSearchMode = true;
    SearchResultWidget *results = mScreens->searchResults();
    results->setSearchText(text);
    switchContent(results);
    updateShortcutBar(NavigateWidget::Search);
}

void MainUIWidget::changeFowStatus(QString id, bool following)
{
    qDebug() << "changeFowStatus" << id << following;
    mIsFollowing = following;
    // The bar changes only while the friends screen is the one shown under its entry.
    if (mCurIndex == NavigateWidget::Friends && mCurrentWidget == mScreens->friends())
        updateShortcutBar(NavigateWidget::Friends);
}

// Another user's profile, under the navigation entry index; from the
// friends screen, Return on it comes back there.
void MainUIWidget::switchSpecialProfile(int index, QVariant record)
{
    const QString userId = record.value<Tweet_Data_S>().userId;
    // A record without a userId, or any pending request, leaves the current screen as it is.
    if (userId.isEmpty() || !DataHunter::requestQueue().isEmpty())
        return;
    ProfileWidget *profile = mScreens->profile();
    profile->prepareOtherProfile();
    // The second argument is true only when the profile was opened from the friends entry.
    profile->openProfile(userId, index == NavigateWidget::Friends);
    if (mCurrentWidget && mCurrentWidget != profile)
        mCurrentWidget->setEnabled(false);
    mCurIndex = index;
    mNavigate->select(index);
    mScreens->stopHomePoller();
    switchContent(profile);
    // The profile's keys, whichever entry it was opened from.
    updateShortcutBar(NavigateWidget::Profile);
}

// Back from a profile opened on the friends screen: the friends screen as
// it was left, the focus on the same user.
void MainUIWidget::switchToFriends()
{
    FriendsWidget *friends = mScreens->friends();
    if (mCurrentWidget && mCurrentWidget != friends)
        mCurrentWidget->setEnabled(false);
    mCurIndex = NavigateWidget::Friends;
    mNavigate->select(NavigateWidget::Friends);
    switchContent(friends);
    // A friends screen still loading is not focused here; enterContentUIWidget() gives it the
    // focus later.
    if (!mLoading)
        friends->focusList();
    updateShortcutBar(NavigateWidget::Friends);
}

void MainUIWidget::switchToHome()
{
    // The navigation is moved first; with requests pending, handleSelectNavigate() moves it back
    // to the entry shown.
    mNavigate->select(NavigateWidget::Home);
    handleSelectNavigate(NavigateWidget::Home);
}

void MainUIWidget::handleLogout()
{
    // The position is stored before signOutAndExit() closes the kept timeline.
    keepReadingPosition();
    LogoutQuestion::signOutAndExit();
}

void MainUIWidget::handelLogoutCancel()
{
    qDebug() << "handelLogoutCancel";
    // Undoes the logout question's disabling of this screen and handleSelectNavigate()'s disabling
    // of the current one.
    setEnabled(true);
    if (mCurrentWidget)
        mCurrentWidget->setEnabled(true);
    mLogout->close();
    if (mCurrentWidget)
        mCurrentWidget->setFocus();
}

void MainUIWidget::clearAccountData()
{
    LogoutQuestion::clearAccountData();
}

void MainUIWidget::showShortcut()
{
    mShortCut->setKeysVisible(true);
}

void MainUIWidget::hideShortcut()
{
    mShortCut->setKeysVisible(false);
}

// ---- keys

void MainUIWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    qDebug("MainUIWidget::keyPressEvent key=%0x", key);
    // Return and Red end any wait first, so they act even while loading; every other key is
    // dropped while mLoading is set.
    const bool leavesWait = key == RemoteKey::Return || key == RemoteKey::Red;
    if (leavesWait)
        leaveWaits();
    if (mLoading && !leavesWait)
        return;
    // Up and Down arrive here when a screen ignored them, as Home does with Up above its post
    // label.
    if (key == Qt::Key_Down) {
        if (mCurrentWidget)
            mCurrentWidget->setFocus();
    } else if (key == Qt::Key_Up) {
        mNavigate->setFocus();
    } else if (key == RemoteKey::Red) {
        switchToHome();
    } else if (key == RemoteKey::Return) {
        handleReturnKey();
    } else if (mCurrentWidget) {
        // Blue, green and yellow go to the shown screen's handleColourKey().
        mCurrentWidget->handleColourKey(key);
    }
}

// Red and Return never wait for the service: what is pending ends as
// failed (each screen shows that as it shows any failure), so that the key
// then does what it does on a screen at rest.
void MainUIWidget::leaveWaits()
{
    if (!DataHunter::requestQueue().isEmpty()) {
        qDebug() << "MainUIWidget: a key leaves the wait for" << DataHunter::requestQueue().size() << "requests";
        DataHunter::abandonRequests();
    }
    // A screen still behind the loading label is shown as it is.
    if (mLoading && mCurrentWidget)
        enterContentUIWidget(mCurrentWidget);
}

void MainUIWidget::handleReturnKey()
{
    // A screen that takes Return, as Home does while busy, stops it here.
    if (mCurrentWidget && mCurrentWidget->onReturnKey())
        return;
    if (mSearchMode) {
        handleSelectNavigate(NavigateWidget::Search);
        return;
    }
    // From the content, Return first focuses the current navigation entry; Return again on that
    // entry asks about logging out.
    if (!mNavigate->entryHasFocus(mNavigate->currentIndex()))
        mNavigate->focusEntry(mCurIndex);
    else
        handleSelectNavigate(NavigateWidget::Logout);
}

bool MainUIWidget::eventFilter(QObject *watched, QEvent *event)
{
    // While a screen loads, no key but Return may move anything.
    if (event->type() == QEvent::KeyPress && (mLoading || isScreenKey(static_cast<QKeyEvent *>(event)->key()))) {
        // Taken keys go through keyPressEvent() and are consumed, so the screen behind never sees
        // them.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
