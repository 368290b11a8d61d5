/*
 * Runs the whole first sign-in through MainWidget against the local service that ServiceFixture
 * starts. Remote keys walk the account screen, the service's sign-in page in OAuthView and the
 * on-screen keyboard. The helpers build on each other: openSignInPage opens the window, presses
 * New and waits for the page, fillField moves the page's focus ring and types on the keyboard, and
 * signIn fills the form and presses Allow. setFault, setAnswer and setRedirect change the
 * service's answers by path prefix. Tests read back the service's request log, the stored rows and
 * the captured message log.
 */
#include "accountfile.h"
#include "accountstate.h"
#include "support/servicefaults.h"
#include "account/accountmanager.h"
#include "account/accountmanagerhelper.h"
#include "account/errordialog.h"
#include "account/oauthutil.h"
#include "account/oauthview.h"
#include "account/oauthwidget.h"
#include "app/mainwidget.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "net/connection.h"
#include "net/signedinaccount.h"
#include "platform/remotekey.h"
#include "screens/mainuiwidget.h"
#include "support/remotekey.h"
#include "support/servicefixture.h"
#include "support/smalldisk.h"
#include "ui/qkeyboard.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWebFrame>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Filled by captureMessage while it is installed; each test that reads it clears it first.
QStringList capturedLog;

// Type and context are ignored; only the message text is kept.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

// The sign-in page's focus ring, in the order the arrows walk it.
enum RingElement { UserName = 0, Password = 1, RememberBox = 2, AllowButton = 3, CancelButton = 4, RingSize = 5 };

// Upper limit for waits on the network, page loads and screen changes.
const int PageTimeoutMs = 20000;
// The loading timeout used when a test needs the silence time-out to end an attempt quickly.
const int ShortLoadingTimeoutMs = 2000;
// Time enough for a token exchange with the local service, had one started.
const int LateAnswerMs = 2000;

// Answers of a service that plays along, for a flow whose every answer a test writes.
const QByteArray ForgedRequestAnswer = "oauth_token=rt7Kq2&oauth_token_secret=rs7Kq2&oauth_callback_confirmed=true";
// The access answer and the callback rows in untrustworthySignInAnswersAreRefused_data use the
// request token given in ForgedRequestAnswer.
const QByteArray ForgedAccessAnswer = "oauth_token=at7Kq2&oauth_token_secret=as7Kq2&user_id=4816309&screen_name=demo";

QString promptText(int index)
{
    // Error boxes are checked as promptText(0) for the title and another index for the message,
    // joined by "|" as shownError does.
    return QObject::tr(I18n::getString(I18N_PROMPT, index));
}

} // namespace

// A first sign-in driven with the remote's keys alone, from the account
// screen through the service's sign-in page to the signed-in page, against
// the local service and a real account file.
class tst_OAuthFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signInKeepsAccountOnlyWhenRemembered_data();
    void signInKeepsAccountOnlyWhenRemembered();
    void reauthorisingStoredUserReplacesToken();
    void signInGoesOnWhenStoreCannotKeepIt_data();
    void signInGoesOnWhenStoreCannotKeepIt();
    void wrongPasswordShowsPageAgainWithoutSecondLoadSignal();
    void ringWrapsAtBothEnds();
    void passwordFieldOpensMaskedInput();
    void fieldOpensInputInItsMode_data();
    void fieldOpensInputInItsMode();
    void leavingThePageReturnsToAccountScreen_data();
    void leavingThePageReturnsToAccountScreen();
    void signInStepFaultToldAndRetried_data();
    void signInStepFaultToldAndRetried();
    void requestTokenFailureEndsAttemptAtOnce_data();
    void requestTokenFailureEndsAttemptAtOnce();
    void refusedAccessTokenShowsErrorBox();
    void pageLoadIsNotTakenForTokenAnswer();
    void otherReplyIsNotTakenForTokenAnswer();
    void untrustedCertificateIsNeverIgnored();
    void logHoldsNoTokenSecretOrVerifier();
    void nothingFollowsACancel_data();
    void nothingFollowsACancel();
    void untrustworthySignInAnswersAreRefused_data();
    void untrustworthySignInAnswersAreRefused();
    void deniedCallbackLogsNoRequestToken();

private:
    void openAccountScreen();
    void pressNew();
    void openSignInPage();
    void press(Qt::Key key, int times = 1);
    void moveRingTo(int element);
    void typeOnKeyboard(const QString &text);
    void fillField(int element, const QString &text);
    void signIn(const QString &password, bool remember);
    QWidget *currentPage() const;
    OAuthView *view() const;
    QWebElement pageElement(const QString &selector) const;
    QString shownError() const;
    QList<QStringList> storedRows() const;
    void storeAccount(const QString &login, const QString &token);
    void setFault(const QString &path, ServiceFault::Kind kind, int delayMs = 0);
    void setAnswer(const QString &path, const QByteArray &body);
    void setRedirect(const QString &path, const QString &location);
    bool serviceSaw(const QString &path) const;

    std::unique_ptr<ServiceFixture> mFixture;
    std::unique_ptr<MainWidget> mWindow;
};

void tst_OAuthFlow::initTestCase()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
}

void tst_OAuthFlow::init()
{
    mFixture = std::make_unique<ServiceFixture>();
    QVERIFY(mFixture->isRunning());
}

void tst_OAuthFlow::cleanup()
{
    // Removed first, since a test that fails before its own qInstallMessageHandler(nullptr) leaves
    // captureMessage installed.
    qInstallMessageHandler(nullptr);
    mWindow.reset();
    // Requests the main screen left on their way still hold their connections.
    QTRY_COMPARE_WITH_TIMEOUT(Connection::openConnections(), 0, PageTimeoutMs);
    // Several tests shorten or lengthen the loading timeout, so it is set back to 50000 ms for the
    // next test.
    OAuthUtil::setLoadingTimeout(50000);
    resetAccountState();
    mFixture.reset();
}

