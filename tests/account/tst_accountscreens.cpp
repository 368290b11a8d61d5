/*
 * Drives the account screen (AccountManager) with simulated remote keys against a SQLite account
 * file in a per-test config folder. The tests cover focus, sign-in with a stored account, deletion
 * through a yes/no question, error boxes and the exit request. init points DBPath into a fresh
 * folder. store fills the file through AccountManagerHelper and then signs out. openScreen builds
 * the screen, which reads the store as it is at that moment, so each test must prepare the store
 * before calling openScreen. The helpers read the file back with SQL through accountFileRows, and
 * cleanup destroys the screen before resetting the shared account state and the config.
 */
#include "accountfile.h"
#include "accountstate.h"
#include "account/accountitem.h"
#include "account/accountlistwidget.h"
#include "account/accountmanager.h"
#include "account/accountmanagerhelper.h"
#include "account/errordialog.h"
#include "account/loginpage.h"
#include "account/loginprogress.h"
#include "account/oauthwidget.h"
#include "core/systemconfig.h"
#include "platform/ipcthread.h"
#include "platform/remotekey.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/spaceline.h"
#include "ui/yesornodialog.h"

#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The account screen with the remote: where the focus lands, moving through
// the list and the buttons, signing in with a stored account, deleting one
// after a confirmation, the error box, and leaving the client.
class tst_AccountScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyStoreFocusesNew();
    void latestAccountFocusedAtStart_data();
    void latestAccountFocusedAtStart();
    void arrowsWalkListAndButtons();
    void okOnAccountSignsInWithIt();
    void accountWithoutTokenIsToldAndStaysOnScreen();
    void storeStateAtStartAndOnOk_data();
    void storeStateAtStartAndOnOk();
    void deleteAfterConfirmationRemovesRowAndSeparator_data();
    void deleteAfterConfirmationRemovesRowAndSeparator();
    void cancelledDeleteLeavesStoreUnchanged_data();
    void cancelledDeleteLeavesStoreUnchanged();
    void okOnNewStartsOneAuthorisation();
    void errorBoxClosesOnOkOnly();
    void leavingAsksPlatformToExit_data();
    void leavingAsksPlatformToExit();

private:
    void store(const QStringList &logins, int marked = -1);
    void openScreen();
    void press(Qt::Key key, int times = 1);
    QString focusedText() const;
    QStringList storedLogins() const;
    QStringList markedLogins() const;
    QString shownMessage() const;
    void prepareStore(const QString &state);
    AccountListWidget *list() const;

    std::unique_ptr<TestConfig> mConfig;
    std::unique_ptr<AccountManager> mScreen;
};

void tst_AccountScreens::initTestCase()
{
    // Set once for every test, matching the 1280x720 that openScreen resizes the screen to.
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
}

void tst_AccountScreens::init()
{
    // Each test gets its own TestConfig and folder, so the account file at DBPath does not exist
    // until a test or the screen creates it.
    mConfig = std::make_unique<TestConfig>();
    mConfig->set("DBPath/DBPath", mConfig->dir() + "/socialAccountInfo.db");
}

void tst_AccountScreens::cleanup()
{
    // The screen is destroyed first, then the shared sign-in state is reset, so the next test
    // starts with no signed-in user and no screen left over.
    mScreen.reset();
    resetAccountState();
    mConfig.reset();
}

// Accounts with user ids 100, 101, ... and tokens "token<id>"; marked is
// the row that signed in last.
void tst_AccountScreens::store(const QStringList &logins, int marked)
{
    // The store is opened once for all rows. Each addAccount takes the user name and id from the
    // setUserInfo call just before it and the secret from setTokenSecret, so both must be set
    // again for every row.
    AccountManagerHelper::initDataBase();
    for (int i = 0; i < logins.size(); ++i) {
        const QString id = QString::number(100 + i);
        AccountManagerHelper::setUserInfo("screen" + id, id);
        AccountManagerHelper::setTokenSecret("secret" + id);
        // Every row gets the same password text; only the id, name, token and secret differ
        // between rows.
        QVERIFY(AccountManagerHelper::addAccount(logins.at(i), "5073", "token" + id));
    }
    // login marks the chosen row by its login and id; for example marked 1 marks "reader" with id
    // 101.
    if (marked >= 0)
        QVERIFY(AccountManagerHelper::login(logins.at(marked), "5073", true, QString::number(100 + marked)));
    // Releasing, signing out and clearing the user info leave nothing signed in, so the screen
    // opens with only what the file holds.
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
    AccountManagerHelper::setUserInfo(QString(), QString());
}

