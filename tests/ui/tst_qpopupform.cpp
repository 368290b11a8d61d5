#include "core/systemconfig.h"
#include "support/testconfig.h"
#include "ui/qkeyboardinput.h"
#include "ui/qpopupform.h"
#include "ui/waitwidget.h"

#include <QLabel>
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
    QCOMPARE(host.parentWidget(), &screen);
    QCOMPARE(host.size(), QSize(1280, 720));
    QCOMPARE(host.palette().color(QPalette::Window), QColor(115, 115, 115, 200));
}

void tst_QPopUpForm::typesOutsideTheTableShowNothing_data()
{
    QTest::addColumn<int>("formType");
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
    host.initForm();
    QStringList texts;
    for (const QLabel *label : host.findChildren<QLabel *>())
        texts << label->text();
    QCOMPARE(texts.count(text), 1);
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
    QMetaObject::invokeMethod(input, "inputFinished", Q_ARG(QString, "Hello"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString("Hello"));
    QVERIFY(!host.isVisible());

    // The preset text is used once.
    host.initForm();
    QVERIFY(input->findChild<QTextEdit *>()->toPlainText().isEmpty());
}

void tst_QPopUpForm::inputModeNeedsTheForm()
{
    QPopUpForm host(POPUP_FORM_INPUT, nullptr);
    QTest::ignoreMessage(QtDebugMsg, "Error:mCmmInput is null, must initForm first");
    host.setInputMode(1);
}

void tst_QPopUpForm::getDataOnlyReemits()
{
    QPopUpForm host(POPUP_FORM_TWEET_MSG, nullptr);
    host.show();
    QSignalSpy next(&host, &QPopUpForm::sendIndex);
    host.getData(8, 4, QVariant("record"));
    QCOMPARE(next.count(), 1);
    QCOMPARE(next.at(0).at(0).toInt(), 8);
    QCOMPARE(next.at(0).at(1).toInt(), 4);
    QVERIFY(host.isVisible());
}

QTEST_MAIN(tst_QPopUpForm)
#include "tst_qpopupform.moc"
