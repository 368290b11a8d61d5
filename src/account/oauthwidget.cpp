/*
 * Runs one authorisation attempt on a screen. The constructor shows the busy indicator and asks
 * OAuthUtil for a request token; when that request finishes, the user-authorisation step starts
 * and the view's signals are wired in. Once the view reports its page loaded, the indicator gives
 * way to the view and a help bar, and text fields open a pop-up whose text is written back into
 * the focused page element. Each outcome path calls stopListening before it emits, so later
 * signals of the util or the view no longer reach this widget.
 */
#include "oauthwidget.h"

#include "account/accountscreen.h"
#include "account/oauthbusyindicator.h"
#include "account/oauthutil.h"
#include "account/oauthview.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/qshortcutkey.h"
#include "ui/uimetrics.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Modes passed to QPopUpForm::setInputMode; showInputDialog picks one from the focused element's
// type attribute.
const int PlainInput = 0;
const int PasswordInput = 1;
} // namespace

// mView is declared before mOAuthUtil, so it already exists when OAuthUtil is built on it.
OAuthWidget::OAuthWidget(QWidget *parent)
    : QWidget(parent)
    , mView(new OAuthView)
    , mOAuthUtil(new OAuthUtil(mView, this))
    , mLayout(new QVBoxLayout(this))
    , mProgress(new OAuthBusyIndicator)
{
    // The page fills the screen to its edges.
    mLayout->setContentsMargins(0, 0, 0, 0);
    // At first only the indicator is laid out; the view joins in showWebView.
    mLayout->addWidget(mProgress);
    adjustSize();
    // Connected before startAuthorizate starts the loading timer, so no time-out can be missed.
    connect(mOAuthUtil, &OAuthUtil::loadingPageTimeout, this, &OAuthWidget::handleLoadingTimeout);
    startAuthorizate();
}

OAuthWidget::~OAuthWidget()
{
    // Loading stops before the view is deleted, here or by its parent.
    mView->stop();
    // Until the page is shown the view has no parent to delete it.
    if (!mView->parentWidget())
        delete mView;
}

QString OAuthWidget::name() const
{
    return mName;
}

bool OAuthWidget::offlineAccess() const
{
    return mView->offlineAccess();
}

QString OAuthWidget::accessToken() const
{
    return mOAuthUtil->accessToken();
}

bool OAuthWidget::clockRefused() const
{
    return mOAuthUtil->isClockRefused();
}

void OAuthWidget::resizeEvent(QResizeEvent *event)
{
    // The background is painted for the new size before the base class handles the event.
    AccountScreen::paintBackground(this, event->size());
    QWidget::resizeEvent(event);
}

void OAuthWidget::startAuthorizate()
{
    // UniqueConnection keeps a repeated call from doubling the connections; a finished request
    // leads to showAuthorizationView.
    connect(mOAuthUtil, &OAuthUtil::requestFinished, this, &OAuthWidget::showAuthorizationView,
            Qt::UniqueConnection);
    // A request token the network refuses ends the attempt before any page.
    connect(mOAuthUtil, &OAuthUtil::authorized, this, &OAuthWidget::getAuthorizedResult, Qt::UniqueConnection);
    // The timer starts before the request, so fetching the request token is covered by the
    // time-out too.
    mOAuthUtil->startLoadingTimer();
    mOAuthUtil->getRequestToken();
    mProgress->start();
}

void OAuthWidget::showAuthorizationView()
{
    mOAuthUtil->startUserAuthorizate();
    // Already connected in startAuthorizate; UniqueConnection keeps it to one connection.
    connect(mOAuthUtil, &OAuthUtil::authorized, this, &OAuthWidget::getAuthorizedResult, Qt::UniqueConnection);
    connect(mOAuthUtil, &OAuthUtil::cancleOauth, this, &OAuthWidget::handleCancleOauth, Qt::UniqueConnection);
    // A text field of the page asks for the keyboard, which opens the input pop-up.
    connect(mView, &OAuthView::showKeyboard, this, &OAuthWidget::showInputDialog, Qt::UniqueConnection);
    connect(mView, &OAuthView::pageLoadFinished, this, &OAuthWidget::showWebView, Qt::UniqueConnection);
    connect(mView, &OAuthView::pageLoadFailed, this, &OAuthWidget::handlePageLoadFailed, Qt::UniqueConnection);
}

// An error page in place of the sign-in form ends the attempt at once, as a
// failed authorisation, rather than after the loading time-out.
void OAuthWidget::handlePageLoadFailed()
{
    removeProgress();
    mView->stop();
    getAuthorizedResult(false);
}

void OAuthWidget::showWebView()
{
    removeProgress();
    // Stretch 1 gives the view all the height the help bar leaves.
    mLayout->addWidget(mView, 1);
    // The help bar keeps clear of the screen's edges, as every other does.
    auto *helpBar = QShortCutKey::createSelectBar();
    const QMargins borders = UiMetrics::screenBorders();
    helpBar->setContentsMargins(borders.left(), 0, borders.right(), borders.bottom());
    // The bar grows by the bottom border, so its content keeps its former height above the margin.
    helpBar->setFixedHeight(helpBar->height() + borders.bottom());
    mLayout->addWidget(helpBar);
    mView->setFocus();
}

void OAuthWidget::removeProgress()
{
    // Page failure, page load and time-out all call this; after the first call the pointer is null
    // and later calls return here.
    if (!mProgress)
        return;
    mProgress->stop();
    mLayout->removeWidget(mProgress);
    delete mProgress;
    mProgress = nullptr;
}

void OAuthWidget::showInputDialog()
{
    // The pop-up is made once and reused; initForm resets it on each showing.
    if (!mInputDialog) {
        // Made on the view, the pop-up covers this whole screen.
        mInputDialog = new QPopUpForm(POPUP_FORM_INPUT, mView);
        connect(mInputDialog, &QPopUpForm::returnPopUpForm, this, &OAuthWidget::closeInputDialog);
        connect(mInputDialog, &QPopUpForm::editFinished, this, &OAuthWidget::getInput);
    }
    mInputDialog->initForm();
    const bool password = mView->currentElement().attribute(QStringLiteral("type")) == QLatin1String("password");
    mInputDialog->setInputMode(password ? PasswordInput : PlainInput);
    mInputDialog->show();
}

void OAuthWidget::getInput(QString text)
{
    QWebElement field = mView->currentElement();
    field.setAttribute(QStringLiteral("value"), text);
    // Only the field with id username_or_email sets the name that name() returns.
    if (field.attribute(QStringLiteral("id")) == QLatin1String("username_or_email"))
        mName = text;
    closeInputDialog();
}

void OAuthWidget::closeInputDialog()
{
    mInputDialog->close();
    mView->setFocus();
}

void OAuthWidget::stopListening()
{
    // Removes every connection from the util and the view to this widget, the time-out and those
    // made in startAuthorizate and showAuthorizationView included.
    disconnect(mOAuthUtil, nullptr, this, nullptr);
    disconnect(mView, nullptr, this, nullptr);
}

void OAuthWidget::handleLoadingTimeout()
{
    removeProgress();
    stopListening();
    // A time-out aborts the pending request; the other outcomes call finish instead.
    mOAuthUtil->abort();
    emit authorizeConnectTimeout();
}

void OAuthWidget::getAuthorizedResult(bool ok)
{
    stopListening();
    mOAuthUtil->finish();
    emit oauthFinished(ok);
}

void OAuthWidget::handleCancleOauth()
{
    stopListening();
    mOAuthUtil->finish();
    emit authorizeCanceled();
}
