/*
 * Asks on a QPopUpForm whether to log out and relays the answer as confirmed() or cancelled(). The
 * screen is disabled while it asks, and whoever receives cancelled() must enable it again.
 * signOutAndExit() signs out, clears the account data and then asks the platform over IPC to exit.
 */
#include "logoutquestion.h"

#include "account/accountmanagerhelper.h"
#include "data/datahunter.h"
#include "data/friendsmanager.h"
#include "data/kepttimeline.h"
#include "data/messagesmanager.h"
#include "data/tweetsmanager.h"
#include "data/usersmanager.h"
#include "net/signedinaccount.h"
#include "platform/ipc.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"

#include <QDebug>
#include <QWidget>

LogoutQuestion::LogoutQuestion(QWidget *screen)
    : QObject(screen)
    , mScreen(screen)
{
}

void LogoutQuestion::ask()
{
    qDebug() << "MainUIWidget handleSelectNavigate Logout...";
    // The form and its two connections are made only once, so a repeated question does not connect
    // twice.
    if (!mLogoutForm) {
        mLogoutForm = new QPopUpForm(POPUP_FORM_LOGOUT_CONFIRM, mScreen);
        qDebug() << "MainUIWidget handleSelectNavigate mLogoutForm success...";
        connect(mLogoutForm, &QPopUpForm::clickConfirm, this, &LogoutQuestion::confirmed);
        connect(mLogoutForm, &QPopUpForm::cancelClick, this, &LogoutQuestion::cancelled);
    }
    mScreen->setEnabled(false);
    // initForm() runs before every showing, not only the first.
    mLogoutForm->initForm();
    mLogoutForm->show();
}

void LogoutQuestion::close()
{
    // Closing before any question was asked does nothing.
    if (mLogoutForm)
        mLogoutForm->close();
}

void LogoutQuestion::signOutAndExit()
{
    qDebug() << "murmelo handleLogout,requestExit";
    // The login name is read before signOut(), so the log can still show it.
    const QString account = SignedInAccount::loginName();
    SignedInAccount::signOut();
    qDebug() << "logout " << account << "SUCCESS!";
    AccountManagerHelper::logout();
    clearAccountData();
    // The outcome of the exit request is only logged.
    if (netcommon::Ipc::getInstance()->requestExit(false))
        qDebug() << "handleLogout, send exit signal ok!";
    else
        qDebug() << "handleLogout, send exit signal failed!";
}

void LogoutQuestion::clearAccountData()
{
    // Pending requests are dropped before the caches they would fill, and the kept timeline is
    // closed last.
    DataHunter::clearRequests();
    TweetsManager::clearCaches();
    UsersManager::clearCaches();
    FriendsManager::clearCaches();
    MessagesManager::clearCaches();
    KeptTimeline::close();
}
