/*
 * Qt Test cases that drive the main screen through a MainScreenFixture, which signs in against a
 * local service, presses remote keys and exposes the widgets on screen. init builds a fresh
 * fixture before each test function, and before each data row, and cleanup destroys it afterwards,
 * so windows, service faults and sign-in state do not carry from one row to the next. The helpers
 * in the anonymous namespace search the window for visible widgets by type, so every check reads
 * what is shown rather than internal state. Several tests give the service a delay or refusal
 * fault before they act, then poll with QTRY macros up to LoadTimeoutMs.
 */
#include "mainscreenfixture.h"
#include "support/remotekey.h"
#include "account/accountmanager.h"
#include "account/accountmanagerhelper.h"
#include "account/errordialog.h"
#include "app/mainwidget.h"
#include "data/datahunter.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "net/signedinaccount.h"
#include "platform/ipcthread.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/friendswidget.h"
#include "screens/mainuiwidget.h"
#include "screens/navigatebutton.h"
#include "screens/navigatewidget.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "screens/tweetitem.h"
#include "ui/downloadlabel.h"
#include "localservice.h"
#include "ui/messagedetail.h"
#include "ui/qkeyboardinput.h"
#include "ui/qpopupform.h"
#include "ui/waitwidget.h"
#include "ui/yesornodialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Upper bound for QTRY waits on loads through the local service; it is ten times the 1500 ms
// delays injected below, so a delayed request still finishes inside it.
const int LoadTimeoutMs = 15000;

// The captions of the help bar's keys now shown, left to right.
QStringList helpBarCaptions(QWidget *mainUI)
{
    // Captions come in findChildren order, and the expected lists in the tests depend on that
    // order.
    QStringList captions;
    for (QPushButton *key : mainUI->findChildren<QPushButton *>()) {
        // isVisibleTo(mainUI) asks whether the key would be visible inside the main UI, whatever
        // the main UI's own state. Keys with empty text are skipped so blank slots do not shift
        // the list.
        if (key->isVisibleTo(mainUI) && !key->text().isEmpty())
            captions.append(key->text());
    }
    return captions;
}

// The navigation entries shown as chosen, left to right.
QList<int> chosenEntries(NavigateWidget *bar)
{
    QList<int> chosen;
    // Positions count in findChildren order and are compared with NavigateWidget values, so the
    // tests assume the two agree, for example Home at 0 and Friends at NavigateWidget::Friends.
    const QList<NavigateButton *> entries = bar->findChildren<NavigateButton *>();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->isSelected())
            chosen.append(i);
    }
    return chosen;
}

yesOrNoDialog *logoutQuestion(QWidget *window)
{
    // Returns the first visible logout question, or nullptr when none is shown; yes/no dialogs of
    // other kinds are ignored.
    for (yesOrNoDialog *dialog : window->findChildren<yesOrNoDialog *>()) {
        if (dialog->isVisible() && dialog->kind() == yesOrNoDialog::LogoutKind)
            return dialog;
    }
    return nullptr;
}

// The wait form of an action that waits for the service, when shown.
waitWidget *visibleWaitForm(QWidget *window)
{
    // A visible waitWidget marks an action still waiting for the service; nullptr means nothing is
    // waiting.
    for (waitWidget *wait : window->findChildren<waitWidget *>()) {
        if (wait->isVisible())
            return wait;
    }
    return nullptr;
}

// Longer than any place shows, with the markup of a rich-text line around it.
const int MaxShownText = 1500;
// These are the Unicode bidirectional controls RIGHT-TO-LEFT OVERRIDE, FIRST STRONG ISOLATE and
// POP DIRECTIONAL ISOLATE.
const QChar RightToLeftOverride(0x202E);
const QChar FirstStrongIsolate(0x2068);
const QChar PopDirectionalIsolate(0x2069);

