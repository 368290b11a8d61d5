/*
 * Tests the messages screen in the real main window by pressing remote keys through a
 * MainScreenFixture and comparing what the screen shows with what the local service returns or has
 * logged. Each test gets a new fixture from init, which fails unless the service runs, and cleanup
 * destroys it. serviceConversations rebuilds the expected conversation order from the received and
 * sent lists. The helpers openDialog, chooseFollower, typeMessage, focusSend and sendAndExpect
 * each start from where the previous one left the focus, so they are called in that order. Faults
 * set on the service shape its answers for a single test: a delay, a status with a body, or a
 * cursor loop.
 */
#include "mainscreenfixture.h"
#include "screenlists.h"
#include "app/mainwidget.h"
#include "core/displaytime.h"
#include "data/datahunter.h"
#include "data/messagesmanager.h"
#include "data/usersmanager.h"
#include "platform/remotekey.h"
#include "screens/followerlistpage.h"
#include "screens/homewidget.h"
#include "screens/interlocutorinfoitem.h"
#include "screens/messagewidget.h"
#include "screens/msgdialog.h"
#include "screens/msginfoitem.h"
#include "screens/navigatewidget.h"
#include "ui/qkeyboardinput.h"

#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Service paths, used both to read arrays through the fixture and to match request-log entries;
// newMessageRequests compares entry.path with NewMessagePath for exact equality.
const QString ReceivedPath = QStringLiteral("/1.1/direct_messages.json");
const QString SentPath = QStringLiteral("/1.1/direct_messages/sent.json");
const QString NewMessagePath = QStringLiteral("/1.1/direct_messages/new.json");
const QString UserShowPath = QStringLiteral("/1.1/users/show.json");
// Upper bound for waits on actions that go through the service; the slowest delay fault used here
// is 2000 ms, well inside it.
const int ActionTimeoutMs = 15000;

// A conversation as the service holds it: the other person's id and the
// texts, newest first.
struct ServiceConversation
{
    // The other person's id, also the map key in serviceConversations.
    QString userId;
    // Overwritten by every message read for this person, so the name from the last message read
    // wins.
    QString screenName;
    // Latest created_at among the texts; conversations are ordered by it.
    QDateTime newest;
    // Pairs of time and text from both directions, sorted newest first by serviceConversations.
    QList<QPair<QDateTime, QString>> texts;
};

// Collects every descendant of root of type T that is visible, in findChildren order; a null root
// gives an empty list, so callers that take value(0) get nullptr when nothing is shown.
template <typename T>
QList<T *> visibleIn(QWidget *root)
{
    QList<T *> shown;
    if (!root)
        return shown;
    for (T *widget : root->findChildren<T *>()) {
        if (widget->isVisible())
            shown.append(widget);
    }
    return shown;
}

} // namespace

// The messages screen in the real main window, driven by the remote against
// the local service.
class tst_MessageWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void conversationsJoinSentAndReceivedNewestFirst();
    void fiveMessagesPageTwoTwoOne();
    void presetReceiverWhoLeftIsRefusedUntilAnotherIsChosen();
    void lateAnswerForEarlierReceiverIsIgnored();
    void emptyInputRefusedAndNothingSent_data();
    void emptyInputRefusedAndNothingSent();
    void selectOnReceiverDoesNothing();
    void followerListReachesEveryFollower();
    void followerListCursorLoopEndsWithWhatWasRead();
    void sendToNewFollowerComesFirstWithExactIds();
    void failedSendShowsRedTipAndKeepsTexts();
    void okDuringSendSendsOnce();
    void everyVisitLoadsWithoutOwnProfile_data();
    void everyVisitLoadsWithoutOwnProfile();
    void downOnLastPersonTurnsPageAfterPagingBack_data();
    void downOnLastPersonTurnsPageAfterPagingBack();
    void draftKeptWithItsReceiverUntilSent();

private:
    QList<ServiceConversation> serviceConversations();
    MsgDialog *dialog() const;
    FollowerListPage *followerList() const;
    QList<MsgInfoItem *> shownMessages() const;
    QStringList shownTexts() const;
    QStringList shownPeople() const;
    QString focusedPerson() const;
    void openDialog();
    void chooseFollower(const QString &name);
    void typeMessage(const QString &text);
    void focusSend();
    int newMessageRequests() const;
    void sendAndExpect(int sentBefore, const QString &receiver, const QString &text);

    // Made anew in init and reset in cleanup, so no window or service state carries over from one
    // test to the next.
    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_MessageWidget::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    // Every test depends on the local service, so a stopped service fails the test before any key
    // is pressed.
    QVERIFY(mFixture->service().isRunning());
}