void tst_OAuthFlow::openAccountScreen()
{
    mWindow = std::make_unique<MainWidget>();
    mWindow->resize(1280, 720);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
    // The stacked widget's current page must be the account screen before any key is pressed.
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
}

void tst_OAuthFlow::pressNew()
{
    // Down from the accounts ends on "New".
    for (int i = 0; i < 4 && !qobject_cast<QToolButton *>(QApplication::focusWidget()); ++i)
        press(Qt::Key_Down);
    auto *focused = qobject_cast<QToolButton *>(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->text(), QStringLiteral("New"));
    press(RemoteKey::Ok);
    // OK on New makes the OAuthWidget the current page at once, before the page has loaded.
    QVERIFY(qobject_cast<OAuthWidget *>(currentPage()));
}

void tst_OAuthFlow::openSignInPage()
{
    openAccountScreen();
    pressNew();
    // The view appears only after the service's page has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(view() && view()->isVisible(), PageTimeoutMs);
    QTRY_VERIFY(view()->hasFocus());
}

QWidget *tst_OAuthFlow::currentPage() const
{
    // The first QStackedWidget in the window holds the account screen, the sign-in widget and the
    // main screen.
    return mWindow->findChild<QStackedWidget *>()->currentWidget();
}

OAuthView *tst_OAuthFlow::view() const
{
    return mWindow->findChild<OAuthView *>();
}

QWebElement tst_OAuthFlow::pageElement(const QString &selector) const
{
    // A null element when there is no view, so callers can poll before the view exists.
    return view() ? view()->page()->mainFrame()->findFirstElement(selector) : QWebElement();
}

void tst_OAuthFlow::press(Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        remoteKey(QApplication::focusWidget(), key);
}

// Down walks the ring one element at a time, round from the last to the first.
void tst_OAuthFlow::moveRingTo(int element)
{
    const QStringList ids = {"username_or_email", "password", "remember", "allow", "cancel"};
    // RingSize Downs make a full turn of the ring, so if the target is never focused the QCOMPARE
    // below fails.
    for (int i = 0; i < RingSize && pageElement("*:focus").attribute("id") != ids.at(element); ++i)
        press(Qt::Key_Down);
    QCOMPARE(pageElement("*:focus").attribute("id"), ids.at(element));
}

// Walks the on-screen keyboard to each letter and presses OK, then Enter.
void tst_OAuthFlow::typeOnKeyboard(const QString &text)
{
    QKeyBoard *keyboard = mWindow->findChild<QKeyBoard *>();
    QVERIFY(keyboard);
    QTRY_VERIFY(keyboard->isVisible());
    auto walkTo = [&](int target, int row) {
        // Four Ups reach the top row from any row, then row Downs select the wanted row.
        press(Qt::Key_Up, 4);
        press(Qt::Key_Down, row);
        // Rights move along the row until the keyboard's index is the target, at most 14 steps.
        for (int i = 0; i < 14 && keyboard->index() != target; ++i)
            press(Qt::Key_Right);
        QCOMPARE(keyboard->index(), target);
        press(RemoteKey::Ok);
    };
    for (const QChar c : text) {
        const int letter = QKeyBoard::KeyLetters.indexOf(QString(c));
        QVERIFY2(letter >= 0, "only lower-case letters are typed here");
        // Letters 0 to 9 sit in row 0, 10 to 18 in row 1 and the rest in row 2. For example letter
        // index 12 is in row 1, so its key is 13 + 12 - 10 = 15.
        const int row = letter < 10 ? 0 : letter < 19 ? 1 : 2;
        const int firstKeys[] = {0, 13, 25};
        const int firstLetters[] = {0, 10, 19};
        walkTo(firstKeys[row] + letter - firstLetters[row], row);
    }
    // Row 4 holds Enter, which closes the keyboard and hands the text to the field.
    walkTo(QKeyBoard::KeyEnter, 4);
    QTRY_VERIFY(!keyboard->isVisible());
}

void tst_OAuthFlow::fillField(int element, const QString &text)
{
    moveRingTo(element);
    // OK on a field opens the keyboard, and fillField then waits until the view has focus again.
    press(RemoteKey::Ok);
    typeOnKeyboard(text);
    QTRY_VERIFY(view()->hasFocus());
}

void tst_OAuthFlow::signIn(const QString &password, bool remember)
{
    // The user name is always "demo"; only the password and the remember tick vary.
    fillField(UserName, "demo");
    QCOMPARE(pageElement("#username_or_email").attribute("value"), QStringLiteral("demo"));
    fillField(Password, password);
    if (remember) {
        moveRingTo(RememberBox);
        press(RemoteKey::Ok);
    }
    moveRingTo(AllowButton);
    press(RemoteKey::Ok);
}

QString tst_OAuthFlow::shownError() const
{
    auto *dialog = mWindow->findChild<ErrorDialog *>();
    if (!dialog || !dialog->isVisible())
        return QString();
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    // The title and message labels joined by "|"; empty when no error box is visible.
    return labels.size() < 2 ? QString() : labels.at(0)->text() + "|" + labels.at(1)->text();
}

QList<QStringList> tst_OAuthFlow::storedRows() const
{
    // The column order fixes the indexes used elsewhere: 3 is nsid and 4 is the token.
    return accountFileRows(SystemConfig::getDBPath(),
                           {"SELECT usermail, password, name, nsid, token, secret, login FROM murmelo1"});
}