// Every override in text is inside an isolate that ends after it.
bool overridesIsolated(const QString &text)
{
    // For each override, the nearest isolate opener at or before it must exist, no isolate close
    // may fall between that opener and the override, and a close must follow. Example: FSI, RLO,
    // "anna_k", PDI gives open 0 and no earlier PDI, with a PDI after, so it passes. Text without
    // any override returns true at once.
    for (int at = text.indexOf(RightToLeftOverride); at >= 0; at = text.indexOf(RightToLeftOverride, at + 1)) {
        const int open = text.lastIndexOf(FirstStrongIsolate, at);
        if (open < 0 || text.lastIndexOf(PopDirectionalIsolate, at) > open || text.indexOf(PopDirectionalIsolate, at) < 0)
            return false;
    }
    return true;
}

// The texts of the window's visible labels and text boxes.
QStringList shownTexts(QWidget *window)
{
    QStringList texts;
    // Label text is taken as set, so rich-text markup counts toward the length limit; text edits
    // contribute their plain text.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible())
            texts.append(label->text());
    }
    for (QTextEdit *edit : window->findChildren<QTextEdit *>()) {
        if (edit->isVisible())
            texts.append(edit->toPlainText());
    }
    return texts;
}

} // namespace

// The main screen around the content screens: navigation bar, help bar,
// loading, Return and logout.
class tst_MainUIWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void returnTwiceAsksForLogout();
    void keysIgnoredWhileLoading();
    void hostileFieldsStayInTheirPlace_data();
    void hostileFieldsStayInTheirPlace();
    // Before the logout rows: once the application was told to quit, no
    // nested event loop (such as a synchronous post's) waits any more.
    void keysUnderActionWaitDoNothing_data();
    void keysUnderActionWaitDoNothing();
    void navigationStopsAtTheEnds_data();
    void navigationStopsAtTheEnds();
    void logoutThenNoKeepsScreen();
    void logoutSignsOutClearsCachesAndAsksExitOnce();
    void everyEntryShowsItsScreenAndHelpBar_data();
    void everyEntryShowsItsScreenAndHelpBar();
    void refusedTokenReturnsToAccountScreen();
    void oneEntryChosenAfterMovingAlongTheBar_data();
    void oneEntryChosenAfterMovingAlongTheBar();

private:
    void goToNavigation();
    QWidget *openTweetActionScreen(const QString &screen, const QString &action);

    // Owned by the test object and replaced for every row by init.
    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_MainUIWidget::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    // If the local service did not start, the row stops here, before any key is pressed.
    QVERIFY(mFixture->service().isRunning());
}

void tst_MainUIWidget::cleanup()
{
    // Destroying the fixture after each row tears down its windows and service, so the next row
    // starts clean.
    mFixture.reset();
}

// From "What's happening?" Up reaches the navigation bar's Home entry.
void tst_MainUIWidget::goToNavigation()
{
    // Precondition: focus is on home's "What's happening?" entry, as it is right after signing in.
    mFixture->press(Qt::Key_Up);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Home"));
}

void tst_MainUIWidget::returnTwiceAsksForLogout()
{
    QVERIFY(mFixture->signIn());
    // Two Down presses leave "What's happening?" and land on a tweet item.
    mFixture->press(Qt::Key_Down, 2);
    QVERIFY(mFixture->focusedItem());
    // The first Return only lifts focus to the bar's Home entry without asking anything; the
    // second one asks for logout.
    mFixture->press(RemoteKey::Return);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Home"));
    QVERIFY(!logoutQuestion(mFixture->window()));
    mFixture->press(RemoteKey::Return);
    // The dialog appears asynchronously, so the check polls; the question must also take the
    // focus.
    QTRY_VERIFY(logoutQuestion(mFixture->window()));
    QCOMPARE(mFixture->focused(), logoutQuestion(mFixture->window()));
}