void tst_MessageWidget::cleanup()
{
    mFixture.reset();
}

// The demo user's conversations at the service, most recent first.
QList<ServiceConversation> tst_MessageWidget::serviceConversations()
{
    // The demo user's id decides, for each message, whether it was sent or received.
    const QString self = mFixture->service().service().demoAccount().userId;
    QMap<QString, ServiceConversation> byUser;
    for (const QString &path : {ReceivedPath, SentPath}) {
        // A count of 200 asks for the whole list in one read, as far as the service returns it.
        for (const QJsonValue &value : mFixture->serviceArray(path, {{"count", 200}})) {
            const QJsonObject message = value.toObject();
            const bool sent = message.value("sender_id_str").toString() == self;
            // For a sent message the other person is the recipient, otherwise the sender; a
            // message whose sender_id_str equals the demo id goes under its recipient_id_str.
            const QString other = message.value(sent ? "recipient_id_str" : "sender_id_str").toString();
            const QString name = message.value(sent ? "recipient_screen_name" : "sender_screen_name").toString();
            const QDateTime time = toDisplayTime(message.value("created_at").toString());
            // operator[] adds an empty conversation the first time a person is met; the lines
            // below fill it in or update it.
            ServiceConversation &conversation = byUser[other];
            conversation.userId = other;
            conversation.screenName = name;
            conversation.newest = qMax(conversation.newest, time);
            conversation.texts.append({time, message.value("text").toString()});
        }
    }
    QList<ServiceConversation> list = byUser.values();
    for (ServiceConversation &conversation : list) {
        // stable_sort keeps the read order, received before sent, for texts with the same
        // timestamp.
        std::stable_sort(conversation.texts.begin(), conversation.texts.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
    }
    // std::sort is not stable, so two conversations with the same newest time may come in either
    // order.
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.newest > b.newest; });
    return list;
}

MsgDialog *tst_MessageWidget::dialog() const
{
    // nullptr when no dialog is visible, which QTRY_VERIFY(dialog()) and !dialog() checks rely on.
    return visibleIn<MsgDialog>(mFixture->window()).value(0);
}

FollowerListPage *tst_MessageWidget::followerList() const
{
    return visibleIn<FollowerListPage>(mFixture->window()).value(0);
}

QList<MsgInfoItem *> tst_MessageWidget::shownMessages() const
{
    return visibleIn<MsgInfoItem>(mFixture->messages());
}

QStringList tst_MessageWidget::shownTexts() const
{
    QStringList texts;
    // Each item's text goes through readable before it is compared with the service's texts.
    for (MsgInfoItem *item : shownMessages())
        texts.append(readable(item->text()));
    return texts;
}

QStringList tst_MessageWidget::shownPeople() const
{
    QStringList ids;
    for (InterlocutorInfoItem *item : visibleIn<InterlocutorInfoItem>(mFixture->messages()))
        ids.append(item->itemData().value<Follow_Data_S>().userId);
    return ids;
}

QString tst_MessageWidget::focusedPerson() const
{
    // An empty string when the focus is not on a person item.
    auto *item = qobject_cast<InterlocutorInfoItem *>(mFixture->focused());
    return item ? item->itemData().value<Follow_Data_S>().userId : QString();
}

// "New Message" has the focus when the screen opens.
void tst_MessageWidget::openDialog()
{
    // Precondition: called while the messages screen has its initial focus.
    QCOMPARE(mFixture->focusedText(), QStringLiteral("New Message"));
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(dialog());
    // The focused widget's grandparent being the dialog shows the focus moved into it.
    QCOMPARE(mFixture->focused()->parentWidget()->parentWidget(), dialog());
}

