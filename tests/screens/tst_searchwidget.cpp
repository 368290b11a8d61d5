/*
 * Tests the search screen of the real main window by pressing remote keys, with a fresh fixture
 * built in init and destroyed in cleanup. init requires the local service to be running and a
 * sign-in to succeed before it opens search, then waits until the entry is shown. Each test
 * presses keys and then checks several things: which widget has focus, where the focus frame sits,
 * whether the entry's button is highlighted, the help bar captions, and which of the entry,
 * results and home widgets is visible. Three anonymous helpers read the visible help bar captions,
 * the entry's text box and whether an on-screen keyboard is up.
 */
#include "mainscreenfixture.h"
#include "app/mainwidget.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/mainuiwidget.h"
#include "screens/navigatewidget.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "ui/focusframe.h"
#include "ui/qkeyboardinput.h"
#include "ui/qshortcutkey.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The captions of the help bar's keys now shown.
QStringList helpBarCaptions(MainUIWidget *main)
{
    QStringList captions;
    // Hidden keys add an empty placeholder. isVisibleTo(main) judges visibility relative to main,
    // so the result does not depend on whether the top-level window is itself shown.
    for (QPushButton *key : main->findChild<QShortCutKey *>()->findChildren<QPushButton *>())
        captions << (key->isVisibleTo(main) ? key->text() : QString());
    // Drops the placeholders, and also any visible key whose text is empty, so only non-empty
    // captions remain, in child order.
    captions.removeAll(QString());
    return captions;
}

QString boxText(SearchWidget *search)
{
    // Reads the first QLineEdit under the entry, the same box the focus frame is compared against
    // in searchEntryHighlightsInputBox.
    return search->findChild<QLineEdit *>()->text();
}

bool keyboardShown(QWidget *window)
{
    QKeyBoardInput *input = window->findChild<QKeyBoardInput *>();
    // Gives false while no keyboard widget exists yet, so tests can call it before the first one
    // is created.
    return input && input->isVisible();
}

} // namespace

// The search entry in the real main window, driven by the remote against
// the local service.
class tst_SearchWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchEntryHighlightsInputBox();
    void emptyTextKeepsHighlightOnInputBox();
    void returnFromKeyboardKeepsEarlierText();
    void searchShowsResultsAndPagingKeys();
    void returnFromResultsGoesBackToEmptyInput();
    void otherEntryLeavesSearchMode();

private:
    // Held by pointer so each test row gets a new window and sign-in, and cleanup can destroy it
    // before the next init.
    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_SearchWidget::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    QVERIFY(mFixture->service().isRunning());
    QVERIFY(mFixture->signIn());
    mFixture->openSearch();
    // QTRY_VERIFY keeps processing events until the condition holds or the timeout passes, so
    // searchEntry() may still be null on early tries; the && keeps that from being dereferenced.
    QTRY_VERIFY(mFixture->searchEntry() && mFixture->searchEntry()->isVisible());
}

void tst_SearchWidget::cleanup()
{
    mFixture.reset();
}

void tst_SearchWidget::searchEntryHighlightsInputBox()
{
    SearchWidget *search = mFixture->searchEntry();
    QCOMPARE(mFixture->focused(), search);
    QVERIFY(!search->isButtonHighlighted());
    // Focus is reported on the SearchWidget, but the frame is drawn around its inner line edit.
    QCOMPARE(FocusFrame::framedWidget(), search->findChild<QLineEdit *>());
    QCOMPARE(mFixture->navigate()->selectedIndex(), 4);
    // Green and yellow wait for results.
    QCOMPARE(helpBarCaptions(mFixture->mainUI()), (QStringList{"Main Menu", "Return"}));
}