void tst_OAuthFlow::storeAccount(const QString &login, const QString &token)
{
    // The demo user's name and id are stored so the row belongs to the user the service signs in,
    // and the old token and secret make a replacement visible.
    const DemoAccount demo = mFixture->service().demoAccount();
    AccountManagerHelper::initDataBase();
    AccountManagerHelper::setUserInfo(demo.screenName, demo.userId);
    AccountManagerHelper::setTokenSecret("old-secret");
    QVERIFY(AccountManagerHelper::addAccount(login, "5073", token));
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::setUserInfo(QString(), QString());
}

void tst_OAuthFlow::setFault(const QString &path, ServiceFault::Kind kind, int delayMs)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = kind;
    fault.delayMs = delayMs;
    mFixture->service().setFault(fault);
}

void tst_OAuthFlow::setAnswer(const QString &path, const QByteArray &body)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = ServiceFault::Kind::Status;
    fault.status = 200;
    fault.body = body;
    // One 200 answer with the given body, used once.
    fault.times = 1;
    mFixture->service().setFault(fault);
}

void tst_OAuthFlow::setRedirect(const QString &path, const QString &location)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = ServiceFault::Kind::Redirect;
    fault.location = location.toUtf8();
    // One redirect to the given location, used once.
    fault.times = 1;
    mFixture->service().setFault(fault);
}

bool tst_OAuthFlow::serviceSaw(const QString &path) const
{
    const QList<RequestLogEntry> entries = mFixture->service().requestLog();
    // The path must match exactly; the request's status is not looked at.
    return std::any_of(entries.cbegin(), entries.cend(), [&](const RequestLogEntry &e) { return e.path == path; });
}

void tst_OAuthFlow::signInKeepsAccountOnlyWhenRemembered_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("stored");
    QTest::addRow("box ticked: stored and marked") << 1 << true;
    QTest::addRow("box left alone: this sign-in only") << 0 << false;
    QTest::addRow("box ticked twice: this sign-in only") << 2 << false;
}

void tst_OAuthFlow::signInKeepsAccountOnlyWhenRemembered()
{
    QFETCH(int, ticks);
    QFETCH(bool, stored);
    const DemoAccount demo = mFixture->service().demoAccount();

    openSignInPage();
    fillField(UserName, "demo");
    fillField(Password, "murmelo");
    moveRingTo(RememberBox);
    press(RemoteKey::Ok, ticks);
    // The box toggles with each OK, so an odd number of presses leaves it ticked.
    QCOMPARE(pageElement("#remember").evaluateJavaScript("this.checked").toBool(), ticks % 2 == 1);
    moveRingTo(AllowButton);
    press(RemoteKey::Ok);

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    QCOMPARE(AccountManagerHelper::getAccessToken(), demo.accessToken);
    QCOMPARE(AccountManagerHelper::getTokenSecret(), demo.tokenSecret);
    QCOMPARE(AccountManagerHelper::getUserId(), demo.userId);
    QCOMPARE(AccountManagerHelper::getUserName(), demo.screenName);
    const QList<QStringList> rows = storedRows();
    if (!stored) {
        // When the box ends unticked the user is signed in with the demo token, but nothing is
        // written to the file.
        QVERIFY(rows.isEmpty());
        return;
    }
    QCOMPARE(rows.size(), 1);
    // The row keeps the typed login "demo" and the text "5073" as password, not the typed
    // "murmelo", and is marked.
    QCOMPARE(rows.at(0), (QStringList{"demo", "5073", demo.screenName, demo.userId, demo.accessToken,
                                      demo.tokenSecret, "true"}));
    // The account screen is gone once signed in.
    QTRY_VERIFY(!mWindow->findChild<AccountManager *>());
}

void tst_OAuthFlow::reauthorisingStoredUserReplacesToken()
{
    const DemoAccount demo = mFixture->service().demoAccount();
    // The stored row uses another login but the demo user's id, so the sign-in meets an existing
    // row for the same user.
    storeAccount("Demo-TV", "old-token");

    openSignInPage();
    signIn("murmelo", false);

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    const QList<QStringList> rows = storedRows();
    // Even without the tick, the single row is rewritten with the new login, name, token and
    // secret and is marked, instead of a second row being added.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0), (QStringList{"demo", "5073", demo.screenName, demo.userId, demo.accessToken,
                                      demo.tokenSecret, "true"}));
}

void tst_OAuthFlow::signInGoesOnWhenStoreCannotKeepIt_data()
{
    const QString notKept = "Error|You are signed in for this session only: the account could not be kept on this TV.";
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QList<QStringList>>("rows");
    // Columns: the store state, whether the box is ticked, the error box expected after Allow, and
    // the rows left as login and token, with the demo token shown as "new".
    QTest::addRow("store cannot be opened, box ticked") << "unopenable" << true << notKept << QList<QStringList>();
    QTest::addRow("insert refused, box ticked") << "insert refused" << true << notKept << QList<QStringList>();
    QTest::addRow("disk full, box ticked") << "disk full" << true << notKept << QList<QStringList>();
    QTest::addRow("token update refused, box left alone")
        << "update refused" << false << notKept << QList<QStringList>{{"Demo-TV", "old-token"}};
    // No message is expected when another client has already stored the same user; the result is
    // one "demo" row holding the new token.
    QTest::addRow("kept by another client meanwhile, box ticked")
        << "kept meanwhile" << true << QString() << QList<QStringList>{{"demo", "new"}};
}

