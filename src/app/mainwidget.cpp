#include "mainwidget.h"

#include "mainapplication.h"
#include "account/accountmanager.h"
#include "account/accountmanagerhelper.h"
#include "core/appglobals.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/photomanager.h"
#include "net/connection.h"
#include "platform/ipcthread.h"
#include "platform/ntppacket.h"
#include "platform/platformsettings.h"
#include "platform/systemclock.h"
#include "screens/mainuiwidget.h"
#include "ui/backgroundpicture.h"
#include "ui/qpopupdialog.h"
#include "ui/uilook.h"

#include <QApplication>
#include <QDebug>
#include <QHostInfo>
#include <QStackedWidget>
#include <QUdpSocket>
#include <QVBoxLayout>

MainWidget *MainWidget::mMainInstance = nullptr;

MainWidget::MainWidget(QWidget *parent)
    : QWidget(parent)
{
    // Fonts follow the screen's height, which is known by now.
    UiLook::apply();
    // The background is decoded beside the building of the first screen.
    BackgroundPicture::prepare(QSize(SystemConfig::getScreenWidth(), SystemConfig::getScreenHeight()));
    configurePlatform();
    connectIpcThread();
    PhotoManager::setCacheSize();
    Connection::clearConnections();
    createAccountManager();
    qDebug() << "\n\r Application Version:" << QCoreApplication::applicationVersion();
    buildStack();
    mMainInstance = this;
    IsSetTimeZone = false;
    TimeZone = 0;
    mStatusDialog = nullptr;
    setTimeViaNTP();
    i4_reg_network_notify_cb(NetworkStatusNotify);
    connect(this, &MainWidget::cableStatusNotify, this, &MainWidget::handleCableStatusChange);
}

MainWidget::~MainWidget()
{
    keepReadingPosition();
    i4_unreg_network_notify();
    // Nothing the screens asked for stays on its way once the window is gone.
    Connection::clearConnections();
    // No key may be sent to the dialog once it is gone with the window.
    if (mStatusDialog)
        MainApplication::setDialog(nullptr, false);
    if (mMainInstance == this)
        mMainInstance = nullptr;
}

// The platform stand-in reads no configuration itself; it is told first.
void MainWidget::configurePlatform()
{
    PlatformSettings &platform = PlatformSettings::current();
    platform.timeZoneIndex = SystemConfig::getPlatformTimeZoneIndex();
    platform.summerTime = SystemConfig::getPlatformSummerTime();
    platform.cablePollMs = SystemConfig::getCablePollInterval();
    platform.setSystemClock = SystemConfig::getSetSystemClock();
}

void MainWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // With no window manager (a kiosk, a bare X server) nobody else gives the
    // window the keyboard, and the remote's keys would go nowhere.
    activateWindow();
}

void MainWidget::connectIpcThread()
{
    netcommon::IpcThread *ipc = netcommon::IpcThread::getInstance();
    if (!ipc)
        return;
    connect(ipc, &netcommon::IpcThread::signalExit, this, &MainWidget::exitMurmelo);
    connect(this, &MainWidget::signalResponseParent, ipc, &netcommon::IpcThread::responseParent);
    connect(ipc, &netcommon::IpcThread::signalSetTimezone, this, &MainWidget::setTimeZone);
    connect(ipc, &netcommon::IpcThread::signalSetDst, this, &MainWidget::setSummerTime);
}

void MainWidget::createAccountManager()
{
    mAccountManager = new AccountManager(this);
    connect(mAccountManager, &AccountManager::showNewWidget, this, &MainWidget::switchWidget);
    connect(mAccountManager, &AccountManager::loginFinished, this, &MainWidget::enterPersonalPage);
}

void MainWidget::buildStack()
{
    auto *layout = new QVBoxLayout(this);
    mStackedWidget = new QStackedWidget;
    mStackedWidget->addWidget(mAccountManager);
    mStackedWidget->setCurrentWidget(mAccountManager);
    layout->addWidget(mStackedWidget, 0);
    layout->setContentsMargins(0, 0, 0, 0);
}

