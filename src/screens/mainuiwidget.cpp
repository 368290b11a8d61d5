#include "mainuiwidget.h"

#include "friendswidget.h"
#include "homewidget.h"
#include "messagewidget.h"
#include "navigatewidget.h"
#include "profilewidget.h"
#include "searchresultwidget.h"
#include "searchwidget.h"
#include "account/accountmanagerhelper.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/friendsmanager.h"
#include "data/messagesmanager.h"
#include "data/tweet_data_s.h"
#include "data/tweetsmanager.h"
#include "data/usersmanager.h"
#include "net/signedinaccount.h"
#include "platform/ipc.h"
#include "platform/remotekey.h"
#include "ui/backgroundpicture.h"
#include "ui/downloadlabel.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/qshortcutkey.h"

#include <QDebug>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int ShortcutHeight = 50;
const int ShortcutBarHeight = 60;
const int NameRetries = 3;
const int NameRetryMs = 2000;

bool isScreenKey(int key)
{
    return key == RemoteKey::Red || key == RemoteKey::Blue || key == RemoteKey::Green || key == RemoteKey::Yellow
        || key == RemoteKey::Return;
}

QString shortcutText(int index)
{
    return QObject::tr(I18n::getString(I18N_SHORTCUT, index));
}

} // namespace

int MainUIWidget::mUpdatedName = 0;
QPointer<MainUIWidget> MainUIWidget::mInstance;

MainUIWidget::MainUIWidget(QWidget *parent)
    : QWidget(parent)
    , mDownloadLabel(new DownloadLabel)
    , mNavigate(new NavigateWidget)
    , mContentLayout(new QStackedLayout)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(SystemConfig::getBorderLeft(), SystemConfig::getBorderTop(),
                               SystemConfig::getBorderRight(), SystemConfig::getBorderBottom());
    layout->addWidget(mNavigate);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(mContentLayout);
    mContentLayout->addWidget(mDownloadLabel);
    layout->addWidget(content, 1);
    layout->addWidget(createShortcutBar());
}

MainUIWidget::~MainUIWidget() = default;

QWidget *MainUIWidget::createShortcutBar()
{
    mShortCut = new QShortCutKey({SHORTCUT_RED, SHORTCUT_BLUE, SHORTCUT_GREEN, SHORTCUT_YELLOW, SHORTCUT_RETURN},
                                 {shortcutText(0), shortcutText(1), shortcutText(2), shortcutText(3), shortcutText(4)},
                                 ShortcutHeight);
    auto *bar = new QWidget;
    bar->setFixedHeight(ShortcutBarHeight);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mShortCut);
    return bar;
}

void MainUIWidget::resizeEvent(QResizeEvent *event)
{
    BackgroundPicture::paint(this, event->size());
    QWidget::resizeEvent(event);
}

void MainUIWidget::enterMainUI()
{
    mCurIndex = NavigateWidget::Home;
    mLoading = false;
    mCurrentWidget = nullptr;
    mNavigate->setFocus();
    mNavigate->installEventFilter(this);
    mShortCut->hideKey(SHORTCUT_RED, true);
    connect(mNavigate, &NavigateWidget::navigateClicked, this, &MainUIWidget::handleSelectNavigate);
    mInstance = this;
    mUpdatedName = NameRetries;
    requestUpdateName();
    switchContent(contentFor(NavigateWidget::Home));
}

// The screen behind a navigation entry, each made on its first visit.
ContentUIWidget *MainUIWidget::contentFor(int index)
{
    switch (index) {
    case NavigateWidget::Profile:
        return profileWidget();
    case NavigateWidget::Message:
        return messageWidget();
    case NavigateWidget::Friends:
        return friendsWidget();
    case NavigateWidget::Search:
        searchWidget()->resetInput();
        return mSearchWidget;
    default:
        return homeWidget();
    }
}

template <typename Screen>
Screen *MainUIWidget::content(Screen *&slot)
{
    if (!slot) {
        slot = new Screen(mContentLayout->parentWidget());
        addContentWidget(slot);
    }
    return slot;
}

HomeWidget *MainUIWidget::homeWidget()
{
    return content(mHomeWidget);
}

SearchWidget *MainUIWidget::searchWidget()
{
    if (!mSearchWidget)
        connect(content(mSearchWidget), &SearchWidget::searchBtnClick, this, &MainUIWidget::handleSearchText);
    return mSearchWidget;
}

MessageWidget *MainUIWidget::messageWidget()
{
    return content(mMessageWidget);
}

ProfileWidget *MainUIWidget::profileWidget()
{
    if (!mProfileWidget)
        connect(content(mProfileWidget), &ProfileWidget::switchToFriends, this, &MainUIWidget::switchToFriends);
    return mProfileWidget;
}