void tst_MainUIWidget::keysIgnoredWhileLoading()
{
    ServiceFault slow;
    // Only the home timeline load is delayed, by 1500 ms, so the loading label stays up while the
    // keys below are pressed.
    slow.pathPrefix = "/1.1/statuses/home_timeline.json";
    slow.kind = ServiceFault::Kind::Delay;
    slow.delayMs = 1500;
    mFixture->service().service().setFault(slow);
    QVERIFY(mFixture->openAndChooseAccount());
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->mainUI() && mFixture->mainUI()->isVisible(), LoadTimeoutMs);
    DownloadLabel *loading = mFixture->mainUI()->findChild<DownloadLabel *>();
    QVERIFY(loading->isVisible());
    // Without the block these keys would move along the bar, trigger colour-key actions or open a
    // pop-up form.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, RemoteKey::Yellow, RemoteKey::Blue, Qt::Key_Down, RemoteKey::Ok})
        mFixture->press(key);
    QVERIFY(loading->isVisible());
    // Both the focused entry and the chosen entry must still be Home (index 0).
    QCOMPARE(mFixture->navigate()->currentIndex(), 0);
    QCOMPARE(mFixture->navigate()->selectedIndex(), 0);
    QVERIFY(!mFixture->window()->findChild<QPopUpForm *>());

    // Once the timeline items are shown, loading is over and focus must land on "What's
    // happening?".
    QTRY_VERIFY_WITH_TIMEOUT(!mFixture->shownItems().isEmpty(), LoadTimeoutMs);
    QVERIFY(!loading->isVisible());
    QCOMPARE(mFixture->focusedText(), QStringLiteral("What's happening?"));
}

void tst_MainUIWidget::navigationStopsAtTheEnds_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focused");
    QTest::addRow("Left on the first entry") << QList<int>{Qt::Key_Left} << "Home";
    // Five Right presses go from Home (0) to Logout (5); seven show that extra presses stay on
    // Logout.
    QTest::addRow("Right to the last entry") << QVector<int>(5, Qt::Key_Right).toList() << "Logout";
    QTest::addRow("Right on the last entry") << QVector<int>(7, Qt::Key_Right).toList() << "Logout";
    // The parentheses append Key_Left to the seven Rights; without them it would be streamed as a
    // separate column value. One step back from Logout is Search (4).
    QTest::addRow("back from the last entry") << (QVector<int>(7, Qt::Key_Right).toList() << Qt::Key_Left) << "Search";
}

void tst_MainUIWidget::navigationStopsAtTheEnds()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, focused);
    QVERIFY(mFixture->signIn());
    goToNavigation();
    for (int key : keys)
        mFixture->press(Qt::Key(key));
    QCOMPARE(mFixture->focusedText(), focused);
    // Moving is not choosing: Home stays the selected entry and screen.
    QCOMPARE(mFixture->navigate()->selectedIndex(), 0);
    QVERIFY(mFixture->home()->isVisible());
}

void tst_MainUIWidget::logoutThenNoKeepsScreen()
{
    QVERIFY(mFixture->signIn());
    // The spy counts exit requests from the IpcThread singleton; none may follow a declined
    // logout.
    QSignalSpy exit(netcommon::IpcThread::getInstance(), &netcommon::IpcThread::signalExit);
    const QString token = SignedInAccount::token();
    goToNavigation();
    // Five steps right from Home reach the Logout entry.
    mFixture->press(Qt::Key_Right, 5);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(logoutQuestion(mFixture->window()));
    // Right moves the question's focus to No before Ok answers.
    mFixture->press(Qt::Key_Right);
    mFixture->press(RemoteKey::Ok);

    QTRY_VERIFY(!logoutQuestion(mFixture->window()));
    QVERIFY(mFixture->mainUI()->isEnabled());
    QVERIFY(mFixture->home()->isEnabled());
    QVERIFY(mFixture->home()->isVisible());
    QCOMPARE(mFixture->focusedText(), QStringLiteral("What's happening?"));
    QCOMPARE(SignedInAccount::token(), token);
    // The 300 ms pause lets any late queued exit request arrive before the count is checked.
    QTest::qWait(300);
    QCOMPARE(exit.count(), 0);
}

void tst_MainUIWidget::logoutSignsOutClearsCachesAndAsksExitOnce()
{
    QVERIFY(mFixture->signIn());
    QSignalSpy exit(netcommon::IpcThread::getInstance(), &netcommon::IpcThread::signalExit);
    goToNavigation();
    // Return on the bar's Home entry asks the logout question directly.
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(logoutQuestion(mFixture->window()));
    // Ok answers with the question's default choice, which here signs out.
    mFixture->press(RemoteKey::Ok);

    // Exactly one exit request is expected, and its argument is true.
    QTRY_COMPARE(exit.count(), 1);
    QCOMPARE(exit.at(0).at(0).toBool(), true);
    QVERIFY(SignedInAccount::token().isEmpty());
    QList<Tweet *> cached;
    // A non-zero result from reading the cached home timeline is what this test accepts as the
    // caches having been cleared.
    QVERIFY(TweetsManager::getHomeTimeline(cached, 0) != 0);
    QTest::qWait(300);
    // A second request arriving late would raise the count above one.
    QCOMPARE(exit.count(), 1);
}

