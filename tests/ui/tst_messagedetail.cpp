/*
 * Checks MessageDetail, the tweet detail shown inside a QPopUpForm. For own, others', retweeted,
 * protected and id-less tweets, it checks the help bar's captions and the form or signal each
 * colour key leads to. It checks that arrows and Ok keep the form open and that Return closes it.
 * It also checks how the red key's favourite request to the test service changes the star, the
 * record and the captions, both when accepted and when refused. initTestCase signs the demo
 * account in; the favourite tests open the detail through ShownDetail and script the service's
 * answers.
 */
#include "core/systemconfig.h"
#include "data/tweet_data_s.h"
#include "net/signedinaccount.h"
#include "platform/remotekey.h"
#include "screens/contentuiwidget.h"
#include "screens/tweetactions.h"
#include "support/remotekey.h"
#include "support/resultformcounter.h"
#include "support/servicefixture.h"
#include "ui/label.h"
#include "ui/messagedetail.h"
#include "ui/operateresultwidget.h"
#include "ui/qpopupform.h"
#include "ui/qshortcutkey.h"

#include <QPushButton>
#include <QtTest>

namespace {

// The id the demo sign-in must yield; tweet() puts it into own records so that the detail treats
// them as the viewer's.
const char SignedInId[] = "4816309";
const char OtherTweetId[] = "9007199254741118";
const int NoForm = -1;
const int ProfileSignal = -2;

// The three flags set ownership, retweeted and protected; the id defaults to "1234", and the
// id-less rows pass an empty one.
Tweet_Data_S tweet(bool own, bool retweeted, bool isProtected, const QString &id = "1234")
{
    Tweet_Data_S record;
    record.userId = own ? SignedInId : "26457513";
    record.name = own ? "Demo Viewer" : "Ana";
    record.screenName = own ? "demo" : "ana";
    record.text = "Boa noite a todos!";
    record.createdTime = "2024.04.01 at 13:51";
    record.tweetId = id;
    record.isRetweeted = retweeted;
    record.isProtected = isProtected;
    return record;
}

// The captions of the help bar: hidden keys as "-", disabled ones with "!".
QString captions(const MessageDetail &detail)
{
    QStringList texts;
    // Buttons are read in findChildren order, which the expected strings take to be red, green,
    // yellow, blue, return.
    for (const QPushButton *button : detail.findChild<QShortCutKey *>()->findChildren<QPushButton *>()) {
        if (button->isHidden())
            texts << "-";
        else
            texts << button->text() + (button->isEnabled() ? "" : "!");
    }
    return texts.join('|');
}

// A tweet's detail on a screen of 1280x720, shown with the focus, as a
// screen opens it.
struct ShownDetail
{
    QWidget screen;
    QWidget anchor{&screen};
    // Members are destroyed in reverse order, so host and anchor go before the screen that parents
    // them; were the parent destroyed first, it would delete them a second time.
    QPopUpForm host{POPUP_FORM_TWEET_MSG, &anchor};
    // The list screen whose tweet actions the detail runs.
    ContentUIWidget listScreen;
    MessageDetail *detail = nullptr;

    bool open(const Tweet_Data_S &record)
    {
        host.setActionHandler(new TweetActions(&listScreen));
        screen.resize(1280, 720);
        host.setData(0, QVariant::fromValue(record));
        host.initForm();
        screen.show();
        detail = host.findChild<MessageDetail *>();
        // Opening fails if initForm built no MessageDetail or if the screen never became active.
        if (!detail || !QTest::qWaitForWindowActive(&screen))
            return false;
        detail->setFocus();
        return true;
    }
};

} // namespace

class tst_MessageDetail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void colourKeysFollowTheTweet_data();
    void colourKeysFollowTheTweet();
    void arrowsAndReturnStayOnTheDetail();
    void redTogglesTheFavouriteOnTheService();
    void refusedFavouriteIsToldAndChangesNothing();

private:
    ServiceFixture mService;
};

void tst_MessageDetail::initTestCase()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    QVERIFY(mService.isRunning());
    mService.signInDemo();
    // Own tweets count as the viewer's only if this id matches SignedInId.
    QCOMPARE(SignedInAccount::userId(), QString(SignedInId));
}