void MainWidget::switchWidget(QWidget *widget)
{
    qDebug() << "MainWidget switchWidget!!";
    if (mStackedWidget->indexOf(widget) == -1) {
        qDebug() << "mStackedWidget addWidget!!";
        mStackedWidget->addWidget(widget);
    }
    mStackedWidget->setCurrentWidget(widget);
}

// Signed in: the account screen goes, and the main screen takes its place.
void MainWidget::enterPersonalPage()
{
    qDebug() << "MainWidget enterPersonalPage!!";
    if (mAccountManager) {
        mStackedWidget->removeWidget(mAccountManager);
        mAccountManager->deleteLater();
        mAccountManager = nullptr;
    }
    mMainUI = new MainUIWidget;
    connect(mMainUI, &MainUIWidget::accountRefused, this, &MainWidget::returnForToken);
    connect(mMainUI, &MainUIWidget::clockRefused, this, &MainWidget::returnForClock);
    mStackedWidget->addWidget(mMainUI);
    mStackedWidget->setCurrentWidget(mMainUI);
    mMainUI->enterMainUI();
}

// The service refuses the stored token: nothing of the account stays, and
// the account screen says why. Its row stays, so "New" can authorise it again.
void MainWidget::returnForToken()
{
    qDebug() << "MainWidget returnToAccounts: the service refused the account";
    returnToAccounts();
    mAccountManager->showError(I18n::getString(I18N_PROMPT, 12));
}

// The service refuses the TV's clock: the account is fine and stays; it can
// be chosen again once the clock is right.
void MainWidget::returnForClock()
{
    qDebug() << "MainWidget returnToAccounts: the service refused the TV's clock";
    returnToAccounts();
    mAccountManager->showClockWrong();
}

void MainWidget::returnToAccounts()
{
    if (mMainUI) {
        mStackedWidget->removeWidget(mMainUI);
        mMainUI->deleteLater();
        mMainUI = nullptr;
    }
    // Pop-ups of the main screen live beside it in the stack's page.
    AccountManagerHelper::logout();
    MainUIWidget::clearAccountData();
    createAccountManager();
    mStackedWidget->addWidget(mAccountManager);
    mStackedWidget->setCurrentWidget(mAccountManager);
}

// At every way out: the parent's exit (SIGTERM too), logout, the window's end.
void MainWidget::keepReadingPosition()
{
    if (mMainUI)
        mMainUI->keepReadingPosition();
}

void MainWidget::exitMurmelo(bool isFromParent, bool isSystemError)
{
    qDebug("MainWidget,exitMurmelo,isFromParent=%d,isSystemError=%d...", isFromParent, isSystemError);
    if (!isFromParent)
        return;
    qDebug() << "MainWidget,exitMurmelo,signal is from parent...";
    // The TV's power button ends us here too (SIGTERM).
    keepReadingPosition();
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
    qDebug() << "MainWidget,exitMurmelo,signal responseParent 2.";
    emit signalResponseParent(2);
}

void MainWidget::setTimeZone(int index)
{
    qDebug() << "Index has been set as: " << index;
    if (index < 0 || index >= TimeZoneCount) {
        qWarning() << "MainWidget::setTimeZone: no time zone has index" << index << ", ignored";
        return;
    }
    IsSetTimeZone = true;
    TimeZone += TimeZoneOffsets[index];
    qDebug() << "Time zone has been set as: " << TimeZone;
}

void MainWidget::setSummerTime(int value)
{
    if (value == 0)
        TimeZone += 1.0f;
    qDebug() << "Time zone has been set as: " << TimeZone;
}

void MainWidget::setTimeViaNTP()
{
    const QString server = SystemConfig::getTimeServer();
    if (server.isEmpty()) {
        qDebug() << "MainWidget::setTimeViaNTP: no time server configured";
        return;
    }
    // Looked up beside the event loop: a name that gets no answer must not
    // hold the first window back.
    QHostInfo::lookupHost(server, this, &MainWidget::connectTimeServer);
}