// The viewer who authorised is signed in whatever the store does; when it
// keeps nothing, they are told so before the main screen.
void tst_OAuthFlow::signInGoesOnWhenStoreCannotKeepIt()
{
    QFETCH(QString, state);
    QFETCH(bool, remember);
    QFETCH(QString, told);
    QFETCH(QList<QStringList>, rows);
    if (state == "disk full") {
        SMALL_DISK_ROW_IN_CHILD();
        // The account file goes into the small disk's folder, which fill() later uses up.
        mFixture->config().set("DBPath/DBPath", SmallDisk::folder() + "/socialAccountInfo.db");
    }
    const DemoAccount demo = mFixture->service().demoAccount();
    const QString path = SystemConfig::getDBPath();
    if (state == "unopenable") {
        // A regular file stands where the store's folder should be, so the file cannot be opened.
        QFile blocker(mFixture->config().dir() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        mFixture->config().set("DBPath/DBPath", blocker.fileName() + "/socialAccountInfo.db");
    } else if (state == "update refused") {
        storeAccount("Demo-TV", "old-token");
        accountFileRows(path, {"CREATE TRIGGER refuse BEFORE UPDATE ON murmelo1 "
                               "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"});
    } else if (state == "insert refused" || state == "disk full") {
        // The store is created with its schema first, so the later full disk or insert trigger
        // hits only the account's insert.
        AccountManagerHelper::initDataBase();
        QVERIFY(AccountManagerHelper::isStoreAvailable());
        AccountManagerHelper::releaseDataBase();
        if (state == "disk full")
            QVERIFY(SmallDisk::fill());
        else
            accountFileRows(path, {"CREATE TRIGGER refuse BEFORE INSERT ON murmelo1 "
                                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"});
    }
    openAccountScreen();
    // The account screen may show a message at start about the store; OK dismisses it before New
    // is reached.
    if (!shownError().isEmpty())
        press(RemoteKey::Ok);
    QTRY_VERIFY(shownError().isEmpty());
    // Another client keeps the same user after the list was read.
    if (state == "kept meanwhile")
        storeAccount("demo", "other-client-token");
    pressNew();
    QTRY_VERIFY_WITH_TIMEOUT(view() && view()->isVisible(), PageTimeoutMs);
    QTRY_VERIFY(view()->hasFocus());
    signIn("murmelo", remember);

    if (!told.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(shownError(), told, PageTimeoutMs);
        press(RemoteKey::Ok);
    }
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    QVERIFY(shownError().isEmpty());
    QCOMPARE(AccountManagerHelper::getAccessToken(), demo.accessToken);
    QCOMPARE(AccountManagerHelper::getTokenSecret(), demo.tokenSecret);
    QList<QStringList> kept;
    // No rows are read when the path is not a regular file, as in the unopenable state.
    if (QFileInfo(path).isFile()) {
        for (const QStringList &row : storedRows())
            kept.append({row.at(0), row.at(4) == demo.accessToken ? "new" : row.at(4)});
    }
    QCOMPARE(kept, rows);
}

void tst_OAuthFlow::wrongPasswordShowsPageAgainWithoutSecondLoadSignal()
{
    openSignInPage();
    // The spy is connected after the first page has loaded, so it counts only loads that follow
    // the wrong password.
    QSignalSpy loaded(view(), &OAuthView::pageLoadFinished);
    signIn("wrong", true);

    // The service's page with an error element comes back after the wrong password.
    QTRY_VERIFY_WITH_TIMEOUT(!pageElement("#error").isNull(), PageTimeoutMs);
    QTRY_VERIFY(pageElement("#username_or_email").hasFocus());
    // Focus is back on the user name field, drawn with the inset shadow that marks the ring's
    // focus.
    QVERIFY(pageElement("#username_or_email").attribute("style").contains("box-shadow: inset"));
    QCOMPARE(loaded.count(), 0);
    QVERIFY(qobject_cast<OAuthWidget *>(currentPage()));
    // The box is drawn unticked again, and what is kept follows it.
    QVERIFY(!view()->offlineAccess());

    fillField(Password, "murmelo");
    moveRingTo(AllowButton);
    press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    // The box was ticked on the first try, but with the redrawn page unticked nothing is stored.
    QVERIFY(storedRows().isEmpty());
    QCOMPARE(loaded.count(), 0);
}

void tst_OAuthFlow::ringWrapsAtBothEnds()
{
    openSignInPage();
    QVERIFY(pageElement("#username_or_email").hasFocus());
    // Left and Up go backward from the first element to Cancel, and Right and Down go forward; the
    // old element's style is reset to "none".
    press(Qt::Key_Left);
    QVERIFY(pageElement("#cancel").hasFocus());
    QVERIFY(pageElement("#cancel").attribute("style").contains("box-shadow: inset"));
    QCOMPARE(pageElement("#username_or_email").attribute("style"), QStringLiteral("none"));
    press(Qt::Key_Right);
    QVERIFY(pageElement("#username_or_email").hasFocus());
    press(Qt::Key_Up);
    QVERIFY(pageElement("#cancel").hasFocus());
    press(Qt::Key_Down);
    QVERIFY(pageElement("#username_or_email").hasFocus());
    // Each element is visited once on the way round.
    press(Qt::Key_Down);
    QVERIFY(pageElement("#password").hasFocus());
    press(Qt::Key_Down);
    QVERIFY(pageElement("#remember").hasFocus());
    // The #not-logged-in element is hidden and the user name field is read-only on the page.
    QCOMPARE(pageElement("#not-logged-in").attribute("style"), QStringLiteral("display:none"));
    QVERIFY(pageElement("#username_or_email").evaluateJavaScript("this.readOnly").toBool());
}

void tst_OAuthFlow::passwordFieldOpensMaskedInput()
{
    openSignInPage();
    moveRingTo(Password);
    press(RemoteKey::Ok);
    QKeyBoard *keyboard = mWindow->findChild<QKeyBoard *>();
    QTRY_VERIFY(keyboard && keyboard->isVisible());
    typeOnKeyboard("abc");
    QCOMPARE(pageElement("#password").attribute("value"), QStringLiteral("abc"));
    moveRingTo(Password);
    press(RemoteKey::Ok);
    QTRY_VERIFY(keyboard->isVisible());
    // OK on a key types it into the input, which shows it masked as "*".
    press(RemoteKey::Ok);
    const auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QCOMPARE(edit->toPlainText(), QStringLiteral("*"));
    // Back closes the input and leaves the field as it was.
    press(RemoteKey::Return);
    QTRY_VERIFY(view()->hasFocus());
    QCOMPARE(pageElement("#password").attribute("value"), QStringLiteral("abc"));
    QVERIFY(qobject_cast<OAuthWidget *>(currentPage()));
}

void tst_OAuthFlow::fieldOpensInputInItsMode_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::addRow("user name field types in the clear") << int(UserName) << "username_or_email" << "q";
    QTest::addRow("password field is masked") << int(Password) << "password" << "*";
}

// OK on a field opens the input in the field's own mode; what is typed
// reaches the field in the clear either way.
void tst_OAuthFlow::fieldOpensInputInItsMode()
{
    QFETCH(int, element);
    QFETCH(QString, id);
    QFETCH(QString, shown);
    openSignInPage();
    moveRingTo(element);
    press(RemoteKey::Ok);
    QKeyBoard *keyboard = mWindow->findChild<QKeyBoard *>();
    QTRY_VERIFY(keyboard && keyboard->isVisible());
    // OK on the first on-screen key types "q".
    press(RemoteKey::Ok);
    const auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QCOMPARE(edit->toPlainText(), shown);
    // Finish closes the input and writes the typed letter to the field in the clear.
    press(RemoteKey::Finish);
    QTRY_VERIFY(view()->hasFocus());
    QCOMPARE(pageElement("#" + id).attribute("value"), QStringLiteral("q"));
}

void tst_OAuthFlow::leavingThePageReturnsToAccountScreen_data()
{
    QTest::addColumn<bool>("cancelButton");
    QTest::addRow("Cancel on the page") << true;
    QTest::addRow("Back key") << false;
}

void tst_OAuthFlow::leavingThePageReturnsToAccountScreen()
{
    QFETCH(bool, cancelButton);
    openSignInPage();
    auto *widget = qobject_cast<OAuthWidget *>(currentPage());
    QSignalSpy canceled(widget, &OAuthWidget::authorizeCanceled);
    QSignalSpy finished(widget, &OAuthWidget::oauthFinished);
    if (cancelButton) {
        moveRingTo(CancelButton);
        press(RemoteKey::Ok);
    } else {
        press(RemoteKey::Return);
    }
    // The cancel signal is emitted at once, and the account screen is current again with focus on
    // New.
    QCOMPARE(canceled.count(), 1);
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
    QTRY_COMPARE(QApplication::focusWidget()->property("text").toString(), QStringLiteral("New"));
    // The wait gives a late oauthFinished time to arrive before the count is checked.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
    QVERIFY(shownError().isEmpty());
    QVERIFY(storedRows().isEmpty());
}

void tst_OAuthFlow::requestTokenFailureEndsAttemptAtOnce_data()
{
    QTest::addColumn<QString>("apiHost");
    QTest::addColumn<int>("status");
    // An empty host is the local service's own.
    QTest::addRow("connection refused") << "127.0.0.1:1" << 0;
    // 70000 is above the highest TCP port, 65535.
    QTest::addRow("invalid port") << "127.0.0.1:70000" << 0;
    QTest::addRow("host not found") << "no-such-host.invalid" << 0;
    // The local service answers the request-token step with 401 and a body naming the problem.
    QTest::addRow("401 on the request token") << QString() << 401;
}

// A failure the network reports at once is told at once: the loading timer,
// here far longer than the test waits, is only for silence.
void tst_OAuthFlow::requestTokenFailureEndsAttemptAtOnce()
{
    QFETCH(QString, apiHost);
    QFETCH(int, status);
    if (!apiHost.isEmpty())
        mFixture->config().set("Service/ApiHost", apiHost);
    if (status != 0) {
        ServiceFault fault;
        fault.pathPrefix = "/oauth/request_token";
        fault.kind = ServiceFault::Kind::Status;
        fault.status = status;
        fault.body = "oauth_problem=signature_invalid";
        mFixture->service().setFault(fault);
    }
    // A ten-minute timeout: seeing the error box within PageTimeoutMs shows the failure was told
    // without the timer.
    OAuthUtil::setLoadingTimeout(600000);
    openAccountScreen();
    capturedLog.clear();
    // Installed after the screen opens, so only the flow's own messages are captured.
    qInstallMessageHandler(captureMessage);
    pressNew();
    QTRY_COMPARE_WITH_TIMEOUT(shownError(), promptText(0) + "|" + promptText(1), PageTimeoutMs);
    qInstallMessageHandler(nullptr);
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
    // On failure the captured log is printed.
    QVERIFY2(!capturedLog.filter("the request-token step failed").isEmpty(), qPrintable(capturedLog.join('\n')));
}

void tst_OAuthFlow::signInStepFaultToldAndRetried_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    struct Step
    {
        const char *name;
        const char *path;
    };
    const Step steps[] = {{"request-token", "/oauth/request_token"},
                          {"authorize-page", "/oauth/authorize"},
                          {"access-token", "/oauth/access_token"}};
    // Three steps times every entry of ServiceFaults; the kind is stored as int for the data
    // column.
    for (const Step &step : steps) {
        for (const NamedFault &fault : ServiceFaults) {
            QTest::addRow("%s/%s", step.name, fault.name)
                << QString(step.path) << int(fault.kind) << fault.status;
        }
    }
}

// Each sign-in step under each fault of the service: the error box names
// the failure, the stored account is left as it was, the account screen has
// the keys, and "New" then signs in once the fault is gone.
void tst_OAuthFlow::signInStepFaultToldAndRetried()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(int, status);
    // For the access-token step the fault is set only once the page is shown, since the earlier
    // steps must succeed first.
    const bool onThePage = path == QLatin1String("/oauth/access_token");
    storeAccount("Demo-TV", "old-token");
    const QList<QStringList> before = storedRows();
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = ServiceFault::Kind(kind);
    fault.status = status;
    // Delays run 500 ms past both the loading timeout and FirstResponseMs, so a delayed answer
    // arrives only after the attempt has timed out.
    fault.delayMs = ShortLoadingTimeoutMs + 500;
    mFixture->config().set("Network/FirstResponseMs", ShortLoadingTimeoutMs);
    OAuthUtil::setLoadingTimeout(ShortLoadingTimeoutMs);

    QElapsedTimer clock;
    if (onThePage) {
        openSignInPage();
        mFixture->service().setFault(fault);
        clock.start();
        signIn("murmelo", true);
    } else {
        mFixture->service().setFault(fault);
        openAccountScreen();
        clock.start();
        pressNew();
    }
    // A step the service refused or never answered usefully ends in the
    // loading time-out ("not responding"); an answer read and refused, in a
    // failed authorisation.
    const QStringList told{promptText(0) + "|" + promptText(1), promptText(0) + "|" + promptText(7)};
    QTRY_VERIFY_WITH_TIMEOUT(told.contains(shownError()), PageTimeoutMs);
    // Far below the default 50000 ms timeout, so the attempt ended through the shortened timeout
    // or an earlier failure.
    QVERIFY(clock.elapsed() < 50000);
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
    QCOMPARE(storedRows(), before);
    QVERIFY(AccountManagerHelper::getAccessToken().isEmpty());
    // OK closes the box and the account screen has the keys again.
    press(RemoteKey::Ok);
    QTRY_VERIFY(shownError().isEmpty());
    QVERIFY(QApplication::focusWidget());
    QVERIFY(mWindow->findChild<AccountManager *>()->isAncestorOf(QApplication::focusWidget()));

    // Faults and log are cleared, so the check at the end sees a fresh 200 answer on the step that
    // failed.
    mFixture->service().clearFaults();
    mFixture->service().clearLog();
    pressNew();
    QTRY_VERIFY_WITH_TIMEOUT(view() && view()->isVisible() && !pageElement("#username_or_email").isNull(),
                             PageTimeoutMs);
    QTRY_VERIFY(view()->hasFocus());
    signIn("murmelo", true);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    QCOMPARE(AccountManagerHelper::getAccessToken(), mFixture->service().demoAccount().accessToken);
    // The stored row now holds the new token of the same user.
    QCOMPARE(storedRows().size(), 1);
    QCOMPARE(storedRows().at(0).value(4), mFixture->service().demoAccount().accessToken);
    const QList<RequestLogEntry> entries = mFixture->service().requestLog();
    QVERIFY(std::any_of(entries.cbegin(), entries.cend(),
                        [&](const RequestLogEntry &e) { return e.path == path && e.status == 200; }));
}

