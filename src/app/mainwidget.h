#pragma once

#include "platform/networknotify.h"

#include <QWidget>

class AccountManager;
class MainUIWidget;
class QHostInfo;
class QPopupDialog;
class QShowEvent;
class QStackedWidget;
class QUdpSocket;

// The one window: a stack of screens, the exit handshake with the parent
// process, the network cable, the time zone and the network time.
class MainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    static void NetworkStatusNotify(char *interfaceName, _NETWORK_EVENT_T event);

signals:
    void signalResponseParent(int code);
    void cableStatusNotify(bool pluggedIn);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void switchWidget(QWidget *widget);
    void enterPersonalPage();
    void returnForToken();
    void returnForClock();
    void exitMurmelo(bool isFromParent, bool isSystemError);
    void setTimeZone(int index);
    void setSummerTime(int value);
    void setTimeViaNTP();
    void readingDataGrams();
    void connectsucess();
    void closeStatusDialog();
    void handleCableStatusChange(bool pluggedIn);

private:
    // Asks the time server once its name has an address.
    void connectTimeServer(const QHostInfo &info);
    void configurePlatform();
    void connectIpcThread();
    void buildStack();
    void createAccountManager();
    void showStatusDialog();
    // The session ends on the service's refusal; the account screen comes back.
    void returnToAccounts();
    void keepReadingPosition();

    QStackedWidget *mStackedWidget = nullptr;
    AccountManager *mAccountManager = nullptr;
    MainUIWidget *mMainUI = nullptr;
    QUdpSocket *mUdpSocket = nullptr;
    // The "cable out" dialog; null while the cable is in.
    QPopupDialog *mStatusDialog = nullptr;

    static MainWidget *mMainInstance;
};
