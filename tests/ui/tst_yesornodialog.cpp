/*
 * Checks yesOrNoDialog and the QPopUpForm that hosts it under remote-control keys. It covers which
 * signal each key sequence emits for each question kind, that the host hides before emitting its
 * confirm signal, and that Return answers No whichever answer has focus. keysAnswerTheQuestion
 * builds a bare dialog and counts every signal it might emit. The other two cases host the dialog
 * in a QPopUpForm under a screen and anchor, and watch the host's clickConfirm and cancelClick
 * signals.
 */
#include "core/systemconfig.h"
#include "data/follow_data_s.h"
#include "data/tweet_data_s.h"
#include "net/signedinaccount.h"
#include "platform/remotekey.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/qpopupform.h"
#include "ui/yesornodialog.h"

#include <QLabel>
#include <QtTest>

namespace {

QVariant followRecord(bool following)
{
    Follow_Data_S user;
    user.name = "Lena K";
    user.screenName = "lena_k";
    user.isFollowing = following;
    return QVariant::fromValue(user);
}

} // namespace

class tst_YesOrNoDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keysAnswerTheQuestion_data();
    void keysAnswerTheQuestion();
    void hostHidesBeforeItSignals_data();
    void hostHidesBeforeItSignals();
    void returnAnswersNo_data();
    void returnAnswersNo();

private:
    TestConfig mConfig;
};

void tst_YesOrNoDialog::init()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
}

void tst_YesOrNoDialog::keysAnswerTheQuestion_data()
{
    // kind uses the dialog's kind numbers: rows pair 0 with follow, 1 unfollow, 2 delete and 3
    // logout, and the test compares kind() against it. An empty signal name means the keys must
    // emit nothing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("signal");

    const QList<int> yes{RemoteKey::Ok};
    // Right moves focus from Yes to No before OK presses it.
    const QList<int> no{Qt::Key_Right, RemoteKey::Ok};
    QTest::addRow("colour keys do nothing") << 2 << QList<int>{RemoteKey::Red, RemoteKey::Yellow} << QString();
    QTest::addRow("Right alone does nothing") << 2 << QList<int>{Qt::Key_Right} << QString();
    QTest::addRow("OK on Yes deletes") << 2 << yes << "yesBtnClick";
    // Declining a delete emits plain btnClick, while follow, unfollow and logout emit their own
    // cancel signal.
    QTest::addRow("OK on No cancels delete") << 2 << no << "btnClick";
    QTest::addRow("Left goes back to Yes") << 2 << QList<int>{Qt::Key_Right, Qt::Key_Left, RemoteKey::Ok}
                                           << "yesBtnClick";
    QTest::addRow("Up and Down keep Yes") << 2 << QList<int>{Qt::Key_Up, Qt::Key_Down, RemoteKey::Ok}
                                          << "yesBtnClick";
    QTest::addRow("OK on No cancels follow") << 0 << no << "cancelFollowClick";
    QTest::addRow("OK on No cancels unfollow") << 1 << no << "cancelUnFollowClick";
    QTest::addRow("OK on No cancels logout") << 3 << no << "cancelLogoutClick";
    QTest::addRow("OK on Yes logs out") << 3 << yes << "yesBtnClick";
}

void tst_YesOrNoDialog::keysAnswerTheQuestion()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, keys);
    QFETCH(QString, signal);

    yesOrNoDialog dialog;
    if (kind == yesOrNoDialog::DeleteKind)
        dialog.initDeleteDialog("Are you sure?", QVariant());
    else if (kind == yesOrNoDialog::LogoutKind)
        dialog.initLogoutDialog("Logout?");
    else
        dialog.initFollowDialog("Follow?", followRecord(kind == yesOrNoDialog::UnFollowKind));
    QCOMPARE(dialog.kind(), kind);
    // Yes is forced first so every key list starts from the same answer, including delete, which
    // otherwise opens on No.
    dialog.selectYes(true);

    // QSignalSpy cannot be copied, so the spies are allocated here and deleted by hand after
    // counting.
    const QList<QPair<QString, QSignalSpy *>> spies = {
        {"btnClick", new QSignalSpy(&dialog, &yesOrNoDialog::btnClick)},
        {"yesBtnClick", new QSignalSpy(&dialog, &yesOrNoDialog::yesBtnClick)},
        {"cancelLogoutClick", new QSignalSpy(&dialog, &yesOrNoDialog::cancelLogoutClick)},
        {"cancelFollowClick", new QSignalSpy(&dialog, &yesOrNoDialog::cancelFollowClick)},
        {"cancelUnFollowClick", new QSignalSpy(&dialog, &yesOrNoDialog::cancelUnFollowClick)},
    };
    for (int key : keys)
        remoteKey(&dialog, Qt::Key(key));
    QStringList emitted;
    // Each emission adds one name, so a signal emitted twice, or two different signals, makes the
    // list differ from the single expected name.
    for (const auto &spy : spies) {
        for (int i = 0; i < spy.second->count(); ++i)
            emitted << spy.first;
        delete spy.second;
    }
    QCOMPARE(emitted, signal.isEmpty() ? QStringList() : QStringList{signal});
}