void tst_OAuthFlow::refusedAccessTokenShowsErrorBox()
{
    ServiceFault fault;
    fault.pathPrefix = "/oauth/access_token";
    fault.kind = ServiceFault::Kind::Status;
    fault.status = 401;
    // The 401 body is JSON, not form-encoded.
    fault.body = R"({"errors":[{"code":89,"message":"Invalid or expired token."}]})";
    mFixture->service().setFault(fault);

    openSignInPage();
    signIn("murmelo", true);
    const QString expected = promptText(0) + "|" + promptText(1);
    QTRY_COMPARE_WITH_TIMEOUT(shownError(), expected, PageTimeoutMs);
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
    // The box was ticked, yet the refused token leaves nothing stored and nothing signed in.
    QVERIFY(storedRows().isEmpty());
    QVERIFY(AccountManagerHelper::getAccessToken().isEmpty());
}

void tst_OAuthFlow::pageLoadIsNotTakenForTokenAnswer()
{
    // The callback page arrives, on the same network access manager, well
    // before the access token does.
    setFault("/oauth/access_token", ServiceFault::Kind::Delay, 1500);

    openSignInPage();
    signIn("murmelo", true);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    QCOMPARE(AccountManagerHelper::getAccessToken(), mFixture->service().demoAccount().accessToken);
    // One stored row shows the token answer was read from the right reply.
    QCOMPARE(storedRows().size(), 1);
}