void tst_AccountScreens::openScreen()
{
    mScreen = std::make_unique<AccountManager>();
    mScreen->resize(1280, 720);
    mScreen->show();
    // The window must be active before remote keys can reach its widgets.
    QVERIFY(QTest::qWaitForWindowActive(mScreen.get()));
    // Focus can arrive after the window is activated, so this waits until some widget has it
    // before a test reads focusedText().
    QTRY_VERIFY(QApplication::focusWidget());
}

void tst_AccountScreens::press(Qt::Key key, int times)
{
    // Each key goes to whichever widget has focus at that moment, so a key that moves focus sends
    // the next one to the new widget.
    for (int i = 0; i < times; ++i)
        remoteKey(QApplication::focusWidget(), key);
}

// The text of the focused button, or the login ID of the focused account.
QString tst_AccountScreens::focusedText() const
{
    QWidget *focused = QApplication::focusWidget();
    // An account row shows its login in a QTextEdit, which has no "text" property; buttons are
    // read through "text", and no focus gives an empty text.
    if (auto *edit = qobject_cast<QTextEdit *>(focused))
        return edit->toPlainText();
    return focused ? focused->property("text").toString() : QString();
}

QStringList tst_AccountScreens::storedLogins() const
{
    QStringList logins;
    // Logins come back in the order SQLite returns the rows; value(0) yields an empty text for a
    // row without columns.
    for (const QStringList &row : accountFileRows(SystemConfig::getDBPath(), {"SELECT usermail FROM murmelo1"}))
        logins.append(row.value(0));
    return logins;
}

QStringList tst_AccountScreens::markedLogins() const
{
    QStringList logins;
    const QList<QStringList> rows =
        accountFileRows(SystemConfig::getDBPath(), {"SELECT usermail FROM murmelo1 WHERE login='true'"});
    for (const QStringList &row : rows)
        logins.append(row.value(0));
    return logins;
}

// The message of the error box on the screen, or an empty text.
QString tst_AccountScreens::shownMessage() const
{
    // Hidden dialogs and dialogs with fewer than two labels are skipped; the second label holds
    // the message and the first visible match is returned.
    for (ErrorDialog *dialog : mScreen->findChildren<ErrorDialog *>()) {
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        if (dialog->isVisible() && labels.size() >= 2)
            return labels.at(1)->text();
    }
    return QString();
}

// Puts the account file into one state. Root ignores file modes, so a store
// that cannot be written is made by what stops root too: a folder where the
// file or its journal should be, a regular file where its folder should be,
// a write lock held by another connection, or a trigger that refuses writes.
void tst_AccountScreens::prepareStore(const QString &state)
{
    const QString dir = mConfig->dir();
    const QString path = dir + "/socialAccountInfo.db";
    // The sns folder under var does not exist, so the store must create it; the data row expects
    // no message at start.
    if (state == "missing folder") {
        mConfig->set("DBPath/DBPath", dir + "/var/sns/socialAccountInfo.db");
        return;
    }
    if (state == "uncreatable folder") {
        // A regular file named var stops var/sns from being created; the file stays after blocker
        // is closed at the end of the branch.
        QFile blocker(dir + "/var");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        mConfig->set("DBPath/DBPath", dir + "/var/sns/socialAccountInfo.db");
        return;
    }
    if (state == "file is a folder") {
        QVERIFY(QDir(dir).mkdir("socialAccountInfo.db"));
        return;
    }
    // Opening for writing creates the file; the zero-byte row leaves it empty, and the other row
    // fills it with a repeated pattern that is not an SQLite file.
    if (state == "zero-byte" || state == "random bytes") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (state == "random bytes")
            file.write(QByteArray("\x93\x1f\xe2 not an account file \x07\x88").repeated(200));
        return;
    }
    if (state == "missing column") {
        // The table is made without the secret column, and its single row is the one the screen
        // lists as "viewer".
        accountFileRows(path, {"CREATE TABLE murmelo1 (usermail, password, name, nsid PRIMARY KEY, token, login)",
                               "INSERT INTO murmelo1 VALUES('viewer', '5073', 'screen100', '100', 'token100', "
                               "'false')"});
        return;
    }
    // Every remaining state, "locked" included, starts from a one-account store: "viewer" with id
    // 100 and token100. The lock itself is taken in storeStateAtStartAndOnOk.
    store({"viewer"});
    if (state == "missing table")
        accountFileRows(path, {"DROP TABLE selqua1", "DROP TABLE accounts"});
    else if (state == "journal cannot be made")
        QVERIFY(QDir(dir).mkdir("socialAccountInfo.db-journal"));
    else if (state == "writes refused")
        accountFileRows(path, {"CREATE TRIGGER refuse BEFORE UPDATE ON murmelo1 "
                               "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"});
}