// From the receiver edit: the follower button, the list, "More" until the
// name is there, then OK on it.
void tst_MessageWidget::chooseFollower(const QString &name)
{
    // Right from the receiver edit reaches the follower button, and OK on it opens the list.
    mFixture->press(Qt::Key_Right);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(followerList() && !followerList()->names().isEmpty());
    FollowerListPage *list = followerList();
    // At most 10 rounds of "More"; it stops early once the name is listed or the list has nothing
    // more.
    for (int round = 0; !list->names().contains(name) && list->hasMore() && round < 10; ++round) {
        const int shown = list->names().size();
        // "More" sits after the last name, so shown + 1 Downs are enough to reach it from the top.
        for (int i = 0; i < shown + 1 && mFixture->focusedText() != QLatin1String("More"); ++i)
            mFixture->press(Qt::Key_Down);
        QCOMPARE(mFixture->focusedText(), QStringLiteral("More"));
        mFixture->press(RemoteKey::Ok);
        // The page counts as loaded once the list holds more names than before.
        QTRY_VERIFY_WITH_TIMEOUT(list->names().size() > shown, ActionTimeoutMs);
    }
    const int target = list->names().indexOf(name);
    QVERIFY2(target >= 0, qPrintable(list->names().join(',')));
    const int current = list->names().indexOf(mFixture->focusedText());
    QVERIFY(current >= 0);
    // Moves by the index difference; with the focus on index 1 and the name at index 4, that is
    // three presses of Down.
    mFixture->press(target > current ? Qt::Key_Down : Qt::Key_Up, qAbs(target - current));
    QCOMPARE(mFixture->focusedText(), name);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(!followerList());
    // Choosing closes the list and puts the name into the receiver field.
    QCOMPARE(dialog()->receiver(), name);
}

// OK on the text opens the input form; "send" on the keyboard brings the
// text back and the focus to Send.
void tst_MessageWidget::typeMessage(const QString &text)
{
    mFixture->press(RemoteKey::Ok);
    // The keyboard counts as open when it has the focus or when exactly one is visible.
    QTRY_VERIFY(qobject_cast<QKeyBoardInput *>(mFixture->focused())
                || visibleIn<QKeyBoardInput>(mFixture->window()).size() == 1);
    mFixture->typeAndSend(text);
    QTRY_VERIFY(visibleIn<QKeyBoardInput>(mFixture->window()).isEmpty());
    // Once the keyboard closes, the dialog must hold exactly the typed text.
    QCOMPARE(dialog()->content(), text);
}

void tst_MessageWidget::focusSend()
{
    // At most three Downs, stopping as soon as Send has the focus.
    for (int i = 0; i < 3 && mFixture->focusedText() != QLatin1String("Send"); ++i)
        mFixture->press(Qt::Key_Down);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Send"));
}

int tst_MessageWidget::newMessageRequests() const
{
    int count = 0;
    // Counts every new-message request the service logged, whether it succeeded or not.
    for (const RequestLogEntry &entry : mFixture->service().service().requestLog())
        count += entry.path == NewMessagePath ? 1 : 0;
    return count;
}

// OK on Send; the service then holds one message more, to receiver.
void tst_MessageWidget::sendAndExpect(int sentBefore, const QString &receiver, const QString &text)
{
    focusSend();
    mFixture->press(RemoteKey::Ok);
    // The dialog closing marks the end of the send.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog(), ActionTimeoutMs);
    const QJsonArray sent = mFixture->serviceArray(SentPath, {{"count", 200}});
    QCOMPARE(sent.size(), sentBefore + 1);
    // Checks the first entry of the sent list, taken to be the message just sent.
    QCOMPARE(sent.at(0).toObject().value("recipient_screen_name").toString(), receiver);
    QCOMPARE(sent.at(0).toObject().value("text").toString(), text);
}

void tst_MessageWidget::conversationsJoinSentAndReceivedNewestFirst()
{
    QVERIFY(mFixture->openMessages());
    const QList<ServiceConversation> expected = serviceConversations();
    QStringList expectedIds;
    for (const ServiceConversation &conversation : expected)
        expectedIds.append(conversation.userId);
    QCOMPARE(mFixture->messages()->interlocutorIds(), expectedIds);
    // The demo data holds eight conversations.
    QCOMPARE(expectedIds.size(), 8);

    const QList<InterlocutorInfoItem *> people = visibleIn<InterlocutorInfoItem>(mFixture->messages());
    QCOMPARE(people.size(), 8);
    QCOMPARE(people.at(0)->itemData().value<Follow_Data_S>().screenName, expected.at(0).screenName);
    QVERIFY(people.at(0)->isSelected());
    QVERIFY(!people.at(1)->isSelected());
    // The first conversation's two newest messages, sent and received alike.
    QCOMPARE(shownTexts(), (QStringList{expected.at(0).texts.at(0).second, expected.at(0).texts.at(1).second}));
    // Nothing of either list has the focus yet; both know their totals.
    QCOMPARE(ScreenLists::ratios(mFixture->messages()),
             (QStringList{"0/8", QStringLiteral("0/%1").arg(expected.at(0).texts.size())}));

    // Down to the people, to the fourth, OK: its conversation is shown.
    mFixture->press(Qt::Key_Down);
    // The first Down enters the people list on the first person; three more reach index 3.
    mFixture->press(Qt::Key_Down, 3);
    mFixture->press(RemoteKey::Ok);
    QCOMPARE(mFixture->messages()->currentInterlocutorId(), expected.at(3).userId);
    QVERIFY(people.at(3)->isSelected());
    QVERIFY(!people.at(0)->isSelected());
    QCOMPARE(shownTexts().value(0), expected.at(3).texts.at(0).second);
    // OK again on the same person goes to the messages.
    mFixture->press(RemoteKey::Ok);
    // A second OK on the selected person moves the focus to its first message.
    QCOMPARE(qobject_cast<MsgInfoItem *>(mFixture->focused()), shownMessages().value(0));
}