FriendsWidget *MainUIWidget::friendsWidget()
{
    if (!mFriendsWidget) {
        content(mFriendsWidget);
        connect(mFriendsWidget, &FriendsWidget::changeShortCut, this, &MainUIWidget::changeFowStatus);
        connect(mFriendsWidget, &FriendsWidget::switchToProfile, this, &MainUIWidget::switchSpecialProfile);
        connect(mFriendsWidget, &FriendsWidget::switchToHome, this, &MainUIWidget::switchToHome);
    }
    return mFriendsWidget;
}

void MainUIWidget::addContentWidget(ContentUIWidget *widget)
{
    widget->installEventFilter(this);
    mContentLayout->addWidget(widget);
    connect(widget, &ContentUIWidget::loadFinished, this, [this, widget] { enterContentUIWidget(widget); });
    connect(widget, &ContentUIWidget::showShortcut, this, &MainUIWidget::showShortcut);
    connect(widget, &ContentUIWidget::hideShortcut, this, &MainUIWidget::hideShortcut);
}

void MainUIWidget::switchContent(ContentUIWidget *widget)
{
    widget->setEnabled(true);
    mCurrentWidget = widget;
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
        mNavigate->select(mCurIndex);
        return;
    }
    if (index != mCurIndex && mCurrentWidget)
        mCurrentWidget->setEnabled(false);
    if (index == NavigateWidget::Logout) {
        showLogoutForm();
        return;
    }
    mCurIndex = index;
    // Return goes back to the search input only from the search results.
    mSearchMode = false;
    if (mSearchResultWidget)
        mSearchResultWidget->stopCheckTweetArrived();
    if (mHomeWidget)
        mHomeWidget->stopCheckNewTweets();
    if (index == NavigateWidget::Friends)
        mIsFollowing = true;
    if (index == NavigateWidget::Profile)
        profileWidget()->showOwnProfile();
    switchContent(contentFor(index));
    updateShortcutBar(index);
}

void MainUIWidget::showLogoutForm()
{
    qDebug() << "MainUIWidget handleSelectNavigate Logout...";
    if (!mLogoutForm) {
        mLogoutForm = new QPopUpForm(POPUP_FORM_LOGOUT_CONFIRM, this);
        qDebug() << "MainUIWidget handleSelectNavigate mLogoutForm success...";
        connect(mLogoutForm, &QPopUpForm::clickConfirm, this, &MainUIWidget::handleLogout);
        connect(mLogoutForm, &QPopUpForm::cancelClick, this, &MainUIWidget::handelLogoutCancel);
    }
    setEnabled(false);
    mLogoutForm->initForm();
    mLogoutForm->show();
}

void MainUIWidget::updateShortcutBar(int index)
{
    for (ShortCutType key : {SHORTCUT_RED, SHORTCUT_BLUE, SHORTCUT_GREEN, SHORTCUT_YELLOW})
        mShortCut->hideKey(key, false);
    switch (index) {
    case NavigateWidget::Home:
        mShortCut->hideKey(SHORTCUT_RED, true);
        mShortCut->setKeyText(SHORTCUT_BLUE, shortcutText(1));
        break;
    case NavigateWidget::Profile:
        mShortCut->hideKey(SHORTCUT_BLUE, true);
        break;
    case NavigateWidget::Message:
        mShortCut->setKeyText(SHORTCUT_BLUE, shortcutText(14));
        break;
    case NavigateWidget::Friends:
        mShortCut->setKeyText(SHORTCUT_BLUE, shortcutText(mIsFollowing ? 16 : 15));
        break;
    case NavigateWidget::Search:
        // Paging keys come with the search results.
        mShortCut->hideKey(SHORTCUT_BLUE, true);
        mShortCut->hideKey(SHORTCUT_GREEN, !mSearchMode);
        mShortCut->hideKey(SHORTCUT_YELLOW, !mSearchMode);
        break;
    default:
        break;
    }
}

void MainUIWidget::handleSearchText(QString text)
{
    mSearchMode = true;
    content(mSearchResultWidget)->setSearchText(text);
    switchContent(mSearchResultWidget);
    updateShortcutBar(NavigateWidget::Search);
}

void MainUIWidget::changeFowStatus(QString id, bool following)
{
    qDebug() << "changeFowStatus" << id << following;
    mIsFollowing = following;
    if (mCurIndex == NavigateWidget::Friends && mCurrentWidget == mFriendsWidget)
        updateShortcutBar(NavigateWidget::Friends);
}

// Another user's profile, under the navigation entry index; from the
// friends screen, Return on it comes back there.
void MainUIWidget::switchSpecialProfile(int index, QVariant record)
{
    const QString userId = record.value<Tweet_Data_S>().userId;
    if (userId.isEmpty() || !DataHunter::requestQueue().isEmpty())
        return;
    ProfileWidget *profile = profileWidget();
    profile->prepareOtherProfile();
    profile->openProfile(userId, index == NavigateWidget::Friends);
    if (mCurrentWidget && mCurrentWidget != profile)
        mCurrentWidget->setEnabled(false);
    mCurIndex = index;
    mNavigate->select(index);
    if (mHomeWidget)
        mHomeWidget->stopCheckNewTweets();
    switchContent(profile);
    // The profile's keys, whichever entry it was opened from.
    updateShortcutBar(NavigateWidget::Profile);
}