void tst_MainUIWidget::everyEntryShowsItsScreenAndHelpBar_data()
{
    QTest::addColumn<int>("entry");
    // Left to right in the remote's order: red, green, yellow, blue, return.
    QTest::addColumn<QStringList>("helpBar");
    // Entries are NavigateWidget values; Search shows only Main Menu and Return.
    QTest::addRow("Profile") << int(NavigateWidget::Profile)
                             << QStringList{"Main Menu", "Page Up", "Page Down", "Return"};
    QTest::addRow("Message") << int(NavigateWidget::Message)
                             << QStringList{"Main Menu", "Page Up", "Page Down", "New message", "Return"};
    QTest::addRow("Friends") << int(NavigateWidget::Friends)
                             << QStringList{"Main Menu", "Page Up", "Page Down", "Unfollow", "Return"};
    QTest::addRow("Search") << int(NavigateWidget::Search) << QStringList{"Main Menu", "Return"};
}

// Each entry shows its own screen with its own colour keys, and red always
// comes back home with home's keys.
void tst_MainUIWidget::everyEntryShowsItsScreenAndHelpBar()
{
    QFETCH(int, entry);
    QFETCH(QStringList, helpBar);
    QVERIFY(mFixture->signIn());
    // Home's help bar before anything is opened.
    QCOMPARE(helpBarCaptions(mFixture->mainUI()), (QStringList{"Page Up", "Page Down", "Post New", "Return"}));
    mFixture->openEntry(entry);
    // The main UI is disabled while an entry loads; enabled again with home hidden means the new
    // screen is up.
    QTRY_VERIFY_WITH_TIMEOUT(!mFixture->home()->isVisible() && mFixture->mainUI()->isEnabled(), LoadTimeoutMs);
    QCOMPARE(mFixture->navigate()->selectedIndex(), entry);
    QTRY_COMPARE_WITH_TIMEOUT(helpBarCaptions(mFixture->mainUI()), helpBar, LoadTimeoutMs);
    // The screen may not be left while its requests are on their way.
    QTRY_VERIFY_WITH_TIMEOUT(DataHunter::requestQueue().isEmpty(), LoadTimeoutMs);
    // Red goes back home from any entry, with Home chosen and home's keys restored.
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(mFixture->home()->isVisible());
    QCOMPARE(mFixture->navigate()->selectedIndex(), 0);
    QCOMPARE(helpBarCaptions(mFixture->mainUI()), (QStringList{"Page Up", "Page Down", "Post New", "Return"}));
}

void tst_MainUIWidget::refusedTokenReturnsToAccountScreen()
{
    // The service refuses the account's token, so signing in must fail after the account is
    // chosen.
    mFixture->service().service().setFault(refusedTokenFault());
    QVERIFY(mFixture->openAndChooseAccount());

    ErrorDialog *error = nullptr;
    // The assignment inside the condition leaves error pointing at the dialog once the wait
    // succeeds.
    QTRY_VERIFY_WITH_TIMEOUT((error = mFixture->window()->findChild<ErrorDialog *>()) && error->isVisible(),
                             LoadTimeoutMs);
    // The main UI is never created; the account screen stays shown behind the error.
    QVERIFY(!mFixture->mainUI());
    auto *accounts = mFixture->window()->findChild<AccountManager *>();
    QVERIFY(accounts && accounts->isVisible());
    QString shown;
    // The message may sit in a text edit or a label, so text from both is joined before searching.
    for (QTextEdit *edit : error->findChildren<QTextEdit *>())
        shown += edit->toPlainText();
    for (QLabel *label : error->findChildren<QLabel *>())
        shown += label->text();
    QVERIFY2(shown.contains("no longer accepts this account"), qPrintable(shown));
    QVERIFY(SignedInAccount::token().isEmpty());
    // The account database is opened only for this read and released right after; "demo" must
    // still be stored even though its token was cleared.
    AccountManagerHelper::initDataBase();
    QCOMPARE(AccountManagerHelper::getAccounts(true), QStringList{"demo"});
    AccountManagerHelper::releaseDataBase();
}