void tst_MessageWidget::fiveMessagesPageTwoTwoOne()
{
    QVERIFY(mFixture->openMessages());
    const QList<ServiceConversation> expected = serviceConversations();
    int index = -1;
    // Finds the first conversation with exactly five texts; once index is set, the loop condition
    // ends the loop.
    for (int i = 0; i < expected.size() && index < 0; ++i)
        index = expected.at(i).texts.size() == 5 ? i : -1;
    QVERIFY(index >= 0);
    const auto &texts = expected.at(index).texts;
    mFixture->press(Qt::Key_Down);
    // index Downs from the first person reach the chosen conversation.
    mFixture->press(Qt::Key_Down, index);
    mFixture->press(RemoteKey::Ok);
    if (index == 0)
        mFixture->press(Qt::Key_Right);
    QCOMPARE(shownTexts(), (QStringList{texts.at(0).second, texts.at(1).second}));
    // Right moves the focus from the people list to the messages.
    mFixture->press(Qt::Key_Right);
    QVERIFY(qobject_cast<MsgInfoItem *>(mFixture->focused()));

    // Two messages a page, so five texts page as 2, 2 and 1.
    mFixture->press(RemoteKey::Yellow);
    QCOMPARE(shownTexts(), (QStringList{texts.at(2).second, texts.at(3).second}));
    mFixture->press(RemoteKey::Yellow);
    QCOMPARE(shownTexts(), QStringList{texts.at(4).second});
    // The second item stays, hidden; no sixth page.
    QCOMPARE(mFixture->messages()->findChildren<MsgInfoItem *>().size(), 2);
    // Yellow on the last page stays there.
    mFixture->press(RemoteKey::Yellow);
    QCOMPARE(shownTexts(), QStringList{texts.at(4).second});
    // Green goes back one page.
    mFixture->press(RemoteKey::Green);
    QCOMPARE(shownTexts(), (QStringList{texts.at(2).second, texts.at(3).second}));
    // Down through the page edge turns the page as well.
    mFixture->press(Qt::Key_Down, 2);
    QCOMPARE(shownTexts(), QStringList{texts.at(4).second});
}

void tst_MessageWidget::presetReceiverWhoLeftIsRefusedUntilAnotherIsChosen()
{
    QVERIFY(mFixture->openMessages());
    const ServiceConversation first = serviceConversations().at(0);
    // The first conversation's person stops following the demo user at the service.
    QVERIFY(mFixture->service().service().stopFollowing(first.screenName, "demo"));
    // The sent count before the test, so that sendAndExpect can expect exactly one more.
    const int before = mFixture->serviceArray(SentPath, {{"count", 200}}).size();

    // The blue key opens the dialog for the selected conversation.
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(dialog());
    QCOMPARE(dialog()->receiver(), first.screenName);
    const QString refused = QStringLiteral("Cannot send message to %1 who doesn't follow you!").arg(first.screenName);
    // The refusal tip appears only after the service answers, so the check waits for it.
    QTRY_COMPARE_WITH_TIMEOUT(readable(MsgDialog::tipText()), refused, ActionTimeoutMs);
    // Down moves from the receiver edit to the text.
    mFixture->press(Qt::Key_Down);
    typeMessage("Are you still there?");
    focusSend();
    mFixture->press(RemoteKey::Ok);
    // Send is refused: the tip stays, the focus stays in the dialog, and no new-message request
    // reaches the service.
    QCOMPARE(readable(MsgDialog::tipText()), refused);
    QCOMPARE(mFixture->focused()->parentWidget()->parentWidget(), dialog());
    QCOMPARE(dialog()->receiver(), first.screenName);
    QCOMPARE(newMessageRequests(), 0);

    // Another receiver, who follows: sent.
    const QString other = serviceConversations().at(1).screenName;
    // A follower chosen from the list replaces the refused receiver.
    chooseFollower(other);
    sendAndExpect(before, other, "Are you still there?");
}

