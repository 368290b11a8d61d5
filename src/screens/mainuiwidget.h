#pragma once

#include "core/errorcode.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class ContentUIWidget;
class DownloadLabel;
class FriendsWidget;
class HomeWidget;
class MessageWidget;
class NavigateWidget;
class PackageProperty;
class ProfileWidget;
class QPopUpForm;
class QShortCutKey;
class QStackedLayout;
class SearchResultWidget;
class SearchWidget;

// The frame around the content screens: the navigation bar on top, the
// screens in the middle (each made on its first visit and kept), the
// colour-key help bar below. It shows a loading animation until a screen
// has its data, hands the colour keys and Return to the screen shown,
// keeps the help bar in step with it and asks before logging out.
class MainUIWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainUIWidget(QWidget *parent = nullptr);
    ~MainUIWidget() override;

    // Called once, right after construction.
    void enterMainUI();

    // Forgets everything the signed-in account loaded, so that the next
    // account on this TV starts from nothing.
    static void clearAccountData();
    // The users manager's answer to the user-name refresh.
    static void handleUpdateResult(PackageProperty &property, ErrorCode error);

signals:
    // The service refuses the signed-in account's token (access revoked):
    // the account must be authorised again.
    void accountRefused();
    // The service refuses the requests' time stamps: the TV's clock is
    // wrong, while the account may be fine.
    void clockRefused();

private slots:
    void enterContentUIWidget(QWidget *widget);
    void handleSelectNavigate(int index);
    void handleSearchText(QString text);
    void handleLogout();
    void changeFowStatus(QString id, bool following);
    void switchSpecialProfile(int index, QVariant record);
    void switchToFriends();
    void switchToHome();
    void handelLogoutCancel();
    void showShortcut();
    void hideShortcut();
    void requestUpdateName();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *createShortcutBar();
    void addContentWidget(ContentUIWidget *widget);
    void switchContent(ContentUIWidget *widget);
    void updateShortcutBar(int index);
    ContentUIWidget *contentFor(int index);
    HomeWidget *homeWidget();
    SearchWidget *searchWidget();
    MessageWidget *messageWidget();
    ProfileWidget *profileWidget();
    FriendsWidget *friendsWidget();
    // The screen in slot, made and added on its first use.
    template <typename Screen>
    Screen *content(Screen *&slot);
    void showLogoutForm();
    void leaveWaits();
    void handleReturnKey();

    DownloadLabel *mDownloadLabel;
    NavigateWidget *mNavigate;
    QStackedLayout *mContentLayout;
    QShortCutKey *mShortCut = nullptr;
    bool mIsFollowing = false;
    // The search results, not the search input, are shown.
    bool mSearchMode = false;
    HomeWidget *mHomeWidget = nullptr;
    SearchWidget *mSearchWidget = nullptr;
    SearchResultWidget *mSearchResultWidget = nullptr;
    MessageWidget *mMessageWidget = nullptr;
    ProfileWidget *mProfileWidget = nullptr;
    FriendsWidget *mFriendsWidget = nullptr;
    QPopUpForm *mLogoutForm = nullptr;
    int mCurIndex = 0;
    bool mLoading = false;
    ContentUIWidget *mCurrentWidget = nullptr;

    // Retries left for the user-name refresh.
    static int mUpdatedName;
    static QPointer<MainUIWidget> mInstance;
};