void tst_MainUIWidget::keysUnderActionWaitDoNothing_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addRow("home reply") << "home" << "reply" << "/1.1/statuses/update.json";
    // Paths are matched as prefixes, so the trailing slash covers a destroy request for any id.
    QTest::addRow("home delete") << "home" << "delete" << "/1.1/statuses/destroy/";
    QTest::addRow("search reply") << "search" << "reply" << "/1.1/statuses/update.json";
}

// Signed in, on the screen with the focus on the tweet to act on (for a
// delete, one of the demo user's own, posted first).
QWidget *tst_MainUIWidget::openTweetActionScreen(const QString &screen, const QString &action)
{
    // Failure returns nullptr rather than using QVERIFY, because QVERIFY expands to a plain return
    // that a function returning a pointer cannot use.
    if (!mFixture->signIn())
        return nullptr;
    if (action == "delete") {
        // Blue posts a new tweet; the wait succeeds once that tweet is the first item shown and
        // holds the focus.
        mFixture->press(RemoteKey::Blue);
        mFixture->typeAndSend("Mine, for now");
        if (!QTest::qWaitFor([this] { return mFixture->focusedItem() == mFixture->shownItems().value(0); },
                             LoadTimeoutMs))
            return nullptr;
    }
    if (screen == "search") {
        mFixture->openSearch();
        // The first qWaitFor uses the default timeout; the search results get LoadTimeoutMs.
        if (!QTest::qWaitFor([this] { return mFixture->searchEntry() && mFixture->searchEntry()->hasFocus(); })
            || !mFixture->searchFor("tea")
            || !QTest::qWaitFor([this] { return !mFixture->shownResults().isEmpty(); }, LoadTimeoutMs))
            return nullptr;
        return mFixture->searchResults();
    }
    if (!mFixture->focusedItem())
        mFixture->press(Qt::Key_Down);
    return mFixture->home();
}

// Keys pressed while a reply or delete waits for the service go nowhere:
// the screen, its focus and the navigation bar stay, and the action is
// sent once.
void tst_MainUIWidget::keysUnderActionWaitDoNothing()
{
    QFETCH(QString, screen);
    QFETCH(QString, action);
    QFETCH(QString, path);
    QWidget *shown = openTweetActionScreen(screen, action);
    QVERIFY(shown);
    // Remembered so the test can show that keys pressed during the wait did not change the chosen
    // entry.
    const int entry = mFixture->navigate()->selectedIndex();
    QTRY_VERIFY(qobject_cast<TweetItem *>(mFixture->focused()));
    // Ok opens the tweet's detail, and Blue starts the action from there: a text box for a reply,
    // a yes/no dialog for a delete.
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
    mFixture->press(RemoteKey::Blue);
    if (action == "reply") {
        QTRY_VERIFY(qobject_cast<QTextEdit *>(mFixture->focused()));
    } else {
        QTRY_VERIFY(qobject_cast<yesOrNoDialog *>(mFixture->focused()));
        mFixture->press(Qt::Key_Left);
    }

    // The delay is set only now, so opening the screen and the detail ran at full speed and only
    // the action's request waits.
    ServiceFault slow;
    slow.pathPrefix = path;
    slow.kind = ServiceFault::Kind::Delay;
    slow.delayMs = 1500;
    mFixture->service().service().setFault(slow);
    // Clearing the log makes the final count cover only the action's request.
    mFixture->service().service().clearLog();
    bool pressed = false;
    QTimer poll;
    // Every 20 ms the timer checks for the wait form; the first time it is visible, the keys are
    // sent once, with pressed stopping any repeat.
    connect(&poll, &QTimer::timeout, this, [this, &pressed] {
        if (pressed || !visibleWaitForm(mFixture->window()))
            return;
        pressed = true;
        for (Qt::Key key : {RemoteKey::Red, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, RemoteKey::Ok, RemoteKey::Blue,
                            RemoteKey::Yellow, RemoteKey::Return})
            remoteKey(QApplication::focusWidget() ? QApplication::focusWidget() : mFixture->window(), key);
    });
    poll.start(20);
    // Sending the reply or confirming the delete is what shows the wait form and triggers the
    // poll.
    if (action == "reply")
        mFixture->typeAndSend("Under the wait");
    else
        mFixture->press(RemoteKey::Ok);

    // pressed must be true so the row cannot pass without the keys having been sent during a wait.
    QTRY_VERIFY_WITH_TIMEOUT(pressed && !visibleWaitForm(mFixture->window()), LoadTimeoutMs);
    QTRY_VERIFY(qobject_cast<TweetItem *>(mFixture->focused()));
    // Focus must come back to a tweet inside the same screen that was shown before the action.
    QVERIFY(shown->isAncestorOf(mFixture->focused()));
    QVERIFY(shown->isVisible());
    QCOMPARE(mFixture->navigate()->selectedIndex(), entry);
    QVERIFY(!logoutQuestion(mFixture->window()));
    for (QKeyBoardInput *input : mFixture->window()->findChildren<QKeyBoardInput *>())
        QVERIFY(!input->isVisible());
    // Exactly one request on the path means none of the keys sent the action again.
    QCOMPARE(mFixture->serviceRequests(path), 1);
}

