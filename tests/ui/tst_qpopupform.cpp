/*
 * Checks QPopUpForm, the overlay that covers the screen and hosts a form chosen by its type: which
 * types build children, which notice texts they show, and how the hosted input and custom forms
 * end it through its signals. init fixes a 1280 x 720 screen before each test, and every test
 * builds its own host. For most types initForm creates the content, so setters such as
 * setInputText and setHostedForm are called before it.
 */
#include "core/systemconfig.h"
#include "support/testconfig.h"
#include "ui/qkeyboardinput.h"
#include "ui/qpopupform.h"
#include "ui/waitwidget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

class tst_QPopUpForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void coversTheScreenOfTheWidget();
    void typesOutsideTheTableShowNothing_data();
    void typesOutsideTheTableShowNothing();
    void noticesShowTheirTexts_data();
    void noticesShowTheirTexts();
    void inputFormEndsWithOneSignal();
    void inputModeNeedsTheForm();
    void getDataOnlyReemits();
    void hostedFormMadeOnceAndPreparedEachTime_data();
    void hostedFormMadeOnceAndPreparedEachTime();
    void hostedFormMissingShowsNothing();

private:
    TestConfig mConfig;
};

void tst_QPopUpForm::init()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
}

void tst_QPopUpForm::coversTheScreenOfTheWidget()
{
    QWidget screen;
    QWidget anchor(&screen);
    QPopUpForm host(POPUP_FORM_OPERATE_RESULT, &anchor);
    // Given an anchor inside a parent, the host attaches to that parent, not to the anchor, and
    // takes the whole configured screen.
    QCOMPARE(host.parentWidget(), &screen);
    QCOMPARE(host.size(), QSize(1280, 720));
    QCOMPARE(host.palette().color(QPalette::Window), QColor(115, 115, 115, 200));
}

void tst_QPopUpForm::typesOutsideTheTableShowNothing_data()
{
    QTest::addColumn<int>("formType");
    // Types without an entry in the form table build nothing at all from initForm.
    for (int type : {0, 3, 6, 7, 13, 23})
        QTest::addRow("type %d", type) << type;
}

void tst_QPopUpForm::typesOutsideTheTableShowNothing()
{
    QFETCH(int, formType);
    QPopUpForm host(formType, nullptr);
    host.initForm();
    QVERIFY(host.findChildren<QWidget *>().isEmpty());
}

void tst_QPopUpForm::noticesShowTheirTexts_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("text");
    QTest::addRow("post wait") << int(POPUP_FORM_POST_WAIT) << "Post message,please wait...";
    QTest::addRow("download wait") << int(POPUP_FORM_DOWNLOAD_WAIT) << "Downloading message, please wait...";
    QTest::addRow("empty input") << int(POPUP_FORM_EMPTY_INPUT) << "Input content can not be empty";
    QTest::addRow("operate result") << int(POPUP_FORM_OPERATE_RESULT) << " Operate Unsuccessfully!";
}

void tst_QPopUpForm::noticesShowTheirTexts()
{
    QFETCH(int, formType);
    QFETCH(QString, text);
    QPopUpForm host(formType, nullptr);
    host.initForm();
    // initForm is called twice to show that repeating it does not add a second label with the
    // notice.
    host.initForm();
    QStringList texts;
    for (const QLabel *label : host.findChildren<QLabel *>())
        texts << label->text();
    QCOMPARE(texts.count(text), 1);
    // A wait widget, where a type has one, is left disabled.
    if (auto *wait = host.findChild<waitWidget *>())
        QVERIFY(!wait->isEnabled());
}