AccountListWidget *tst_AccountScreens::list() const
{
    // The first AccountListWidget under the screen; null if the screen has none.
    return mScreen->findChild<AccountListWidget *>();
}

void tst_AccountScreens::emptyStoreFocusesNew()
{
    // With no accounts the list is empty with index -1 and focus starts on New. Up and Down do
    // nothing on the button row, and Left and Right move between New and Exit.
    openScreen();
    QCOMPARE(list()->count(), 0);
    QCOMPARE(list()->getIndex(), -1);
    QCOMPARE(focusedText(), QStringLiteral("New"));
    press(Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("New"));
    press(Qt::Key_Right);
    QCOMPARE(focusedText(), QStringLiteral("Exit"));
    press(Qt::Key_Down);
    QCOMPARE(focusedText(), QStringLiteral("Exit"));
    press(Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("Exit"));
    press(Qt::Key_Left);
    QCOMPARE(focusedText(), QStringLiteral("New"));
}

void tst_AccountScreens::latestAccountFocusedAtStart_data()
{
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("focused");
    // Marked row 1 is "reader", so focus starts there; with no mark the first row is focused.
    QTest::addRow("the account that signed in last") << 1 << "reader";
    QTest::addRow("the first when none is marked") << -1 << "viewer";
}

void tst_AccountScreens::latestAccountFocusedAtStart()
{
    QFETCH(int, marked);
    QFETCH(QString, focused);
    store({"viewer", "reader", "guest"}, marked);
    openScreen();
    QCOMPARE(list()->count(), 3);
    QCOMPARE(focusedText(), focused);
}

void tst_AccountScreens::arrowsWalkListAndButtons()
{
    store({"viewer", "reader", "guest"});
    openScreen();
    QCOMPARE(focusedText(), QStringLiteral("viewer"));
    // Up on the first account does nothing visible.
    press(Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("viewer"));
    // Two Downs from "viewer" pass "reader" and land on "guest", the list's index 2.
    press(Qt::Key_Down, 2);
    QCOMPARE(focusedText(), QStringLiteral("guest"));
    QCOMPARE(list()->getIndex(), 2);
    // Down from the last account reaches "New".
    press(Qt::Key_Down);
    QCOMPARE(focusedText(), QStringLiteral("New"));
    press(Qt::Key_Right);
    QCOMPARE(focusedText(), QStringLiteral("Exit"));
    // Up from the buttons goes back to the current account.
    press(Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("guest"));
    press(Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("reader"));
    // Right and Left move between the name and its Delete button.
    press(Qt::Key_Right);
    QCOMPARE(focusedText(), QStringLiteral("Delete"));
    press(Qt::Key_Left);
    QCOMPARE(focusedText(), QStringLiteral("reader"));
}

void tst_AccountScreens::okOnAccountSignsInWithIt()
{
    store({"viewer", "reader", "guest"}, 0);
    // A different user is set before the screen opens, so a name or id not replaced by the chosen
    // account's row would show in the checks below.
    AccountManagerHelper::setUserInfo("someone", "999");
    openScreen();
    QSignalSpy shown(mScreen.get(), &AccountManager::showNewWidget);
    QSignalSpy finished(mScreen.get(), &AccountManager::loginFinished);
    // Row 0 is marked, so focus starts on "viewer", and two Downs reach "guest", whose id is 102.
    press(Qt::Key_Down, 2);
    QCOMPARE(focusedText(), QStringLiteral("guest"));
    press(RemoteKey::Ok);
    // The progress shows at once; the main screen is asked for on the next turn.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(finished.count(), 0);
    // The sign-in completes on the next event-loop turn, so loginFinished is counted only after
    // processEvents.
    QCoreApplication::processEvents();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(shown.count(), 1);
    QVERIFY(qobject_cast<LoginProgress *>(shown.at(0).at(0).value<QWidget *>()));
    QCOMPARE(AccountManagerHelper::getAccessToken(), QStringLiteral("token102"));
    QCOMPARE(AccountManagerHelper::getTokenSecret(), QStringLiteral("secret102"));
    // Read from the account's own row, not left over from an earlier sign-in.
    QCOMPARE(AccountManagerHelper::getUserName(), QStringLiteral("screen102"));
    QCOMPARE(AccountManagerHelper::getUserId(), QStringLiteral("102"));
    const QList<QStringList> marks =
        accountFileRows(SystemConfig::getDBPath(), {"SELECT usermail FROM murmelo1 WHERE login='true'"});
    // Only "guest" carries the mark, so signing in with it also cleared the mark that "viewer"
    // held.
    QCOMPARE(marks, (QList<QStringList>{{"guest"}}));
}