void tst_MessageDetail::colourKeysFollowTheTweet_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<Tweet_Data_S>("record");
    // Left to right in the remote's order: red, green, yellow, blue, return.
    QTest::addColumn<QString>("shownCaptions");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("nextForm");

    const Tweet_Data_S own = tweet(true, false, false);
    const Tweet_Data_S other = tweet(false, false, false);
    const Tweet_Data_S retweeted = tweet(false, true, false);
    const Tweet_Data_S locked = tweet(false, false, true);
    const QString ownBar = "Favorite|Reply|-|Delete|Return";
    const QString otherBar = "Favorite|Retweet|-|Reply|Return";
    const int home = POPUP_FORM_TWEET_MSG;
    const int friendForm = POPUP_FORM_FRIEND_MSG;

    QTest::addRow("own: green replies") << home << own << ownBar << int(RemoteKey::Green) << 5;
    QTest::addRow("own: blue deletes") << home << own << ownBar << int(RemoteKey::Blue) << 12;
    QTest::addRow("own: yellow does nothing") << home << own << ownBar << int(RemoteKey::Yellow) << NoForm;
    QTest::addRow("other: green retweets") << home << other << otherBar << int(RemoteKey::Green) << 8;
    QTest::addRow("other: blue replies") << home << other << otherBar << int(RemoteKey::Blue) << 5;
    // A retweeted tweet shows "Retweeted" disabled, and green does nothing.
    QTest::addRow("retweeted: green does nothing")
        << home << retweeted << "Favorite|Retweeted!|-|Reply|Return" << int(RemoteKey::Green) << NoForm;
    QTest::addRow("retweeted: blue replies")
        << home << retweeted << "Favorite|Retweeted!|-|Reply|Return" << int(RemoteKey::Blue) << 5;
    QTest::addRow("protected: green does nothing")
        << home << locked << "Favorite|Retweet!|-|Reply|Return" << int(RemoteKey::Green) << NoForm;
    QTest::addRow("profile form: own blue deletes")
        << int(POPUP_FORM_PROFILE_MSG) << own << ownBar << int(RemoteKey::Blue) << 12;
    // Without a tweet id, blue asks for no form even though the bar still shows Delete.
    QTest::addRow("no tweet id: blue does nothing")
        << home << tweet(true, false, false, QString()) << ownBar << int(RemoteKey::Blue) << NoForm;
    QTest::addRow("friend: red asks to follow")
        << friendForm << other << "+Follow|Profile|Retweet|Reply|Return" << int(RemoteKey::Red) << 15;
    QTest::addRow("friend: green opens the profile")
        << friendForm << other << "+Follow|Profile|Retweet|Reply|Return" << int(RemoteKey::Green)
        << ProfileSignal;
    QTest::addRow("friend: yellow retweets")
        << friendForm << other << "+Follow|Profile|Retweet|Reply|Return" << int(RemoteKey::Yellow) << 8;
    QTest::addRow("friend: yellow on protected does nothing")
        << friendForm << locked << "+Follow|Profile|Retweet!|Reply|Return" << int(RemoteKey::Yellow) << NoForm;
    // The friend form hides yellow and blue when the tweet has no id.
    QTest::addRow("friend without tweet: yellow does nothing")
        << friendForm << tweet(false, false, false, QString()) << "+Follow|Profile|-|-|Return"
        << int(RemoteKey::Yellow) << NoForm;
}

void tst_MessageDetail::colourKeysFollowTheTweet()
{
    QFETCH(int, formType);
    QFETCH(Tweet_Data_S, record);
    QFETCH(QString, shownCaptions);
    QFETCH(int, key);
    QFETCH(int, nextForm);

    QWidget screen;
    QWidget anchor(&screen);
    QPopUpForm host(formType, &anchor);
    // Passing row 7 lets the check below see sendIndex carry it on as its second argument.
    host.setData(7, QVariant::fromValue(record));
    host.initForm();
    auto *detail = host.findChild<MessageDetail *>();
    QVERIFY(detail);
    QCOMPARE(captions(*detail), shownCaptions);

    QSignalSpy next(&host, &QPopUpForm::sendIndex);
    QSignalSpy profile(&host, &QPopUpForm::switchProfile);
    // The key goes straight to the detail; the window is never shown in this test.
    remoteKey(detail, Qt::Key(key));
    if (nextForm == ProfileSignal) {
        QCOMPARE(profile.count(), 1);
        // switchProfile carries the record itself.
        QCOMPARE(profile.at(0).at(0).value<Tweet_Data_S>().tweetId, record.tweetId);
        QCOMPARE(next.count(), 0);
        return;
    }
    QCOMPARE(profile.count(), 0);
    QCOMPARE(next.count(), nextForm == NoForm ? 0 : 1);
    if (nextForm == NoForm)
        return;
    QCOMPARE(next.at(0).at(0).toInt(), nextForm);
    QCOMPARE(next.at(0).at(1).toInt(), 7);
    QCOMPARE(next.at(0).at(2).value<Tweet_Data_S>().tweetId, record.tweetId);
}