// The test for a receiver who left answers only after another receiver was
// chosen: it no longer matters.
void tst_MessageWidget::lateAnswerForEarlierReceiverIsIgnored()
{
    QVERIFY(mFixture->openMessages());
    const QList<ServiceConversation> conversations = serviceConversations();
    const QString left = conversations.at(0).screenName;
    const QString other = conversations.at(1).screenName;
    QVERIFY(mFixture->service().service().stopFollowing(left, "demo"));
    ServiceFault slow;
    // Delays only the first friendship check (times = 1) by 2000 ms, so its answer comes after the
    // receiver has changed.
    slow.pathPrefix = QStringLiteral("/1.1/friendships/exists.json");
    slow.kind = ServiceFault::Kind::Delay;
    slow.delayMs = 2000;
    slow.times = 1;
    mFixture->service().service().setFault(slow);
    const int before = mFixture->serviceArray(SentPath, {{"count", 200}}).size();

    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(dialog());
    QCOMPARE(dialog()->receiver(), left);
    chooseFollower(other);
    typeMessage("Hello again");
    // 2500 ms is longer than the 2000 ms delay, so the late answer has arrived by now.
    QTest::qWait(2500);
    // The late refusal did not replace the default tip.
    QCOMPARE(MsgDialog::tipText(), QStringLiteral("Tip: you can select a follower from the icon list to send direct message"));
    sendAndExpect(before, other, "Hello again");
}

void tst_MessageWidget::emptyInputRefusedAndNothingSent_data()
{
    QTest::addColumn<bool>("noConversations");
    QTest::addColumn<QString>("tip");
    // Whether the focus should return to the receiver field rather than to the text.
    QTest::addColumn<bool>("focusOnReceiver");
    QTest::addRow("empty receiver") << true << "Please input message receiver!" << true;
    QTest::addRow("empty text") << false << "Please input message content!" << false;
}

void tst_MessageWidget::emptyInputRefusedAndNothingSent()
{
    QFETCH(bool, noConversations);
    QFETCH(QString, tip);
    QFETCH(bool, focusOnReceiver);
    if (noConversations) {
        // A user without direct messages: no receiver is preset.
        for (const QString &path : {ReceivedPath, SentPath}) {
            ServiceFault none;
            none.pathPrefix = path;
            none.status = 200;
            none.body = "[]";
            mFixture->service().service().setFault(none);
        }
        QVERIFY(mFixture->signIn());
        // From the home screen after sign-in, Up and then Right twice reach the messages entry.
        mFixture->press(Qt::Key_Up);
        mFixture->press(Qt::Key_Right, 2);
        mFixture->press(RemoteKey::Ok);
        QTRY_VERIFY(mFixture->messages() && mFixture->messages()->isVisible());
        QTRY_COMPARE(mFixture->focusedText(), QStringLiteral("New Message"));
        mFixture->press(RemoteKey::Ok);
        QTRY_VERIFY(dialog());
        // With no conversations, no receiver is preset.
        QCOMPARE(dialog()->receiver(), QString());
        mFixture->press(Qt::Key_Down);
        typeMessage("Hello");
    } else {
        QVERIFY(mFixture->openMessages());
        openDialog();
        // In the other row a receiver is preset and the text stays empty.
        QVERIFY(!dialog()->receiver().isEmpty());
    }
    focusSend();
    mFixture->press(RemoteKey::Ok);
    QCOMPARE(MsgDialog::tipText(), tip);
    QLabel *tipLabel = nullptr;
    for (QLabel *label : dialog()->findChildren<QLabel *>())
        tipLabel = label->text() == tip ? label : tipLabel;
    QVERIFY(tipLabel && tipLabel->styleSheet().contains("red"));
    // The focus returns to the field that was empty.
    QCOMPARE(mFixture->focusedText(), focusOnReceiver ? dialog()->receiver() : dialog()->content());
    QVERIFY(mFixture->focused() != nullptr && mFixture->focusedText() != QLatin1String("Send"));
    // Gives a stray send time to reach the service log before the count is checked.
    QTest::qWait(300);
    QCOMPARE(newMessageRequests(), 0);
}

