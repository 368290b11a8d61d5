/*
 * Drives the retweet pop-up with remote-control keys against a running service fixture. It checks
 * three things by counting retweet requests in the service log: one OK posts once, a failed post
 * shows a notice that swallows keys, and cancelling posts nothing. init builds a fresh screen with
 * the pop-up host anchored inside it, plus a separate list screen whose TweetActions handle the
 * pop-up's actions. The log is cleared before each case, so counts start from zero. Each case
 * calls setData and initForm before showing the host and finding the reTweetWidget child that
 * receives the keys.
 */
#include "core/systemconfig.h"
#include "data/tweet_data_s.h"
#include "platform/remotekey.h"
#include "screens/contentuiwidget.h"
#include "screens/tweetactions.h"
#include "support/remotekey.h"
#include "support/servicefixture.h"
#include "ui/operateresultwidget.h"
#include "ui/qpopupform.h"
#include "ui/retweetwidget.h"
#include "ui/waitwidget.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

namespace {

QVariant tweetRecord(const QString &id)
{
    Tweet_Data_S record;
    record.userId = "26457513";
    record.tweetId = id;
    return QVariant::fromValue(record);
}

} // namespace

class tst_ReTweetWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void retweetPostsOnceAndCloses();
    void failureShowsTheNoticeAndSwallowsKeys();
    void cancelReturnsWithoutPosting_data();
    void cancelReturnsWithoutPosting();

private:
    int retweetPosts();

    ServiceFixture mService;
    QWidget *mScreen = nullptr;
    // The list screen whose tweet actions the question runs.
    ContentUIWidget *mListScreen = nullptr;
    QPopUpForm *mHost = nullptr;
};

void tst_ReTweetWidget::initTestCase()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_ReTweetWidget::init()
{
    mService.service().clearLog();
    mScreen = new QWidget;
    mHost = new QPopUpForm(POPUP_FORM_MSG_RETWEET, new QWidget(mScreen));
    mListScreen = new ContentUIWidget;
    mHost->setActionHandler(new TweetActions(mListScreen));
    mScreen->show();
}

void tst_ReTweetWidget::cleanup()
{
    delete mScreen;
    // mListScreen has no parent, so it is freed here on its own; deleting mScreen frees the anchor
    // and everything created under it.
    delete mListScreen;
}

// Counts the logged requests whose path contains statuses/retweet; adding the bool adds 0 or 1 per
// entry.
int tst_ReTweetWidget::retweetPosts()
{
    int posts = 0;
    for (const RequestLogEntry &entry : mService.service().requestLog())
        posts += entry.path.contains("statuses/retweet");
    return posts;
}

void tst_ReTweetWidget::retweetPostsOnceAndCloses()
{
    mHost->setData(2, tweetRecord("9007199254741118"));
    mHost->initForm();
    mHost->show();
    auto *form = mHost->findChild<reTweetWidget *>();
    QSignalSpy done(mHost, &QPopUpForm::retweetOK);
    bool waitShown = false;
    // The zero-delay timer can fire only when control reaches an event loop. waitShown is checked
    // right after the first key press returns, so the timer must fire inside that press while the
    // post waits. It checks that exactly one wait widget is visible, then presses OK again, and
    // that second press must not post a second time.
    QTimer::singleShot(0, form, [&] {
        const QList<waitWidget *> waits = mScreen->findChildren<waitWidget *>();
        waitShown = waits.size() == 1 && waits.first()->isVisible();
        remoteKey(form, RemoteKey::Ok);
    });
    remoteKey(form, RemoteKey::Ok);
    QVERIFY(waitShown);
    QCOMPARE(done.count(), 1);
    QCOMPARE(retweetPosts(), 1);
    QVERIFY(!mHost->isVisible());
    QVERIFY(mScreen->findChildren<waitWidget *>().isEmpty());
}

void tst_ReTweetWidget::failureShowsTheNoticeAndSwallowsKeys()
{
    // The case expects the post for this id to fail.
    mHost->setData(2, tweetRecord("1"));
    mHost->initForm();
    mHost->show();
    auto *form = mHost->findChild<reTweetWidget *>();
    QSignalSpy done(mHost, &QPopUpForm::retweetOK);
    QSignalSpy returned(mHost, &QPopUpForm::returnPopUpForm);
    bool noticeShown = false;
    // Keys pressed while the notice is up, whenever the failed post brings it.
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, form, [&] {
        const QList<OperateResultWidget *> notices = mScreen->findChildren<OperateResultWidget *>();
        if (notices.size() != 1 || !notices.first()->isVisible())
            return;
        // Stopping first keeps the keys below from being sent again on a later tick while the
        // notice is still up.
        poll.stop();
        noticeShown = true;
        for (Qt::Key key : {RemoteKey::Ok, Qt::Key_Right, RemoteKey::Ok, RemoteKey::Return})
            remoteKey(form, key);
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    remoteKey(form, RemoteKey::Ok);
    // The first OK press returns only after the notice is gone, which must take at least 1900 ms.
    // A single logged post then shows that none of the keys sent during the notice started
    // another.
    QVERIFY(clock.elapsed() >= 1900);
    QVERIFY(noticeShown);
    QCOMPARE(retweetPosts(), 1);
    QCOMPARE(done.count(), 0);
    QCOMPARE(returned.count(), 0);
    QVERIFY(mHost->isVisible());
    QVERIFY(mScreen->findChildren<OperateResultWidget *>().isEmpty());
    QVERIFY(!form->isBusy());
}

void tst_ReTweetWidget::cancelReturnsWithoutPosting_data()
{
    QTest::addColumn<QList<int>>("keys");
    // Right, Up and then OK must reach and press cancel, giving one return and no post.
    QTest::addRow("Cancel") << QList<int>{Qt::Key_Right, Qt::Key_Up, RemoteKey::Ok};
    // Return leaves the form like every other one, also after a failed post.
    QTest::addRow("Return") << QList<int>{RemoteKey::Return};
}

void tst_ReTweetWidget::cancelReturnsWithoutPosting()
{
    QFETCH(QList<int>, keys);
    mHost->setData(0, tweetRecord("9007199254741140"));
    mHost->initForm();
    mHost->show();
    auto *form = mHost->findChild<reTweetWidget *>();
    QSignalSpy returned(mHost, &QPopUpForm::returnPopUpForm);
    // Keys are stored as int in the data column and cast back to Qt::Key for remoteKey.
    for (int key : keys)
        remoteKey(form, Qt::Key(key));
    QCOMPARE(returned.count(), 1);
    QCOMPARE(retweetPosts(), 0);
    QVERIFY(!mHost->isVisible());
}

QTEST_MAIN(tst_ReTweetWidget)
#include "tst_retweetwidget.moc"
