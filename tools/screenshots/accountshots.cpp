/*
 * Builds the account-list and sign-in screens for screenshots. Most builders first point the
 * client at a fresh account store through useStore, then create the client's own widget on the
 * blank screen. They then drive it with key presses sent to whichever widget has focus. useStore
 * keeps its files in one temporary folder shared by every call and numbers them, so no shot reads
 * another shot's database. accountShots pairs each builder with the file name main saves it under.
 */
#include "shots.h"

#include "webpages.h"
#include "account/accountmanager.h"
#include "account/accountmanagerhelper.h"
#include "account/accountscreen.h"
#include "account/errordialog.h"
#include "account/loginprogress.h"
#include "account/oauthview.h"
#include "account/oauthwidget.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebFrame>

namespace {

QTemporaryDir &storeFolder()
{
    // Created on first use and removed when the program exits, so files from earlier shots stay in
    // place until then.
    static QTemporaryDir folder;
    return folder;
}

// Points the client at an account file of the shot's own holding the given
// login IDs; marked is the one that signed in last, -1 for none. The other
// settings stay as they were.
void useStore(const QStringList &logins, int marked = -1)
{
    static int stores = 0;
    // Numbers each call's files: the first call writes shot1.ini and accounts1.db, the second
    // shot2.ini and accounts2.db, so QFile::copy never meets an existing target.
    ++stores;
    AccountManagerHelper::releaseDataBase();
    // A registered connection keeps its file.
    QSqlDatabase::removeDatabase(QStringLiteral("socialconnection"));
    const QString config = storeFolder().filePath(QStringLiteral("shot%1.ini").arg(stores));
    // Copies whichever config is current, so settings made earlier, such as main's text scale,
    // carry into every store.
    QFile::copy(SystemConfig::configFile(), config);
    {
        // Scoped so that QSettings writes the file when destroyed, before setConfigFile hands it
        // to the client.
        QSettings settings(config, QSettings::IniFormat);
        settings.setValue("DBPath/DBPath", storeFolder().filePath(QStringLiteral("accounts%1.db").arg(stores)));
        // Nothing answers there: a sign-in started by a shot stays at its first step.
        settings.setValue("Service/ApiHost", "127.0.0.1:1");
    }
    SystemConfig::setConfigFile(config);
    AccountManagerHelper::initDataBase();
    for (int i = 0; i < logins.size(); ++i) {
        // IDs count up from 4816309 by position, so the third login gets 4816311.
        const QString id = QString::number(4816309 + i);
        AccountManagerHelper::setUserInfo(logins.at(i), id);
        AccountManagerHelper::setTokenSecret(QStringLiteral("secret"));
        AccountManagerHelper::addAccount(logins.at(i), SystemConfig::getProtectionCode(), QStringLiteral("token"));
    }
    // marked must be a valid index into logins; accountsThree passes 1, which signs in the second
    // login with ID 4816310.
    if (marked >= 0)
        AccountManagerHelper::login(logins.at(marked), SystemConfig::getProtectionCode(), true,
                                    QString::number(4816309 + marked));
    // The database is closed again and the session logged out before any screen is built.
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
}

// Shown and active, so that the focused widget draws as focused.
void activate(QWidget *screen)
{
    screen->show();
    screen->activateWindow();
    // Lets show and activation take effect before the caller goes on.
    QApplication::processEvents();
}

AccountManager *accountScreen(QWidget *screen, const QStringList &logins, int marked = -1)
{
    useStore(logins, marked);
    auto *page = new AccountManager(screen);
    page->resize(screen->size());
    activate(screen);
    return page;
}

void accountsEmpty(QWidget *screen)
{
    accountScreen(screen, {});
}

// The shots below use indexes 1, 2 and 0 of this list as the marked login.
const QStringList ThreeAccounts = {"demo", "lena_k", "family.tv@example.com"};

void accountsThree(QWidget *screen)
{
    accountScreen(screen, ThreeAccounts, 1);
}

void deleteConfirmation(QWidget *screen)
{
    accountScreen(screen, ThreeAccounts, 2);
    // Focus is looked up again for each press, since the first press can move it.
    Shots::press(QApplication::focusWidget(), Qt::Key_Right);
    Shots::press(QApplication::focusWidget(), RemoteKey::Ok);
}

// The sign-in page as the authorisation screen shows it, the user name
// already typed and the focus ring on the password.
OAuthView *signInPage(QWidget *screen)
{
    AccountScreen::paintBackground(screen, screen->size());
    auto *view = new OAuthView;
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Waits at most five seconds for the page to load; the shot is taken either way.
    QEventLoop loop;
    // loaded covers a load that finishes inside setContent: a quit() called before exec() does not
    // end a later exec(), which would then wait the full five seconds.
    bool loaded = false;
    QObject::connect(view, &OAuthView::loadFinished, &loop, [&] {
        loaded = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // The page is given the authorise address as its base URL, with the token shot in the query.
    view->setContent(WebPages::signIn("shot", "demo", QString()), "text/html",
                     QUrl(OAuthView::AuthorizeUrl() + "?oauth_token=shot"));
    if (!loaded)
        loop.exec();
    activate(screen);
    view->setFocus();
    view->page()->mainFrame()->findFirstElement("#username_or_email").setAttribute("value", "demo");
    Shots::press(view, Qt::Key_Down);
    return view;
}

void signInFocusRing(QWidget *screen)
{
    signInPage(screen);
}

void signInKeyboard(QWidget *screen)
{
    OAuthView *view = signInPage(screen);
    auto *input = new QPopUpForm(POPUP_FORM_INPUT, view);
    input->initForm();
    input->setInputMode(1);
    input->show();
    QApplication::processEvents();
    // The key code is always Key_A; only the text carries the character.
    for (const QChar c : QStringLiteral("murm"))
        Shots::press(QApplication::focusWidget(), Qt::Key_A, QString(c));
    Shots::press(QApplication::focusWidget(), Qt::Key_Right);
    Shots::press(QApplication::focusWidget(), Qt::Key_Down);
}

void signInWait(QWidget *screen)
{
    useStore({});
    // Uses an empty store; the page is left exactly as constructed, with no key presses.
    auto *page = new OAuthWidget(screen);
    page->resize(screen->size());
}

void signInError(QWidget *screen)
{
    AccountManager *page = accountScreen(screen, ThreeAccounts, 0);
    auto *dialog = new ErrorDialog(page);
    dialog->setText(QObject::tr(I18n::getString(I18N_PROMPT, 1)));
    dialog->show();
    dialog->setFocus();
}

void loginProgress(QWidget *screen)
{
    // Needs no account store, so useStore is not called and the previous shot's config stays in
    // use.
    auto *page = new LoginProgress(screen);
    page->resize(screen->size());
}

} // namespace

namespace Shots {

QList<Shot> accountShots()
{
    // This order is the order the shots are written in and placed on the contact sheet.
    return {
        {"account-empty", accountsEmpty},
        {"account-three", accountsThree},
        {"account-delete-confirm", deleteConfirmation},
        {"signin-wait", signInWait},
        {"signin-focus-ring", signInFocusRing},
        {"signin-keyboard", signInKeyboard},
        {"signin-error", signInError},
        {"login-progress", loginProgress},
    };
}

} // namespace Shots