void tst_AccountScreens::accountWithoutTokenIsToldAndStaysOnScreen()
{
    store({"viewer"});
    // Every row loses its token, so the stored account cannot be used to sign in.
    accountFileRows(SystemConfig::getDBPath(), {"UPDATE murmelo1 SET token=''"});
    openScreen();
    QSignalSpy finished(mScreen.get(), &AccountManager::loginFinished);
    // OK goes to "viewer", the only row and the one focused at start.
    press(RemoteKey::Ok);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(shownMessage(), QStringLiteral("This account cannot be read on this TV. Choose \"New\" to sign in again."));
    // OK on the error box closes it; focus then comes back to the account row and not to New.
    press(RemoteKey::Ok);
    QTRY_COMPARE(focusedText(), QStringLiteral("viewer"));
}

void tst_AccountScreens::storeStateAtStartAndOnOk_data()
{
    // The two messages are the ones the screen shows at start and on OK; an empty text in a row
    // means no message is expected.
    const QString cannotKeep = "Accounts cannot be kept on this TV. You can still sign in with \"New\" for this session.";
    const QString cannotRead = "This account cannot be read on this TV. Choose \"New\" to sign in again.";
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("onOk");
    QTest::addColumn<QStringList>("marked");
    const QStringList none;
    const QStringList viewer = {"viewer"};
    // Columns: the store state, the message at start, the logins listed, the message on OK on the
    // first account, and the logins marked after the store is used again.
    QTest::addRow("missing folder") << "missing folder" << QString() << none << QString() << none;
    QTest::addRow("uncreatable folder") << "uncreatable folder" << cannotKeep << none << QString() << none;
    QTest::addRow("file is a folder") << "file is a folder" << cannotKeep << none << QString() << none;
    QTest::addRow("zero-byte") << "zero-byte" << QString() << none << QString() << none;
    QTest::addRow("random bytes") << "random bytes" << cannotKeep << none << QString() << none;
    QTest::addRow("missing table") << "missing table" << QString() << viewer << QString() << viewer;
    // The row without a secret column is listed, but OK on it shows the message and nothing is
    // marked.
    QTest::addRow("missing column") << "missing column" << QString() << viewer << cannotRead << none;
    // The state name "locked" matches no branch in prepareStore; the test body takes the lock
    // instead.
    QTest::addRow("write lock of another connection") << "locked" << QString() << viewer << QString() << viewer;
    // SQLite takes a folder in the journal's place for a journal it must read first.
    QTest::addRow("journal cannot be made") << "journal cannot be made" << cannotKeep << none << QString() << none;
    // Signing in works, but the trigger keeps refusing the update, so even the later use of the
    // store leaves nothing marked.
    QTest::addRow("writes refused") << "writes refused" << QString() << viewer << QString() << none;
}