// Back from a profile opened on the friends screen: the friends screen as
// it was left, the focus on the same user.
void MainUIWidget::switchToFriends()
{
    FriendsWidget *friends = friendsWidget();
    if (mCurrentWidget && mCurrentWidget != friends)
        mCurrentWidget->setEnabled(false);
    mCurIndex = NavigateWidget::Friends;
    mNavigate->select(NavigateWidget::Friends);
    switchContent(friends);
    if (!mLoading)
        friends->focusList();
    updateShortcutBar(NavigateWidget::Friends);
}

void MainUIWidget::switchToHome()
{
    mNavigate->select(NavigateWidget::Home);
    handleSelectNavigate(NavigateWidget::Home);
}

void MainUIWidget::handleLogout()
{
    qDebug() << "murmelo handleLogout,requestExit";
    const QString account = SignedInAccount::loginName();
    SignedInAccount::signOut();
    qDebug() << "logout " << account << "SUCCESS!";
    AccountManagerHelper::logout();
    clearAccountData();
    if (netcommon::Ipc::getInstance()->requestExit(false))
        qDebug() << "handleLogout, send exit signal ok!";
    else
        qDebug() << "handleLogout, send exit signal failed!";
}

void MainUIWidget::handelLogoutCancel()
{
    qDebug() << "handelLogoutCancel";
    setEnabled(true);
    if (mCurrentWidget)
        mCurrentWidget->setEnabled(true);
    mLogoutForm->close();
    if (mCurrentWidget)
        mCurrentWidget->setFocus();
}

void MainUIWidget::clearAccountData()
{
    DataHunter::clearRequests();
    TweetsManager::clearCaches();
    UsersManager::clearCaches();
    FriendsManager::clearCaches();
    MessagesManager::clearCaches();
}

void MainUIWidget::showShortcut()
{
    mShortCut->show();
}

void MainUIWidget::hideShortcut()
{
    mShortCut->hide();
}

// ---- keys

void MainUIWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    qDebug("MainUIWidget::keyPressEvent key=%0x", key);
    const bool leavesWait = key == RemoteKey::Return || key == RemoteKey::Red;
    if (leavesWait)
        leaveWaits();
    if (mLoading && !leavesWait)
        return;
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
    if (mLoading && mCurrentWidget)
        enterContentUIWidget(mCurrentWidget);
}

void MainUIWidget::handleReturnKey()
{
    if (mCurrentWidget && mCurrentWidget->onReturnKey())
        return;
    if (mSearchMode) {
        handleSelectNavigate(NavigateWidget::Search);
        return;
    }
    if (!mNavigate->entryHasFocus(mNavigate->currentIndex()))
        mNavigate->focusEntry(mCurIndex);
    else
        handleSelectNavigate(NavigateWidget::Logout);
}

bool MainUIWidget::eventFilter(QObject *watched, QEvent *event)
{
    // While a screen loads, no key but Return may move anything.
    if (event->type() == QEvent::KeyPress && (mLoading || isScreenKey(static_cast<QKeyEvent *>(event)->key()))) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- user name

void MainUIWidget::requestUpdateName()
{
    UsersManager::downloadUserInfo(AccountManagerHelper::getUserId(), handleUpdateResult);
}

void MainUIWidget::handleUpdateResult(PackageProperty &property, ErrorCode error)
{
    Q_UNUSED(property);
    qDebug() << "handleUpdateResult CB result" << error;
    UserStaticInfo info;
    if (error == SUCCESS && UsersManager::getUserStaticInfo(AccountManagerHelper::getUserId(), info) == SUCCESS) {
        AccountManagerHelper::setUserInfo(info.mScreenName, info.mId);
        mUpdatedName = 0;
        return;
    }
    qDebug() << "updateScreenName failed, callback return fail";
    if (!mInstance)
        return;
    // Not from inside the manager's callback: the screen goes away.
    if (SignedInAccount::isClockRefused()) {
        QMetaObject::invokeMethod(mInstance, &MainUIWidget::clockRefused, Qt::QueuedConnection);
        return;
    }
    if (SignedInAccount::isTokenRefused()) {
        QMetaObject::invokeMethod(mInstance, &MainUIWidget::accountRefused, Qt::QueuedConnection);
        return;
    }
    if (mUpdatedName <= 0)
        return;
    --mUpdatedName;
    QTimer::singleShot(NameRetryMs, mInstance, &MainUIWidget::requestUpdateName);
}