void tst_QPopUpForm::inputFormEndsWithOneSignal()
{
    QPopUpForm host(POPUP_FORM_INPUT_COUNT, nullptr);
    host.setInputText("Hello");
    host.initForm();
    host.show();
    auto *input = host.findChild<QKeyBoardInput *>();
    QVERIFY(input);
    QSignalSpy finished(&host, &QPopUpForm::editFinished);
    // inputFinished is a signal, so invokeMethod emits it as though the user had finished with
    // Hello.
    QMetaObject::invokeMethod(input, "inputFinished", Q_ARG(QString, "Hello"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString("Hello"));
    QVERIFY(host.isHidden());

    // The preset text is used once.
    host.initForm();
    QVERIFY(input->findChild<QTextEdit *>()->toPlainText().isEmpty());
}

void tst_QPopUpForm::inputModeNeedsTheForm()
{
    QPopUpForm host(POPUP_FORM_INPUT, nullptr);
    // ignoreMessage fails the test if the message is not printed, so this checks that setInputMode
    // before initForm only reports the error.
    QTest::ignoreMessage(QtDebugMsg, "Error:mCmmInput is null, must initForm first");
    host.setInputMode(1);
}

void tst_QPopUpForm::getDataOnlyReemits()
{
    QPopUpForm host(POPUP_FORM_TWEET_MSG, nullptr);
    host.show();
    QSignalSpy next(&host, &QPopUpForm::sendIndex);
    // getData passes the two indices on through sendIndex and neither uses the record nor hides
    // the host.
    host.getData(8, 4, QVariant("record"));
    QCOMPARE(next.count(), 1);
    QCOMPARE(next.at(0).at(0).toInt(), 8);
    QCOMPARE(next.at(0).at(1).toInt(), 4);
    QVERIFY(host.isVisible());
}

void tst_QPopUpForm::hostedFormMadeOnceAndPreparedEachTime_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QList<int>>("stretches");
    QTest::addRow("new message") << int(POPUP_FORM_NEW_MSG) << QList<int>{0, 0, 0};
    QTest::addRow("follower list") << int(POPUP_FORM_FOLLOWER_LIST) << QList<int>{2, 4, 2};
}

// The form's own signal ends the host, as the maker wired it.
void tst_QPopUpForm::hostedFormMadeOnceAndPreparedEachTime()
{
    QFETCH(int, formType);
    QFETCH(QList<int>, stretches);
    QWidget screen;
    QWidget anchor(&screen);
    QPopUpForm host(formType, &anchor);
    int made = 0;
    QStringList prepared;
    QPointer<QLabel> form;
    QPopUpForm::HostedForm hosted;
    // create runs only on the first initForm and prepare runs on every one, as the counts after
    // two rounds show; the label is made without a parent, so its being visible to the host shows
    // the host took it in.
    hosted.create = [&](QPopUpForm *owner) -> QWidget * {
        ++made;
        form = new QLabel;
        form->setFocusPolicy(Qt::StrongFocus);
        connect(form.data(), &QLabel::linkActivated, owner, &QPopUpForm::handleReturn);
        return form;
    };
    hosted.prepare = [&](QWidget *widget, QPopUpForm *owner) {
        static_cast<QLabel *>(widget)->setText(owner->receiver());
        prepared.append(owner->receiver());
    };
    host.setHostedForm(hosted);
    QSignalSpy returned(&host, &QPopUpForm::returnPopUpForm);
    for (const QString receiver : {"wei", "sasha"}) {
        host.setReceiver(receiver);
        host.initForm();
        host.show();
        QVERIFY(form && form->isVisibleTo(&host));
        QCOMPARE(form->text(), receiver);
    }
    QCOMPARE(made, 1);
    QCOMPARE(prepared, (QStringList{"wei", "sasha"}));
    auto *layout = static_cast<QBoxLayout *>(host.layout());
    // The three stretches of the host's box layout depend on the type.
    QCOMPARE((QList<int>{layout->stretch(0), layout->stretch(1), layout->stretch(2)}), stretches);
    emit form->linkActivated(QString());
    QCOMPARE(returned.count(), 1);
    QVERIFY(host.isHidden());
}

void tst_QPopUpForm::hostedFormMissingShowsNothing()
{
    QPopUpForm host(POPUP_FORM_NEW_MSG, nullptr);
    host.initForm();
    // Without setHostedForm, a custom type creates nothing.
    QVERIFY(host.findChildren<QWidget *>().isEmpty());
}

QTEST_MAIN(tst_QPopUpForm)
#include "tst_qpopupform.moc"