// What the viewer sees at start and on OK on the stored account, and what
// the store keeps. An empty onOk means the account signs in.
void tst_AccountScreens::storeStateAtStartAndOnOk()
{
    QFETCH(QString, state);
    QFETCH(QString, atStart);
    QFETCH(QStringList, listed);
    QFETCH(QString, onOk);
    QFETCH(QStringList, marked);
    prepareStore(state);
    // The connection is registered in every row but opened only for "locked"; the same handle must
    // be dropped before removeDatabase at the end.
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
    holder.setDatabaseName(SystemConfig::getDBPath());
    if (state == "locked") {
        QVERIFY(holder.open());
        QSqlQuery hold(holder);
        // BEGIN IMMEDIATE takes SQLite's write lock, and the pending UPDATE holds it, so the
        // screen's writes cannot commit until holder is closed.
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        QVERIFY(hold.exec("UPDATE murmelo1 SET password='5073'"));
    }
    openScreen();
    QCOMPARE(shownMessage(), atStart);
    // A start message is dismissed with OK, after which focus is expected on New, not on an
    // account.
    if (!atStart.isEmpty()) {
        press(RemoteKey::Ok);
        QTRY_COMPARE(shownMessage(), QString());
        // Told once: a new account still signs in for the session.
        QTRY_COMPARE(focusedText(), QStringLiteral("New"));
    }
    QCOMPARE(list()->count(), listed.size());
    // When accounts are listed, the first one must have focus at start, and OK on it either signs
    // in with token100 or shows onOk.
    if (!listed.isEmpty()) {
        QSignalSpy finished(mScreen.get(), &AccountManager::loginFinished);
        QCOMPARE(focusedText(), listed.at(0));
        press(RemoteKey::Ok);
        QCOMPARE(shownMessage(), onOk);
        // As in okOnAccountSignsInWithIt, loginFinished comes only on the next event-loop turn.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), onOk.isEmpty() ? 1 : 0);
        if (onOk.isEmpty())
            QCOMPARE(AccountManagerHelper::getAccessToken(), QStringLiteral("token100"));
    }
    // Closing and reassigning holder releases the lock and the last handle on the connection,
    // which removeDatabase needs before it drops the connection.
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");
    // A login mark the store refused is written at its next use.
    AccountManagerHelper::initDataBase();
    AccountManagerHelper::releaseDataBase();
    // Rows that showed a message at start have no usable account file, so the table and mark
    // checks apply only to the rest.
    if (!atStart.isEmpty())
        return;
    // Nine tables is the full schema, so the missing tables were restored.
    QCOMPARE(accountFileRows(SystemConfig::getDBPath(), {"SELECT count(*) FROM sqlite_master WHERE type='table'"}),
             QList<QStringList>{{"9"}});
    QCOMPARE(markedLogins(), marked);
}

void tst_AccountScreens::deleteAfterConfirmationRemovesRowAndSeparator_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("focusedAfter");
    // Deleting the middle row moves focus to the row that takes its place; deleting the last row
    // moves it to the new last row.
    QTest::addRow("middle row") << 1 << QStringList{"viewer", "guest"} << "guest";
    QTest::addRow("last row") << 2 << QStringList{"viewer", "reader"} << "reader";
}

void tst_AccountScreens::deleteAfterConfirmationRemovesRowAndSeparator()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(QString, focusedAfter);
    store({"viewer", "reader", "guest"});
    openScreen();
    // No row is marked, so focus starts on "viewer" and row Downs reach the row to delete.
    press(Qt::Key_Down, row);
    press(Qt::Key_Right);
    QCOMPARE(focusedText(), QStringLiteral("Delete"));
    press(RemoteKey::Ok);
    // The confirmation question takes focus as soon as OK is pressed on Delete.
    auto *dialog = qobject_cast<yesOrNoDialog *>(QApplication::focusWidget());
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // No is selected at first, so one Left moves the choice to Yes.
    press(Qt::Key_Left);
    QVERIFY(dialog->isYesSelected());
    press(RemoteKey::Ok);

    QCOMPARE(storedLogins(), left);
    QCOMPARE(list()->count(), 2);
    // One SpaceLine separator remains per row left, so the deleted row's separator went with it.
    QCOMPARE(list()->findChildren<SpaceLine *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    for (int i = 0; i < left.size(); ++i) {
        // Each remaining row's QTextEdit shows its login in store order.
        auto *edit = list()->item(i)->findChild<QTextEdit *>();
        QCOMPARE(edit->toPlainText(), left.at(i));
    }
    QTRY_VERIFY(!mScreen->findChild<yesOrNoDialog *>());
    QCOMPARE(focusedText(), focusedAfter);
}

void tst_AccountScreens::cancelledDeleteLeavesStoreUnchanged_data()
{
    QTest::addColumn<int>("key");
    // Keys are stored as int in the data and cast back to Qt::Key when pressed.
    QTest::addRow("Return") << int(RemoteKey::Return);
    QTest::addRow("OK on No") << int(RemoteKey::Ok);
}