void tst_YesOrNoDialog::hostHidesBeforeItSignals_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<QString>("text");

    Tweet_Data_S tweet;
    tweet.name = "Sasha";
    QTest::addRow("delete") << int(POPUP_FORM_MSG_DELETE) << QVariant::fromValue(tweet)
                            << "Are you sure you want to delete this tweet?";
    // The name from the service stands isolated from the question around it.
    const QString name = QStringLiteral("\u2068Lena K\u2069");
    QTest::addRow("follow") << int(POPUP_FORM_FOLLOW_CONFIRM) << followRecord(false)
                            << QStringLiteral("Follow friend %1 ?").arg(name);
    QTest::addRow("unfollow") << int(POPUP_FORM_UNFOLLOW_CONFIRM) << followRecord(true)
                              << QStringLiteral("Unfollow friend %1 ?").arg(name);
}

void tst_YesOrNoDialog::hostHidesBeforeItSignals()
{
    QFETCH(int, formType);
    QFETCH(QVariant, record);
    QFETCH(QString, text);

    QWidget screen;
    QWidget anchor(&screen);
    QPopUpForm host(formType, &anchor);
    // The host takes the anchor's parent as its own parent, not the anchor.
    QCOMPARE(host.parentWidget(), &screen);
    host.setData(3, record);
    host.initForm();
    screen.show();
    host.show();
    auto *dialog = host.findChild<yesOrNoDialog *>();
    QVERIFY(dialog);
    // The first QLabel under the dialog must hold the question text exactly.
    QVERIFY(dialog->findChild<QLabel *>()->text() == text);

    // -1 marks that clickConfirm never fired; the lambda stores the host's visibility as 0 or 1
    // when it fires, and 0 shows the host was already hidden.
    int visibleWhenConfirmed = -1;
    connect(&host, &QPopUpForm::clickConfirm, this, [&] { visibleWhenConfirmed = host.isVisible(); });
    QSignalSpy cancelled(&host, &QPopUpForm::cancelClick);
    // Right ends on No and Left on Yes whichever answer opened focused, covering delete, which
    // opens on No, and the follow questions, which open on Yes.
    remoteKey(dialog, Qt::Key_Right);
    remoteKey(dialog, RemoteKey::Ok);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!host.isVisible());

    // The dialog pointer found above is used again, so this expects initForm to keep the same
    // child.
    host.initForm();
    host.show();
    remoteKey(dialog, Qt::Key_Left);
    remoteKey(dialog, RemoteKey::Ok);
    QCOMPARE(visibleWhenConfirmed, 0);
    // The count staying at 1 shows the second answer confirmed rather than cancelled.
    QCOMPARE(cancelled.count(), 1);
}

void tst_YesOrNoDialog::returnAnswersNo_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QVariant>("record");
    // yesFirst is which answer holds focus when the form opens.
    QTest::addColumn<bool>("yesFirst");

    QTest::addRow("follow") << int(POPUP_FORM_FOLLOW_CONFIRM) << followRecord(false) << true;
    QTest::addRow("unfollow") << int(POPUP_FORM_UNFOLLOW_CONFIRM) << followRecord(true) << true;
    QTest::addRow("logout") << int(POPUP_FORM_LOGOUT_CONFIRM) << QVariant() << true;
    QTest::addRow("delete a tweet") << int(POPUP_FORM_MSG_DELETE) << QVariant::fromValue(Tweet_Data_S()) << false;
}

// Return leaves every question as No does, whichever answer has the focus;
// an irreversible deletion offers No first.
void tst_YesOrNoDialog::returnAnswersNo()
{
    QFETCH(int, formType);
    QFETCH(QVariant, record);
    QFETCH(bool, yesFirst);

    // A signed-in account lets the logout row show, through the token checked afterwards, that
    // Return did not sign out.
    SignedInAccount::setAccount("lena", "token-of-lena");
    QWidget screen;
    screen.resize(1280, 720);
    QWidget anchor(&screen);
    QPopUpForm host(formType, &anchor);
    host.setData(0, record);
    // Each question is answered twice: once from its opening focus, and once after Left moves to
    // Yes.
    for (bool moveToYes : {false, true}) {
        host.initForm();
        screen.show();
        host.show();
        // Waiting for the window to become active lets focus settle before the focus widget is
        // looked up.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // The dialog itself must hold keyboard focus, so keys reach it without a click.
        auto *dialog = qobject_cast<yesOrNoDialog *>(QApplication::focusWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->isYesSelected(), yesFirst);
        if (moveToYes)
            remoteKey(dialog, Qt::Key_Left);

        // The spies are made inside the loop so each round counts only its own Return.
        QSignalSpy confirmed(&host, &QPopUpForm::clickConfirm);
        QSignalSpy cancelled(&host, &QPopUpForm::cancelClick);
        remoteKey(dialog, RemoteKey::Return);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(confirmed.count(), 0);
        QVERIFY(!host.isVisible());
        QCOMPARE(SignedInAccount::token(), QStringLiteral("token-of-lena"));
    }
    // Signing out afterwards keeps the account from carrying into later cases.
    SignedInAccount::signOut();
}

QTEST_MAIN(tst_YesOrNoDialog)
#include "tst_yesornodialog.moc"