// With no text the button cannot be reached: Right leaves the box
// highlighted, and OK then opens the keyboard for the box.
void tst_SearchWidget::emptyTextKeepsHighlightOnInputBox()
{
    SearchWidget *search = mFixture->searchEntry();
    mFixture->press(Qt::Key_Right);
    QVERIFY(!search->isButtonHighlighted());
    QCOMPARE(mFixture->focused(), search);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(keyboardShown(mFixture->window()));
    // Return inside the keyboard closes it without sending, and focus goes back to the entry.
    mFixture->press(RemoteKey::Return);
    QTRY_COMPARE(mFixture->focused(), search);
    QVERIFY(!keyboardShown(mFixture->window()));
    // With the text still empty, Right again leaves the highlight on the box and no results widget
    // is created.
    mFixture->press(Qt::Key_Right);
    QVERIFY(!search->isButtonHighlighted());
    QVERIFY(!mFixture->searchResults());
}

void tst_SearchWidget::returnFromKeyboardKeepsEarlierText()
{
    SearchWidget *search = mFixture->searchEntry();
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(keyboardShown(mFixture->window()));
    mFixture->typeAndSend("tea");
    QTRY_COMPARE(mFixture->focused(), search);
    QCOMPARE(boxText(search), QStringLiteral("tea"));
    // The keyboard starts empty; Return in it keeps the text searched for.
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(keyboardShown(mFixture->window()));
    mFixture->press(RemoteKey::Return);
    QTRY_COMPARE(mFixture->focused(), search);
    // Checks searchText rather than the box, since the cancelled keyboard must not clear the last
    // search term.
    QCOMPARE(search->searchText(), QStringLiteral("tea"));
    // Once there is text, Right can reach the button and Left brings the highlight back to the
    // box.
    mFixture->press(Qt::Key_Right);
    QVERIFY(search->isButtonHighlighted());
    mFixture->press(Qt::Key_Left);
    QVERIFY(!search->isButtonHighlighted());
}

void tst_SearchWidget::searchShowsResultsAndPagingKeys()
{
    QVERIFY(mFixture->searchFor("tea"));
    SearchResultWidget *results = mFixture->searchResults();
    QCOMPARE(results->searchText(), QStringLiteral("tea"));
    QVERIFY(!mFixture->searchEntry()->isVisible());
    // With results shown, the paging keys appear between Main Menu and Return.
    QCOMPARE(helpBarCaptions(mFixture->mainUI()), (QStringList{"Main Menu", "Page Up", "Page Down", "Return"}));
    QCOMPARE(mFixture->navigate()->selectedIndex(), 4);
}

void tst_SearchWidget::returnFromResultsGoesBackToEmptyInput()
{
    QVERIFY(mFixture->searchFor("tea"));
    // Waits for results to be listed, so the next Return goes to the results rather than to an
    // entry still loading.
    QTRY_VERIFY(!mFixture->shownResults().isEmpty());
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(mFixture->searchEntry()->isVisible());
    QCOMPARE(mFixture->focused(), mFixture->searchEntry());
    // Coming back from results clears the box instead of keeping "tea".
    QCOMPARE(boxText(mFixture->searchEntry()), QString());
    QVERIFY(!mFixture->searchResults()->isVisible());
    QCOMPARE(helpBarCaptions(mFixture->mainUI()), (QStringList{"Main Menu", "Return"}));
    // Return on the input is no longer the results' Return: the bar, then logout.
    mFixture->press(RemoteKey::Return);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Search"));
}

// Home after results: Return there is Home's own, not a way back to search.
void tst_SearchWidget::otherEntryLeavesSearchMode()
{
    QVERIFY(mFixture->searchFor("tea"));
    QTRY_VERIFY(!mFixture->shownResults().isEmpty());
    // Red leaves results for Home; polling covers the time the switch takes.
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(mFixture->home()->isVisible());
    // Return on Home keeps Home shown and does not bring the search entry back.
    mFixture->press(RemoteKey::Return);
    QVERIFY(mFixture->home()->isVisible());
    QVERIFY(!mFixture->searchEntry()->isVisible());
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Home"));
}

QTEST_MAIN(tst_SearchWidget)
#include "tst_searchwidget.moc"