void tst_MainUIWidget::oneEntryChosenAfterMovingAlongTheBar_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    // Each row walks the bar without choosing an entry, then leaves by red, by Return or by a
    // declined logout. chosen is the one index expected to show as selected afterwards: 0 for Home
    // and 3 for Friends, which stays chosen after answering No.
    QTest::addRow("red on the bar") << QList<int>{Qt::Key_Up, Qt::Key_Left, RemoteKey::Red} << 0;
    QTest::addRow("red on the screen") << QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, RemoteKey::Red} << 0;
    QTest::addRow("Return home from the tabs")
        << QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, RemoteKey::Return, RemoteKey::Return} << 0;
    QTest::addRow("Logout then No")
        << QList<int>{Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, RemoteKey::Ok, Qt::Key_Right, RemoteKey::Ok} << 3;
}

// On the friends screen the viewer walks along the bar without choosing,
// then leaves another way: exactly one entry shows as chosen afterwards.
void tst_MainUIWidget::oneEntryChosenAfterMovingAlongTheBar()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    QVERIFY(mFixture->signIn());
    mFixture->openEntry(NavigateWidget::Friends);
    // The walk starts only after the Friends screen has finished its requests, with Friends the
    // only chosen entry.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->friends() && mFixture->friends()->isVisible()
                                 && DataHunter::requestQueue().isEmpty(),
                             LoadTimeoutMs);
    QCOMPARE(chosenEntries(mFixture->navigate()), QList<int>{NavigateWidget::Friends});
    for (int key : keys) {
        mFixture->press(Qt::Key(key));
        // The logout question takes the keys once it is shown.
        QTRY_VERIFY(mFixture->mainUI()->isEnabled() || mFixture->focused() == logoutQuestion(mFixture->window()));
    }
    // Requests started by the keys must finish and the logout question must be gone before the
    // chosen entries are read.
    QTRY_VERIFY_WITH_TIMEOUT(DataHunter::requestQueue().isEmpty() && !logoutQuestion(mFixture->window()),
                             LoadTimeoutMs);
    // Home is visible exactly when Home is the expected choice.
    QCOMPARE(mFixture->home()->isVisible(), chosen == NavigateWidget::Home);
    QCOMPARE(chosenEntries(mFixture->navigate()), QList<int>{chosen});
}