void tst_MessageWidget::selectOnReceiverDoesNothing()
{
    QVERIFY(mFixture->openMessages());
    openDialog();
    QWidget *receiverEdit = mFixture->focused();
    const QString receiver = dialog()->receiver();
    mFixture->press(RemoteKey::Ok);
    QTest::qWait(200);
    // OK on the receiver edit neither moves the focus, changes the receiver, opens the list nor
    // opens the keyboard.
    QCOMPARE(mFixture->focused(), receiverEdit);
    QCOMPARE(dialog()->receiver(), receiver);
    QVERIFY(!followerList());
    QVERIFY(visibleIn<QKeyBoardInput>(mFixture->window()).isEmpty());
    // Return closes the dialog; the screen has the focus on its button again.
    mFixture->press(RemoteKey::Return);
    QVERIFY(!dialog());
    QCOMPARE(mFixture->focusedText(), QStringLiteral("New Message"));
}

void tst_MessageWidget::followerListReachesEveryFollower()
{
    QVERIFY(mFixture->openMessages());
    openDialog();
    mFixture->press(Qt::Key_Right);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(followerList() && !followerList()->names().isEmpty());
    FollowerListPage *list = followerList();
    for (int round = 0; list->hasMore() && round < 10; ++round) {
        const int shown = list->names().size();
        // Ten presses of Yellow bring the focus to the "More" row at the end.
        mFixture->press(RemoteKey::Yellow, 10);
        QCOMPARE(mFixture->focusedText(), QStringLiteral("More"));
        mFixture->press(RemoteKey::Ok);
        // Waits either for more names or for the list to report nothing more.
        QTRY_VERIFY_WITH_TIMEOUT(list->names().size() > shown || !list->hasMore(), ActionTimeoutMs);
        // After loading, the focus is on the first new name, at index shown.
        QCOMPARE(mFixture->focusedText(), list->names().value(shown));
    }
    // All 27 followers of the demo user, each once.
    QStringList names = list->names();
    // The demo user has 27 followers.
    QCOMPARE(names.size(), 27);
    names.removeDuplicates();
    QCOMPARE(names.size(), 27);
    QVERIFY(names.contains("kenji"));
    // Return closes the list, the follower button has the focus again.
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(!followerList());
    QVERIFY(qobject_cast<QPushButton *>(mFixture->focused()));
}

// Every page of the followers leads back to itself: the list shows what was
// read after two requests, and Return closes it.
void tst_MessageWidget::followerListCursorLoopEndsWithWhatWasRead()
{
    const QString path = QStringLiteral("/1.1/followers/ids.json");
    QVERIFY(mFixture->openMessages());
    const QStringList ids =
        mFixture->serviceIds(path, mFixture->service().service().demoAccount().userId).mid(0, 3);
    mFixture->service().service().setFault(cursorLoopFault(path, ids));
    // The request count is taken before opening, so only this test's requests are counted.
    const int before = mFixture->serviceRequests(path);
    openDialog();
    mFixture->press(Qt::Key_Right);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(followerList() && followerList()->names().size() == 3, ActionTimeoutMs);
    FollowerListPage *list = followerList();
    // "More" is pressed only if the list offers it after the first page.
    if (list->hasMore()) {
        mFixture->press(RemoteKey::Yellow, 2);
        mFixture->press(RemoteKey::Ok);
    }
    // Loading is over when no request is queued and the list offers nothing more.
    QTRY_VERIFY(DataHunter::requestQueue().isEmpty() && !list->hasMore());
    // Time for any further request to be made, so that the counts below would show it.
    QTest::qWait(500);
    QCOMPARE(list->names().size(), 3);
    // Exactly two requests to the followers path, with no endless paging.
    QCOMPARE(mFixture->serviceRequests(path) - before, 2);
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(!followerList());
}

