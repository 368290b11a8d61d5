#pragma once

#include <QVariant>
#include <QWidget>

class ContentScreens;
class ContentUIWidget;
class DownloadLabel;
class LogoutQuestion;
class MainHelpBar;
class NavigateWidget;
class QStackedLayout;
class UserNameRefresh;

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

    // Called once, right after construction. Home is built at once, its
    // first page shown a few turns of the event loop later.
    void enterMainUI();

    // Forgets everything the signed-in account loaded, so that the next
    // account on this TV starts from nothing.
    static void clearAccountData();
    // The tweet marked on Home is kept as the account's reading position.
    void keepReadingPosition();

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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addContentWidget(ContentUIWidget *widget);
    void switchContent(ContentUIWidget *widget);
    bool isEntering() const;
    void restoreHome();
    void openHome();
    void updateShortcutBar(int index);
    void leaveWaits();
    void handleReturnKey();

    DownloadLabel *mDownloadLabel;
    NavigateWidget *mNavigate;
    QStackedLayout *mContentLayout;
    MainHelpBar *mShortCut = nullptr;
    bool mIsFollowing = false;
    // The search results, not the search input, are shown.
    bool mSearchMode = false;
    // Each content screen, made on its first visit and kept.
    ContentScreens *mScreens = nullptr;
    int mCurIndex = 0;
    bool mLoading = false;
    bool mRefused = false;
    ContentUIWidget *mCurrentWidget = nullptr;
    // The signed-in user's name, read afresh once the screen is up.
    UserNameRefresh *mNameRefresh;
    LogoutQuestion *mLogout;
};