void MainWidget::connectTimeServer(const QHostInfo &info)
{
    if (info.addresses().isEmpty()) {
        qDebug() << "MainWidget::setTimeViaNTP: no address for" << info.hostName() << info.errorString();
        return;
    }
    const QString address = info.addresses().first().toString();
    mUdpSocket = new QUdpSocket(this);
    connect(mUdpSocket, &QUdpSocket::connected, this, &MainWidget::connectsucess);
    connect(mUdpSocket, &QUdpSocket::readyRead, this, &MainWidget::readingDataGrams);
    mUdpSocket->connectToHost(address, static_cast<quint16>(SystemConfig::getTimeServerPort()),
                              QIODevice::ReadWrite);
}

void MainWidget::connectsucess()
{
    const QByteArray request = NtpPacket::request(QDateTime::currentDateTime());
    mUdpSocket->flush();
    mUdpSocket->write(request);
    mUdpSocket->flush();
}

// The last genuine answer counts; without one the socket stays open for it.
void MainWidget::readingDataGrams()
{
    QByteArray answer;
    while (mUdpSocket->hasPendingDatagrams()) {
        QByteArray datagram(static_cast<int>(qMax<qint64>(mUdpSocket->pendingDatagramSize(), 0)), '\0');
        mUdpSocket->readDatagram(datagram.data(), datagram.size());
        if (NtpPacket::isServerAnswer(datagram))
            answer = datagram;
        else
            qDebug() << "MainWidget::readingDataGrams ignores a datagram of" << datagram.size()
                     << "bytes that is no time server's answer";
    }
    if (answer.isEmpty())
        return;
    const qint64 seconds = NtpPacket::unixSeconds(answer);
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
    qDebug() << "Get date time from Network :" << time.toString(Qt::TextDate);
    if (!NtpPacket::isPlausibleTime(seconds)) {
        qDebug() << "MainWidget::readingDataGrams refuses a network time that cannot be right";
        return;
    }
    const time_t clock = static_cast<time_t>(seconds);
    qDebug() << "stime r= :" << SystemClock::stime(&clock);
    mUdpSocket->disconnectFromHost();
    mUdpSocket->close();
}

void MainWidget::NetworkStatusNotify(char *interfaceName, _NETWORK_EVENT_T event)
{
    if (event == NETWORK_EVENT_PLUG_OUT)
        qDebug("Notifycation: Network cable %s has plug out.\n", interfaceName);
    else
        qDebug("Notifycation: Network cable %s has plug in.\n", interfaceName);
    if (mMainInstance)
        emit mMainInstance->cableStatusNotify(event != NETWORK_EVENT_PLUG_OUT);
}

void MainWidget::handleCableStatusChange(bool pluggedIn)
{
    NetworkCableStatus = pluggedIn;
    if (pluggedIn)
        closeStatusDialog();
    else
        showStatusDialog();
}

// Every key press goes to the dialog while it is shown.
void MainWidget::showStatusDialog()
{
    if (!mStatusDialog) {
        mStatusDialog = new QPopupDialog(this);
        mStatusDialog->initDialog(tr(I18n::getString(I18N_PROMPT, 9)), tr(I18n::getString(I18N_PROMPT, 8)),
                                  {tr(I18n::getString(I18N_BUTTON, 6))});
        connect(mStatusDialog, &QPopupDialog::accepted, this, &MainWidget::closeStatusDialog);
    }
    mStatusDialog->show();
    MainApplication::setDialog(mStatusDialog, true);
}

void MainWidget::closeStatusDialog()
{
    qDebug() << "MainWidget::closeStatusDialog";
    MainApplication::setDialog(nullptr, false);
    if (!mStatusDialog)
        return;
    // Deleted later: the dialog may be inside its own key handler, which
    // emitted accepted().
    mStatusDialog->close();
    mStatusDialog->deleteLater();
    mStatusDialog = nullptr;
}