void tst_MessageDetail::arrowsAndReturnStayOnTheDetail()
{
    QWidget screen;
    QWidget anchor(&screen);
    QPopUpForm host(POPUP_FORM_TWEET_MSG, &anchor);
    host.setData(0, QVariant::fromValue(tweet(false, false, false)));
    host.initForm();
    screen.show();
    host.show();
    auto *detail = host.findChild<MessageDetail *>();
    QSignalSpy returned(&host, &QPopUpForm::returnPopUpForm);
    // None of these keys closes the form or emits returnPopUpForm.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, RemoteKey::Ok})
        remoteKey(detail, key);
    QVERIFY(host.isVisible());
    QCOMPARE(returned.count(), 0);
    remoteKey(detail, RemoteKey::Return);
    QCOMPARE(returned.count(), 1);
    QVERIFY(!host.isVisible());
}

void tst_MessageDetail::redTogglesTheFavouriteOnTheService()
{
    ShownDetail shown;
    QVERIFY(shown.open(tweet(false, false, false, OtherTweetId)));
    MessageDetail *detail = shown.detail;
    QSignalSpy changed(&shown.host, &QPopUpForm::changeFavStatus);
    // The log is cleared so that only this test's requests are counted.
    mService.service().clearLog();

    // A second red key while the post waits for its answer must not act.
    QTimer::singleShot(0, detail, [detail] { remoteKey(detail, RemoteKey::Red); });
    remoteKey(detail, RemoteKey::Red);
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.at(0).at(0).toString().contains(OtherTweetId));
    // The second argument is the new state: true after the first Red, false after the next.
    QCOMPARE(changed.at(0).at(1).toBool(), true);
    QVERIFY(detail->findChild<Label *>()->isFavorite());
    QCOMPARE(detail->record().value<Tweet_Data_S>().isFavorited, true);
    QVERIFY(captions(*detail).startsWith("Unfavorite|"));
    // The focus stays on the detail after the answer arrives.
    QCOMPARE(QApplication::focusWidget(), detail);
    int posts = 0;
    // Requests whose path contains "favorites/" are counted; exactly one means the queued second
    // Red sent nothing.
    for (const RequestLogEntry &entry : mService.service().requestLog())
        posts += entry.path.contains("favorites/");
    QCOMPARE(posts, 1);

    // A later Red, once the first answer has arrived, turns the favourite back off.
    remoteKey(detail, RemoteKey::Red);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(1).toBool(), false);
    QVERIFY(!detail->findChild<Label *>()->isFavorite());
    QVERIFY(captions(*detail).startsWith("Favorite|"));
}

// The viewer learns that the star did not change because the service
// refused, not because the key was lost.
void tst_MessageDetail::refusedFavouriteIsToldAndChangesNothing()
{
    mService.config().set("Time/NoticeMs", 100);
    ShownDetail shown;
    QVERIFY(shown.open(tweet(false, false, false, OtherTweetId)));
    MessageDetail *detail = shown.detail;
    QSignalSpy changed(&shown.host, &QPopUpForm::changeFavStatus);
    ServiceFault refused;
    // Every request under this path answers with status 500 until clearFaults.
    refused.pathPrefix = QStringLiteral("/1.1/favorites/");
    refused.status = 500;
    mService.service().setFault(refused);
    // notices.shown counts the result notices shown from here on.
    ResultFormCounter notices;

    remoteKey(detail, RemoteKey::Red);
    mService.service().clearFaults();
    QVERIFY(notices.shown > 0);
    // By the time the press returns, no OperateResultWidget is left on the screen.
    QVERIFY(shown.screen.findChildren<OperateResultWidget *>().isEmpty());
    QCOMPARE(changed.count(), 0);
    // The star and the record's flag both stay unset.
    QVERIFY(!detail->findChild<Label *>()->isFavorite());
    QCOMPARE(detail->record().value<Tweet_Data_S>().isFavorited, false);
    QVERIFY(captions(*detail).startsWith("Favorite|"));
    // The notice gave the focus back: the next key reaches the detail.
    QCOMPARE(QApplication::focusWidget(), detail);
}

QTEST_MAIN(tst_MessageDetail)
#include "tst_messagedetail.moc"