void tst_OAuthFlow::otherReplyIsNotTakenForTokenAnswer()
{
    // The request-token answer is held back one second, so the page's other reply finishes first.
    setFault("/oauth/request_token", ServiceFault::Kind::Delay, 1000);
    OAuthView view;
    // The view and util are built alone, without the main window or the account screen.
    OAuthUtil util(&view);
    QSignalSpy confirmed(&util, &OAuthUtil::requestFinished);
    util.getRequestToken();
    // A reply of the page's, finished with its body unread, comes first.
    QNetworkReply *other = view.page()->networkAccessManager()->get(QNetworkRequest(QUrl(mFixture->service().webOrigin() + "/")));
    QTRY_VERIFY(other->isFinished());
    QTRY_COMPARE_WITH_TIMEOUT(confirmed.count(), 1, PageTimeoutMs);
    // A token secret was set, so the requestFinished signal came from the real request-token
    // answer.
    QVERIFY(!AccountManagerHelper::getTokenSecret().isEmpty());
    delete other;
}

void tst_OAuthFlow::untrustedCertificateIsNeverIgnored()
{
    // Without the test CA the service's certificate is not trusted.
    mFixture->config().set("Network/CaCertificates", QString());
    OAuthUtil::setLoadingTimeout(ShortLoadingTimeoutMs);
    mFixture->service().clearLog();
    openAccountScreen();
    // The store is empty, so OK goes to New.
    press(RemoteKey::Ok);
    // The refused handshake is a failure known at once, not a silence.
    const QString expected = promptText(0) + "|" + promptText(1);
    QTRY_COMPARE_WITH_TIMEOUT(shownError(), expected, PageTimeoutMs);
    // The service logged no request, so the handshake was refused before any request reached it.
    QVERIFY(mFixture->service().requestLog().isEmpty());
    QVERIFY(!view() || !view()->isVisible());
}