void tst_MessageWidget::sendToNewFollowerComesFirstWithExactIds()
{
    QVERIFY(mFixture->openMessages());
    QVERIFY(!mFixture->messages()->interlocutorIds().isEmpty());
    openDialog();
    // kenji follows the demo user, has never written, and has an id above 2^53.
    chooseFollower("kenji");
    // After choosing, the tip asks for the content.
    QCOMPARE(MsgDialog::tipText(), QStringLiteral("Please input message content!"));
    // The emoji lies outside the basic plane and checks that UTF-8 text arrives unchanged.
    const QString text = QString::fromUtf8("Hi Kenji, welcome 😀");
    typeMessage(text);
    // typeMessage leaves the focus on Send, so OK sends at once.
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Send"));
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog(), ActionTimeoutMs);

    const QJsonObject sent = mFixture->serviceArray(SentPath, {{"count", 1}}).at(0).toObject();
    QCOMPARE(sent.value("recipient_screen_name").toString(), QStringLiteral("kenji"));
    QCOMPARE(sent.value("text").toString(), text);
    const QString kenjiId = sent.value("recipient_id_str").toString();
    // An id above 2^53 cannot be held exactly as a double, so it is kept as a string and checked
    // as an unsigned 64-bit number.
    QVERIFY(kenjiId.toULongLong() > (1ULL << 53));
    // The new conversation comes first, selected and focused, its message first.
    QCOMPARE(mFixture->messages()->interlocutorIds().value(0), kenjiId);
    QCOMPARE(mFixture->messages()->currentInterlocutorId(), kenjiId);
    QCOMPARE(shownTexts(), QStringList{text});
    auto *focusedPerson = qobject_cast<InterlocutorInfoItem *>(mFixture->focused());
    QVERIFY(focusedPerson && focusedPerson->isSelected());
    QCOMPARE(focusedPerson->itemData().value<Follow_Data_S>().userId, kenjiId);
}

void tst_MessageWidget::failedSendShowsRedTipAndKeepsTexts()
{
    QVERIFY(mFixture->openMessages());
    const int before = mFixture->serviceArray(SentPath, {{"count", 200}}).size();
    ServiceFault down;
    down.pathPrefix = NewMessagePath;
    down.status = 503;
    // Service unavailable, with an error body in the service's error format.
    down.body = R"({"errors":[{"code":130,"message":"Over capacity"}]})";
    mFixture->service().service().setFault(down);
    openDialog();
    const QString receiver = dialog()->receiver();
    mFixture->press(Qt::Key_Down);
    typeMessage("Still there?");
    // The focus is on Send after typing, so this OK sends.
    mFixture->press(RemoteKey::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(MsgDialog::tipText(), QStringLiteral("Failed to send message, please try again later."),
                              ActionTimeoutMs);
    QVERIFY(dialog());
    QCOMPARE(dialog()->receiver(), receiver);
    QCOMPARE(dialog()->content(), QStringLiteral("Still there?"));
    // After the failure, the focus returns to the receiver field.
    QCOMPARE(mFixture->focusedText(), receiver);
    // Faults are cleared first so that the sent-list read below gets a normal answer.
    mFixture->service().service().clearFaults();
    QCOMPARE(mFixture->serviceArray(SentPath, {{"count", 200}}).size(), before);
}

void tst_MessageWidget::okDuringSendSendsOnce()
{
    QVERIFY(mFixture->openMessages());
    const int before = mFixture->serviceArray(SentPath, {{"count", 200}}).size();
    ServiceFault slow;
    slow.pathPrefix = NewMessagePath;
    slow.kind = ServiceFault::Kind::Delay;
    // No times are set on this fault; the send waits 1500 ms at the service.
    slow.delayMs = 1500;
    mFixture->service().service().setFault(slow);
    openDialog();
    mFixture->press(Qt::Key_Down);
    typeMessage("Only once");
    // OK pressed again, twice, while the message is on its way.
    int pressed = 0;
    for (int delay : {300, 700}) {
        // Presses OK at 300 and 700 ms while the send is still delayed; the lambdas run during the
        // QTRY wait below, and pressed counts that they did.
        QTimer::singleShot(delay, this, [this, &pressed] {
            ++pressed;
            mFixture->press(RemoteKey::Ok);
        });
    }
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog(), ActionTimeoutMs);
    QCOMPARE(pressed, 2);
    QTest::qWait(500);
    // Only one new-message request despite three presses of OK.
    QCOMPARE(newMessageRequests(), 1);
    QCOMPARE(mFixture->serviceArray(SentPath, {{"count", 200}}).size(), before + 1);
    QVERIFY(!dialog());
}

void tst_MessageWidget::everyVisitLoadsWithoutOwnProfile_data()
{
    QTest::addColumn<int>("cacheSeconds");
    // With 60 seconds the conversations stay cached across the visits; with 1 second they expire
    // before each one.
    QTest::addRow("messages still cached") << 60;
    QTest::addRow("messages asked for again") << 1;
}

