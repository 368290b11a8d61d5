#include "accountmanager.h"

#include "account/accountmanagerhelper.h"
#include "account/accountscreen.h"
#include "account/errordialog.h"
#include "account/loginpage.h"
#include "account/loginprogress.h"
#include "account/oauthwidget.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "net/connection.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>

namespace {
const int PanelSpacing = 180;
} // namespace

AccountManager::AccountManager(QWidget *parent)
    : QWidget(parent)
    , mLoginPage(new LoginPage(this))
{
    auto *content = new QHBoxLayout;
    content->addSpacing(PanelSpacing);
    content->addWidget(mLoginPage);
    content->addSpacing(PanelSpacing);
    connect(mLoginPage, &LoginPage::oauthStarted, this, &AccountManager::startAuthorize);
    connect(mLoginPage, &LoginPage::loginSucessed, this, &AccountManager::startLoading);
    connect(mLoginPage, &LoginPage::exitApp, this, &AccountManager::onReturnClicked);
    mShortCutKey = AccountScreen::buildFrame(this, content);
}

AccountManager::~AccountManager()
{
    delete mOAuthWidget;
    delete mLoginProgress;
}

void AccountManager::resizeEvent(QResizeEvent *event)
{
    AccountScreen::paintBackground(this, event->size());
    QWidget::resizeEvent(event);
}

void AccountManager::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Back) {
        QWidget::keyPressEvent(event);
        return;
    }
    qDebug() << "Return key has been Pressed";
    onReturnClicked();
}

void AccountManager::onReturnClicked()
{
    AccountScreen::requestExit("AccountManager");
}

void AccountManager::startAuthorize()
{
    const QString proxy = SystemConfig::getProxy();
    // A connection made for the proxy sets it up for the whole client.
    if (!proxy.isEmpty())
        Connection::releaseConnection(Connection::createConnection(proxy));
    delete mOAuthWidget;
    // The request token is asked for without a token secret.
    AccountManagerHelper::setTokenSecret(QString());
    mOAuthWidget = new OAuthWidget(this);
    connect(mOAuthWidget, &OAuthWidget::oauthFinished, this, &AccountManager::authorizeResult);
    connect(mOAuthWidget, &OAuthWidget::authorizeConnectTimeout, this, &AccountManager::handleAuthorizeTimeOut);
    connect(mOAuthWidget, &OAuthWidget::authorizeCanceled, this, &AccountManager::handleAuthorizeCancel);
    emit showNewWidget(mOAuthWidget);
}

void AccountManager::startLoading()
{
    mLoginProgress = new LoginProgress(this);
    emit showNewWidget(mLoginProgress);
    emit loginFinished();
}

void AccountManager::handleAuthorizeTimeOut()
{
    showError(I18n::getString(I18N_PROMPT, 7));
}

void AccountManager::handleAuthorizeCancel()
{
    emit showNewWidget(this);
}

void AccountManager::showError(const char *text)
{
    emit showNewWidget(this);
    auto *dialog = new ErrorDialog(this);
    dialog->setText(tr(text));
    dialog->show();
    dialog->raise();
    dialog->setFocus();
    // Closed, the box hands the focus back to the account panel.
    connect(dialog, &QObject::destroyed, mLoginPage, qOverload<>(&QWidget::setFocus));
}

void AccountManager::authorizeResult(bool ok)
{
    qDebug() << "authorizeResult SLOT function is called";
    if (!ok || !mOAuthWidget) {
        showError(I18n::getString(I18N_PROMPT, 1));
        return;
    }
    const QString code = SystemConfig::getProtectionCode();
    const QString token = mOAuthWidget->accessToken();
    AccountManagerHelper::initDataBase();
    // A name left empty on the page gives way to the service's screen name.
    const QString typed = mOAuthWidget->name();
    const QString name = typed.isEmpty() ? AccountManagerHelper::getUserName() : typed;
    const bool stored = mLoginPage->hasUserId(AccountManagerHelper::getUserId());
    const bool signedIn = stored ? signInStoredUser(name, code, token) : signInNewUser(name, code, token);
    AccountManagerHelper::releaseDataBase();
    if (signedIn)
        emit loginFinished();
    else
        emit showNewWidget(this);
}

bool AccountManager::signInNewUser(const QString &name, const QString &code, const QString &token)
{
    if (!mOAuthWidget->offlineAccess()) {
        qDebug() << "User does not select remember password";
        AccountManagerHelper::setCurrentAccount(name, token);
        return true;
    }
    if (!AccountManagerHelper::addAccount(name, code, token)) {
        qDebug() << " Add account error: show a error dialog";
        showError(I18n::getString(I18N_LABEL, 30));
        return false;
    }
    return AccountManagerHelper::login(name, code, true, AccountManagerHelper::getUserId());
}

bool AccountManager::signInStoredUser(const QString &name, const QString &code, const QString &token)
{
    // A stored user is always updated with the new token, whatever the remember box says.
    const QString screenName = AccountManagerHelper::getUserName();
    const QString userId = AccountManagerHelper::getUserId();
    const bool same = name.compare(screenName, Qt::CaseInsensitive) == 0;
    const QString loginId = !same && mLoginPage->hasAccount(name) ? name : screenName;
    return AccountManagerHelper::updateToken(loginId, token, userId)
        && AccountManagerHelper::login(loginId, code, true, userId);
}