// A deletion cannot be undone: the question offers No first, and Return
// answers No.
void tst_AccountScreens::cancelledDeleteLeavesStoreUnchanged()
{
    QFETCH(int, key);
    store({"viewer", "reader", "guest"});
    openScreen();
    // Return on the account screen asks the platform to exit, so this spy proves that Return in
    // the question only answers it.
    QSignalSpy exit(netcommon::IpcThread::getInstance(), &netcommon::IpcThread::signalExit);
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    press(RemoteKey::Ok);
    auto *dialog = qobject_cast<yesOrNoDialog *>(QApplication::focusWidget());
    QVERIFY(dialog);
    // No is the choice the question opens with.
    QVERIFY(!dialog->isYesSelected());
    press(Qt::Key(key));

    QTRY_VERIFY(!mScreen->findChild<yesOrNoDialog *>());
    QCOMPARE(storedLogins(), (QStringList{"viewer", "reader", "guest"}));
    QCOMPARE(list()->count(), 3);
    QCOMPARE(focusedText(), QStringLiteral("reader"));
    // The wait gives a late exit request time to arrive before the count is checked.
    QTest::qWait(200);
    QCOMPARE(exit.count(), 0);
}

void tst_AccountScreens::okOnNewStartsOneAuthorisation()
{
    // Nothing listens there: the flow starts and goes nowhere.
    mConfig->set("Service/ApiHost", "127.0.0.1:1");
    openScreen();
    // The LoginPage is taken before OK, so the spy sees the authorisation start as it happens.
    QSignalSpy started(mScreen->findChild<LoginPage *>(), &LoginPage::oauthStarted);
    QSignalSpy shown(mScreen.get(), &AccountManager::showNewWidget);
    // The store is empty, so focus starts on New.
    press(RemoteKey::Ok);
    QCOMPARE(started.count(), 1);
    QCOMPARE(shown.count(), 1);
    QVERIFY(qobject_cast<OAuthWidget *>(shown.at(0).at(0).value<QWidget *>()));
    // Exactly one OAuthWidget exists, so one OK starts one flow.
    QCOMPARE(mScreen->findChildren<OAuthWidget *>().size(), 1);
}

void tst_AccountScreens::errorBoxClosesOnOkOnly()
{
    openScreen();
    // QPointer becomes null once the dialog is deleted, which is how its closing is detected
    // below.
    QPointer<ErrorDialog> dialog = new ErrorDialog(mScreen.get());
    dialog->setText("Authorization failed. Please check your internet connection, or try again later.");
    dialog->show();
    dialog->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog.data());
    QSignalSpy exit(netcommon::IpcThread::getInstance(), &netcommon::IpcThread::signalExit);
    // None of these keys closes the box, and Return, which leaves the client from the account
    // screen, must not reach the platform.
    for (Qt::Key key : {RemoteKey::Return, Qt::Key_Left, Qt::Key_Down, RemoteKey::Red})
        press(key);
    QVERIFY(dialog && dialog->isVisible());
    press(RemoteKey::Ok);
    QTRY_VERIFY(!dialog);
    QTest::qWait(200);
    QCOMPARE(exit.count(), 0);
}

void tst_AccountScreens::leavingAsksPlatformToExit_data()
{
    QTest::addColumn<QString>("where");
    // Each row is one way of leaving: Return on the account screen, OK on Exit, or Return on a
    // LoginProgress page.
    QTest::addRow("Back on the account screen") << "back";
    QTest::addRow("OK on Exit") << "exit";
    QTest::addRow("Back on the wait page") << "wait";
}

void tst_AccountScreens::leavingAsksPlatformToExit()
{
    QFETCH(QString, where);
    store({"viewer"});
    openScreen();
    QSignalSpy exit(netcommon::IpcThread::getInstance(), &netcommon::IpcThread::signalExit);
    std::unique_ptr<LoginProgress> progress;
    if (where == "exit") {
        // Down from the only account reaches New, and Right moves to Exit.
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        QCOMPARE(focusedText(), QStringLiteral("Exit"));
        press(RemoteKey::Ok);
    } else if (where == "wait") {
        // The LoginProgress is created alone, outside the screen, and the key goes to it directly.
        progress = std::make_unique<LoginProgress>();
        remoteKey(progress.get(), RemoteKey::Return);
    } else {
        press(RemoteKey::Return);
    }
    QTRY_COMPARE(exit.count(), 1);
    // The single exit request carries true as its first argument.
    QCOMPARE(exit.at(0).at(0).toBool(), true);
    // The client does not quit by itself: the screen is still there.
    QVERIFY(mScreen->isVisible());
}

QTEST_MAIN(tst_AccountScreens)
#include "tst_accountscreens.moc"