void tst_OAuthFlow::logHoldsNoTokenSecretOrVerifier()
{
    const DemoAccount demo = mFixture->service().demoAccount();
    capturedLog.clear();
    qInstallMessageHandler(captureMessage);
    openSignInPage();
    signIn("murmelo", true);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainUIWidget *>(currentPage()), PageTimeoutMs);
    qInstallMessageHandler(nullptr);

    const QString log = capturedLog.join('\n');
    // These log lines must be present, so the checks for absent secrets cannot pass on an empty
    // log.
    QVERIFY(log.contains("handleFinishedData response="));
    QVERIFY(log.contains("handleUrlChanged : "));
    QVERIFY2(!log.contains(demo.accessToken), "access token in the log");
    QVERIFY2(!log.contains(demo.tokenSecret), "token secret in the log");
    // Matches any of the three parameters whose value does not start with "***", so only masked
    // values pass.
    const QRegularExpression clearSecret("(oauth_token|oauth_token_secret|oauth_verifier)=(?!\\*\\*\\*)[^&\\s\"]");
    QVERIFY2(!clearSecret.match(log).hasMatch(), qPrintable(clearSecret.match(log).captured(0)));
}

void tst_OAuthFlow::nothingFollowsACancel_data()
{
    QTest::addColumn<bool>("cancelButton");
    QTest::addColumn<QString>("lateParameter");
    QTest::addRow("Cancel on the page, then the denial comes back") << true << "denied=";
    QTest::addRow("Back right after Allow, then the verifier comes back") << false << "oauth_verifier=";
}

