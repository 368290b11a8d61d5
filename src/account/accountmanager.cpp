/*
 * Runs the account screen: the LoginPage sits between two fixed spacings, and its signals drive
 * the rest. Starting authorisation creates an OAuthWidget, whose result comes back in
 * authorizeResult. There the account is written to the store as a new or known user; if that
 * fails, it is signed in for this session only, after a notice. A login from the list goes
 * straight to the wait page, and loginFinished is emitted on the next turn of the event loop.
 * Every error first brings this screen back through showNewWidget, then opens an ErrorDialog over
 * it.
 */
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
#include "platform/remotekey.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>

namespace {
const int PanelSpacing = 180;
// Indexes into the I18N_PROMPT strings; this title is shared by the notices below.
const int ErrorTitlePrompt = 9;
const int StoreUnavailablePrompt = 13;
const int NotKeptPrompt = 14;
const int AccountUnreadablePrompt = 15;
const int ClockWrongPrompt = 16;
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
    connect(mLoginPage, &LoginPage::loginFailed, this,
            [this] { showError(I18n::getString(I18N_PROMPT, AccountUnreadablePrompt), ErrorTitlePrompt); });
    mShortCutKey = AccountScreen::buildFrame(this, content);
}

AccountManager::~AccountManager()
{
    // The pointers are null once those pages are gone, and deleting a null pointer does nothing.
    delete mOAuthWidget;
    delete mLoginProgress;
}

void AccountManager::resizeEvent(QResizeEvent *event)
{
    AccountScreen::paintBackground(this, event->size());
    QWidget::resizeEvent(event);
}

// The store is told about once, when the viewer first sees the screen.
void AccountManager::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Told once per screen object; later shows skip the notice even while the store is still
    // unavailable.
    if (mStoreNoticeShown || mLoginPage->isStoreAvailable())
        return;
    mStoreNoticeShown = true;
    qWarning() << "AccountManager: the account store cannot be used, accounts are not kept on this TV";
    showError(I18n::getString(I18N_PROMPT, StoreUnavailablePrompt), ErrorTitlePrompt);
}

void AccountManager::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != RemoteKey::Return) {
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
    // A new authorisation replaces any earlier page, so only one OAuthWidget sends results.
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
    // The progress is painted before the main screen is built.
    QTimer::singleShot(0, this, &AccountManager::loginFinished);
}

void AccountManager::handleAuthorizeTimeOut()
{
    showError(I18n::getString(I18N_PROMPT, 7));
}

void AccountManager::handleAuthorizeCancel()
{
    emit showNewWidget(this);
}

ErrorDialog *AccountManager::showError(const char *text, int titlePrompt)
{
    // Comes back to this screen first, so the box is shown over it whatever page was on top.
    emit showNewWidget(this);
    auto *dialog = new ErrorDialog(this);
    dialog->setText(tr(text), titlePrompt);
    dialog->show();
    dialog->raise();
    dialog->setFocus();
    // Closed, the box hands the focus back to the account panel.
    connect(dialog, &QObject::destroyed, mLoginPage, qOverload<>(&QWidget::setFocus));
    // Returned so a caller can act when the box closes.
    return dialog;
}

void AccountManager::showClockWrong()
{
    showError(I18n::getString(I18N_PROMPT, ClockWrongPrompt), ErrorTitlePrompt);
}

void AccountManager::authorizeResult(bool ok)
{
    qDebug() << "authorizeResult SLOT function is called";
    // A page that is already gone also counts as failure.
    if (!ok || !mOAuthWidget) {
        if (mOAuthWidget && mOAuthWidget->clockRefused())
            showClockWrong();
        else
            showError(I18n::getString(I18N_PROMPT, 1));
        return;
    }
    const QString code = SystemConfig::getProtectionCode();
    const QString token = mOAuthWidget->accessToken();
    // Read before the store is touched: login below can replace the session's secret with the
    // stored one.
    const QString secret = AccountManagerHelper::getTokenSecret();
    AccountManagerHelper::initDataBase();
    // A name left empty on the page gives way to the service's screen name.
    const QString typed = mOAuthWidget->name();
    const QString name = typed.isEmpty() ? AccountManagerHelper::getUserName() : typed;
    // Another client on the same store may have kept this user since the list was read.
    const QString userId = AccountManagerHelper::getUserId();
    // Known either from the page's list or from the store itself.
    const bool stored = mLoginPage->hasUserId(userId) || AccountManagerHelper::getUserIds().contains(userId);
    bool kept = true;
    // Known users get the token rewritten, new users who chose offline access are added, and for
    // the rest nothing is written and kept stays true.
    if (stored)
        kept = keepStoredUser(name, code, token);
    else if (mOAuthWidget->offlineAccess())
        kept = keepNewUser(name, code, token);
    else
        qDebug() << "User does not select remember password";
    // Closed before either path goes on, so the store is not open while the notice is up.
    AccountManagerHelper::releaseDataBase();
    if (!kept) {
        signInForSessionOnly(name, token, secret);
        return;
    }
    // A new user who did not ask to be remembered goes on with a session-only account, without a
    // notice.
    if (!stored && !mOAuthWidget->offlineAccess())
        AccountManagerHelper::setCurrentAccount(name, token);
    emit loginFinished();
}

bool AccountManager::keepNewUser(const QString &name, const QString &code, const QString &token)
{
    if (!AccountManagerHelper::addAccount(name, code, token)) {
        qWarning() << " Add account error: the account is used for this session only";
        return false;
    }
    // Reads the row just added back by user id, which also makes it the signed-in account.
    return AccountManagerHelper::login(name, code, true, AccountManagerHelper::getUserId());
}

bool AccountManager::keepStoredUser(const QString &name, const QString &code, const QString &token)
{
    // A stored user is always updated with the new token, whatever the remember box says.
    const QString screenName = AccountManagerHelper::getUserName();
    const QString userId = AccountManagerHelper::getUserId();
    const bool same = name.compare(screenName, Qt::CaseInsensitive) == 0;
    // Typed "Den" against screen name "sky42", with "Den" listed on the page, updates "Den"; typed
    // "SKY42" is the same name, so the screen name is used.
    const QString loginId = !same && mLoginPage->hasAccount(name) ? name : screenName;
    if (!AccountManagerHelper::updateToken(loginId, token, userId)) {
        qWarning() << "AccountManager: the new token of a stored account cannot be written";
        return false;
    }
    return AccountManagerHelper::login(loginId, code, true, userId);
}

void AccountManager::signInForSessionOnly(const QString &name, const QString &token, const QString &secret)
{
    // The token and its secret came from the service; the store's row, if
    // one was half read, counts for nothing.
    AccountManagerHelper::setCurrentAccount(name, token);
    // Puts back the secret captured before the store calls, which may have replaced it.
    AccountManagerHelper::setTokenSecret(secret);
    ErrorDialog *dialog = showError(I18n::getString(I18N_PROMPT, NotKeptPrompt), ErrorTitlePrompt);
    // The sign-in goes on only once the viewer has closed the notice.
    connect(dialog, &QObject::destroyed, this, &AccountManager::loginFinished);
}