// The sign-in's own user check failed, so the signed-in user's profile is
// not cached; the conversations do not need it. Each visit ends with them
// shown, and a visit after they expired asks the service again.
void tst_MessageWidget::everyVisitLoadsWithoutOwnProfile()
{
    QFETCH(int, cacheSeconds);
    // Page cache lifetime in seconds.
    mFixture->service().config().set("Max/PageCacheSeconds", cacheSeconds);
    // Own-profile requests fail, so no own profile gets cached.
    mFixture->failRequests(UserShowPath);
    QVERIFY(mFixture->openMessages());
    const QStringList people = mFixture->messages()->interlocutorIds();
    // Visits 2 and 3; openMessages made the first.
    for (int visit = 2; visit <= 3; ++visit) {
        if (cacheSeconds == 1)
            QTRY_VERIFY_WITH_TIMEOUT(!MessagesManager::isMessageCacheValid(), ActionTimeoutMs);
        // Red goes back home; the next visit starts only once no request is queued.
        mFixture->press(RemoteKey::Red);
        QTRY_VERIFY_WITH_TIMEOUT(mFixture->home()->isVisible() && DataHunter::requestQueue().isEmpty(),
                                 ActionTimeoutMs);
        mFixture->openEntry(NavigateWidget::Message);
        QTRY_VERIFY_WITH_TIMEOUT(mFixture->messages()->isVisible(), ActionTimeoutMs);
        QCOMPARE(mFixture->focusedText(), QStringLiteral("New Message"));
        QCOMPARE(mFixture->messages()->interlocutorIds(), people);
        QCOMPARE(shownPeople(), people);
    }
    UserStaticInfo self;
    // The own profile is still absent from the cache.
    QVERIFY(UsersManager::getUserStaticInfo(mFixture->service().service().demoAccount().userId, self) != SUCCESS);
    // Expired caches mean one request per visit, three in all; a cache that is still valid means
    // only the first.
    QCOMPARE(mFixture->serviceRequests(ReceivedPath), cacheSeconds == 1 ? 3 : 1);
}

void tst_MessageWidget::downOnLastPersonTurnsPageAfterPagingBack_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addRow("yellow, then green") << QList<int>{Qt::Key_Down, RemoteKey::Yellow, RemoteKey::Green};
    QTest::addRow("Down past the last person, then Up past the first")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up};
}

// Three people a page: the keys go to the second page and back, which puts
// the focus on the last person of the first; Down then turns the page.
void tst_MessageWidget::downOnLastPersonTurnsPageAfterPagingBack()
{
    QFETCH(QList<int>, keys);
    // Three people a page, so eight people fill pages of 3, 3 and 2.
    mFixture->service().config().set("Murmelo/Follow_Item", 3);
    QVERIFY(mFixture->openMessages());
    const QStringList people = mFixture->messages()->interlocutorIds();
    QCOMPARE(people.size(), 8);
    for (int key : qAsConst(keys))
        mFixture->press(Qt::Key(key));
    QCOMPARE(shownPeople(), people.mid(0, 3));
    // Both key paths end on the third person, the last of the first page.
    QCOMPARE(focusedPerson(), people.at(2));

    mFixture->press(Qt::Key_Down);
    QCOMPARE(shownPeople(), people.mid(3, 3));
    // Down from the last person shows the second page with its first person focused.
    QCOMPARE(focusedPerson(), people.at(3));
}

// Typing with the remote takes minutes: Return keeps the text with the
// receiver it was typed for, also when another conversation is selected
// meanwhile. Once it is sent, the dialog starts afresh.
void tst_MessageWidget::draftKeptWithItsReceiverUntilSent()
{
    QVERIFY(mFixture->openMessages());
    const QList<ServiceConversation> conversations = serviceConversations();
    const int before = mFixture->serviceArray(SentPath, {{"count", 200}}).size();
    const QString text = QStringLiteral("A long story, typed key by key");
    openDialog();
    const QString receiver = dialog()->receiver();
    QCOMPARE(receiver, conversations.at(0).screenName);
    mFixture->press(Qt::Key_Down);
    typeMessage(text);
    // Return closes the dialog, keeping the typed text as a draft.
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(!dialog());

    // The second conversation selected, the dialog opened again.
    mFixture->press(Qt::Key_Down, 2);
    mFixture->press(RemoteKey::Ok);
    QCOMPARE(mFixture->messages()->currentInterlocutorId(), conversations.at(1).userId);
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(dialog());
    // The draft keeps its own receiver, not the newly selected conversation's.
    QCOMPARE(dialog()->receiver(), receiver);
    QCOMPARE(dialog()->content(), text);
    sendAndExpect(before, receiver, text);

    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(dialog());
    // After the send the text starts empty, while the receiver stays.
    QCOMPARE(dialog()->content(), QString());
    QCOMPARE(dialog()->receiver(), receiver);
}

// The moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tst_MessageWidget)
#include "tst_messagewidget.moc"