void tst_OAuthFlow::nothingFollowsACancel()
{
    QFETCH(bool, cancelButton);
    QFETCH(QString, lateParameter);
    openSignInPage();
    if (cancelButton) {
        // As services do: Cancel leads to the callback address, naming the refused request token.
        const QString requestToken = pageElement("input[name=oauth_token]").attribute("value");
        QVERIFY(!requestToken.isEmpty());
        setRedirect("/oauth/authorize", mFixture->service().webOrigin() + "/?denied=" + requestToken);
    } else {
        fillField(UserName, "demo");
        fillField(Password, "murmelo");
        moveRingTo(RememberBox);
        press(RemoteKey::Ok);
        // The signed-in answer is slower than the viewer's Back.
        setFault("/oauth/authorize", ServiceFault::Kind::Delay, 1000);
    }
    auto *widget = qobject_cast<OAuthWidget *>(currentPage());
    auto *util = widget->findChild<OAuthUtil *>();
    QVERIFY(util);
    QSignalSpy canceled(widget, &OAuthWidget::authorizeCanceled);
    QSignalSpy finished(widget, &OAuthWidget::oauthFinished);
    QSignalSpy timedOut(widget, &OAuthWidget::authorizeConnectTimeout);
    QSignalSpy authorized(util, &OAuthUtil::authorized);
    // Every address the page goes to is recorded, so the callback can be found among them.
    QSignalSpy addresses(view(), &QWebView::urlChanged);

    if (cancelButton) {
        moveRingTo(CancelButton);
        press(RemoteKey::Ok);
    } else {
        moveRingTo(AllowButton);
        press(RemoteKey::Ok);
        // Return is pressed right after Allow, before the delayed answer arrives.
        press(RemoteKey::Return);
    }
    QCOMPARE(canceled.count(), 1);
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));

    // The page goes on to the callback address, which the ended flow must leave alone.
    auto reachedCallback = [&] {
        return std::any_of(addresses.cbegin(), addresses.cend(), [&](const QList<QVariant> &args) {
            return args.at(0).toUrl().toString().contains(lateParameter);
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(reachedCallback(), PageTimeoutMs);
    const bool followedUp =
        QTest::qWaitFor([&] { return serviceSaw("/oauth/access_token") || !shownError().isEmpty(); }, LateAnswerMs);
    QVERIFY(!followedUp);

    QVERIFY2(shownError().isEmpty(), qPrintable(shownError()));
    QVERIFY(!serviceSaw("/oauth/access_token"));
    QCOMPARE(authorized.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(timedOut.count(), 0);
    QCOMPARE(canceled.count(), 1);
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
    QVERIFY(storedRows().isEmpty());
    QVERIFY(AccountManagerHelper::getAccessToken().isEmpty());
}

void tst_OAuthFlow::untrustworthySignInAnswersAreRefused_data()
{
    QTest::addColumn<QByteArray>("requestAnswer");
    QTest::addColumn<QString>("callbackQuery");
    QTest::addColumn<QByteArray>("accessAnswer");
    QTest::addColumn<bool>("accepted");

    // The callback names the forged request token and gives a verifier in the query.
    const QString callback = "oauth_token=rt7Kq2&oauth_verifier=v7Kq2";
    QTest::addRow("well-formed answers sign in") << ForgedRequestAnswer << callback << ForgedAccessAnswer << true;
    QTest::addRow("access token missing")
        << ForgedRequestAnswer << callback
        << QByteArray("oauth_token_secret=as7Kq2&user_id=4816309&screen_name=demo") << false;
    QTest::addRow("access token empty")
        << ForgedRequestAnswer << callback
        << QByteArray("oauth_token=&oauth_token_secret=as7Kq2&user_id=4816309&screen_name=demo") << false;
    QTest::addRow("token secret missing")
        << ForgedRequestAnswer << callback << QByteArray("oauth_token=at7Kq2&user_id=4816309&screen_name=demo")
        << false;
    QTest::addRow("user id not a number")
        << ForgedRequestAnswer << callback
        << QByteArray("oauth_token=at7Kq2&oauth_token_secret=as7Kq2&user_id=abc&screen_name=demo") << false;
    // The user id holds percent-encoded "&" and "=", which must not be taken as separators.
    QTest::addRow("user id hiding separators")
        << ForgedRequestAnswer << callback
        << QByteArray("oauth_token=at7Kq2&oauth_token_secret=as7Kq2&user_id=12%26x%3D1&screen_name=demo") << false;
    QTest::addRow("callback for another request token")
        << ForgedRequestAnswer << "oauth_token=other&oauth_verifier=v7Kq2" << ForgedAccessAnswer << false;
    QTest::addRow("callback without request token")
        << ForgedRequestAnswer << "oauth_verifier=v7Kq2" << ForgedAccessAnswer << false;
    // The verifier is missing from the callback, and the one added to the request-token answer
    // must not be used instead.
    QTest::addRow("callback without verifier, one left in the token answer")
        << ForgedRequestAnswer + "&oauth_verifier=stale" << "oauth_token=rt7Kq2" << ForgedAccessAnswer << false;
    // The verifier comes after "#", so it is not part of the query.
    QTest::addRow("verifier only in a fragment")
        << ForgedRequestAnswer << "oauth_token=rt7Kq2#oauth_verifier=v7Kq2" << ForgedAccessAnswer << false;
}

void tst_OAuthFlow::untrustworthySignInAnswersAreRefused()
{
    QFETCH(QByteArray, requestAnswer);
    QFETCH(QString, callbackQuery);
    QFETCH(QByteArray, accessAnswer);
    QFETCH(bool, accepted);
    storeAccount("Demo-TV", "old-token");
    // A stored row for the demo user, which a refused sign-in must leave unchanged.
    const QList<QStringList> before = storedRows();
    setAnswer("/oauth/request_token", requestAnswer);
    setRedirect("/oauth/authorize", mFixture->service().webOrigin() + "/?" + callbackQuery);
    // Each of the three steps gets one forged answer; the callback address comes from the redirect
    // on the authorisation page.
    setAnswer("/oauth/access_token", accessAnswer);

    openAccountScreen();
    // The forged token signs in, then the service refuses it on the main
    // screen's first requests: the sign-in itself is what this row checks.
    QSignalSpy signedIn(qobject_cast<AccountManager *>(currentPage()), &AccountManager::loginFinished);
    pressNew();
    // Either an error box or a sign-in ends the wait; the row's accepted flag says which one is
    // expected.
    QTRY_VERIFY_WITH_TIMEOUT(!shownError().isEmpty() || signedIn.count() > 0, PageTimeoutMs);
    if (accepted) {
        QCOMPARE(signedIn.count(), 1);
        // The user id and token from the forged access answer are both signed in and stored.
        QCOMPARE(SignedInAccount::userId(), QStringLiteral("4816309"));
        QCOMPARE(storedRows().value(0).value(3), QStringLiteral("4816309"));
        QCOMPARE(storedRows().value(0).value(4), QStringLiteral("at7Kq2"));
        return;
    }
    QCOMPARE(shownError(), promptText(0) + "|" + promptText(1));
    QVERIFY(qobject_cast<AccountManager *>(currentPage()));
    QCOMPARE(storedRows(), before);
    QVERIFY(AccountManagerHelper::getAccessToken().isEmpty());
}

void tst_OAuthFlow::deniedCallbackLogsNoRequestToken()
{
    // The forged request-token answer gives the token and secret that the log must not contain.
    setAnswer("/oauth/request_token", ForgedRequestAnswer);
    setRedirect("/oauth/authorize", mFixture->service().webOrigin() + "/?denied=rt7Kq2");
    capturedLog.clear();
    qInstallMessageHandler(captureMessage);
    openAccountScreen();
    pressNew();
    // A denial with no cancel of ours ends as a failed authorisation.
    QTRY_COMPARE_WITH_TIMEOUT(shownError(), promptText(0) + "|" + promptText(1), PageTimeoutMs);
    qInstallMessageHandler(nullptr);

    const QString log = capturedLog.join('\n');
    QVERIFY(log.contains("handleUrlChanged : "));
    // Neither the request token nor its secret from the forged answer may appear, even on the
    // denied callback address.
    QVERIFY2(!log.contains("rt7Kq2"), "request token in the log");
    QVERIFY2(!log.contains("rs7Kq2"), "request token secret in the log");
}

QTEST_MAIN(tst_OAuthFlow)
#include "tst_oauthflow.moc"