// The signed-in user's name, location and web address, one of his statuses
// and a message he sent hold what a hostile service may send; every screen
// that shows them keeps the window within the screen, shows a bounded text
// and isolates each field.
void tst_MainUIWidget::hostileFieldsStayInTheirPlace_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    // shown is the text that must appear somewhere on screen; it is empty for every row but "nul",
    // where the NUL must show as a replacement character.
    const QString huge(330000, QLatin1Char('w'));
    QTest::addRow("huge") << huge << QString();
    QTest::addRow("long word") << QString(1000, QLatin1Char('m')) << QString();
    QTest::addRow("markup") << QStringLiteral("<b>bold</b><img src='http://127.0.0.1:1/x.png'>") << QString();
    QTest::addRow("right-to-left override") << QString(RightToLeftOverride) + QStringLiteral("anna_k") << QString();
    QTest::addRow("nul") << QStringLiteral("nul") + QChar(0) + QStringLiteral("inside")
                         << QStringLiteral("nul") + QChar(QChar::ReplacementCharacter) + QStringLiteral("inside");
}

void tst_MainUIWidget::hostileFieldsStayInTheirPlace()
{
    QFETCH(QString, field);
    QFETCH(QString, shown);
    LocalService &service = mFixture->service().service();
    // One value goes into name, location and web address, a status tagged "zqhostile" so the
    // search below finds it, and a message to "wei".
    QVERIFY(service.setUserProfile("demo", field, field, QStringLiteral("http://example.org/") + field));
    QVERIFY(!service.addStatus("demo", field + QStringLiteral(" zqhostile")).isEmpty());
    QVERIFY(!service.addMessage("demo", "wei", field).isEmpty());
    const int screenWidth = 1280;
    // Starts true when nothing needs to be found, so only the "nul" row depends on the replacement
    // character appearing.
    bool shownSomewhere = shown.isEmpty();
    // Each screen is checked in turn; the row stops at the first that fails.
    const auto check = [&](const char *where) {
        QVERIFY2(mFixture->window()->width() <= screenWidth,
                 qPrintable(QStringLiteral("%1: the window is %2 px wide").arg(where).arg(mFixture->window()->width())));
        for (const QString &text : shownTexts(mFixture->window())) {
            QVERIFY2(text.size() <= MaxShownText, qPrintable(QStringLiteral("%1: %2 characters shown").arg(where).arg(text.size())));
            QVERIFY2(overridesIsolated(text), where);
            QVERIFY2(!text.contains(QChar(0)), where);
            // Records whether the expected text appeared on any screen checked so far.
            shownSomewhere = shownSomewhere || text.contains(shown);
        }
    };

    QVERIFY(mFixture->signIn());
    check("home item");
    if (QTest::currentTestFailed())
        return;
    // Down moves onto the newest tweet, the hostile status, and Ok opens its detail.
    mFixture->press(Qt::Key_Down);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(mFixture->window()->findChild<MessageDetail *>() && mFixture->window()->findChild<MessageDetail *>()->isVisible());
    check("detail");
    if (QTest::currentTestFailed())
        return;
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(mFixture->home()->isVisible() && mFixture->mainUI()->isEnabled());
    // Each entry is opened from home through red, and checked only once its requests are done and
    // the loading label is hidden.
    for (int entry : {NavigateWidget::Profile, NavigateWidget::Message, NavigateWidget::Friends}) {
        mFixture->press(RemoteKey::Red);
        QTRY_VERIFY(mFixture->home()->isVisible());
        mFixture->openEntry(entry);
        QTRY_VERIFY_WITH_TIMEOUT(!mFixture->home()->isVisible() && DataHunter::requestQueue().isEmpty()
                                     && !mFixture->mainUI()->findChild<DownloadLabel *>()->isVisible(),
                                 LoadTimeoutMs);
        check(entry == NavigateWidget::Profile ? "profile" : entry == NavigateWidget::Message ? "conversation" : "friends");
        if (QTest::currentTestFailed())
            return;
    }
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(mFixture->home()->isVisible());
    mFixture->openSearch();
    // The search term matches the tag added to the hostile status.
    QVERIFY(mFixture->searchFor("zqhostile"));
    QTRY_VERIFY_WITH_TIMEOUT(!mFixture->shownResults().isEmpty(), LoadTimeoutMs);
    check("search result");
    if (QTest::currentTestFailed())
        return;
    // Checked only after every screen has passed.
    QVERIFY2(shownSomewhere, "the replacement character is shown nowhere");
}

// QTEST_MAIN creates the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_MainUIWidget)
#include "tst_mainuiwidget.moc"
