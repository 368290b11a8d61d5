/*
 * Tests key handling in the application object. A registered dialog takes every key press while it
 * is marked visible, and the desktop key filter turns PC keys into remote keys before that
 * redirection. Typed password keys never show in the log, and the record and JSON log categories
 * follow the Log/Details setting. All tests share one MainApplication built in main, and cleanup
 * unregisters any dialog so no test's redirection reaches the next.
 */
#include "app/mainapplication.h"
#include "core/logcategories.h"
#include "core/systemconfig.h"
#include "platform/desktopkeyfilter.h"
#include "platform/remotekey.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/qkeyboardinput.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

namespace {

// Every message caught while captureMessage is the installed handler; cleared at the start of the
// password test.
QStringList capturedLog;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Type and context are dropped; only the message text is searched.
    capturedLog.append(message);
}

// Remembers the keys that reach it.
class KeySink : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

} // namespace

class tst_MainApplication : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void visibleDialogTakesEveryKeyPress();
    void hidingClearsTheDialogWhateverIsPassed();
    void desktopKeysBecomeRemoteKeys_data();
    void desktopKeysBecomeRemoteKeys();
    void desktopKeysReachARegisteredDialogAsRemoteKeys();
    void typedPasswordLeavesNoKeyInTheLog();
    void recordDumpsAreWrittenOnlyWhenConfigured_data();
    void recordDumpsAreWrittenOnlyWhenConfigured();
};

void tst_MainApplication::cleanup()
{
    MainApplication::setDialog(nullptr, false);
}

void tst_MainApplication::visibleDialogTakesEveryKeyPress()
{
    KeySink focused;
    KeySink dialog;
    focused.show();
    // The dialog is never shown on screen; registering it as visible is enough for it to take the
    // keys sent to the focused widget.
    MainApplication::setDialog(&dialog, true);
    remoteKey(&focused, Qt::Key_Down);
    remoteKey(&focused, RemoteKey::Ok);
    QCOMPARE(dialog.keys, (QList<int>{Qt::Key_Down, RemoteKey::Ok}));
    QVERIFY(focused.keys.isEmpty());

    // Once marked not visible, the dialog gives the keys back: the focused widget gets Up and the
    // dialog keeps only its two earlier keys.
    MainApplication::setDialog(&dialog, false);
    remoteKey(&focused, Qt::Key_Up);
    QCOMPARE(focused.keys, QList<int>{Qt::Key_Up});
    QCOMPARE(dialog.keys.size(), 2);
}

void tst_MainApplication::hidingClearsTheDialogWhateverIsPassed()
{
    KeySink focused;
    KeySink dialog;
    KeySink other;
    MainApplication::setDialog(&dialog, true);
    MainApplication::setDialog(&other, false);
    // If the false call cleared only a matching dialog, dialog would still be registered and would
    // take Key_Left. This call then checks that a null dialog passed with true registers nothing.
    MainApplication::setDialog(nullptr, true);
    remoteKey(&focused, Qt::Key_Left);
    QCOMPARE(focused.keys, QList<int>{Qt::Key_Left});
    QVERIFY(dialog.keys.isEmpty() && other.keys.isEmpty());
}

void tst_MainApplication::desktopKeysBecomeRemoteKeys_data()
{
    QTest::addColumn<int>("pcKey");
    QTest::addColumn<int>("expected");
    QTest::addRow("enter is OK") << int(Qt::Key_Return) << int(RemoteKey::Ok);
    QTest::addRow("keypad enter is OK") << int(Qt::Key_Enter) << int(RemoteKey::Ok);
    QTest::addRow("escape is Return") << int(Qt::Key_Escape) << int(RemoteKey::Return);
    QTest::addRow("F1 is red") << int(Qt::Key_F1) << int(RemoteKey::Red);
    QTest::addRow("F2 is green") << int(Qt::Key_F2) << int(RemoteKey::Green);
    QTest::addRow("F3 is yellow") << int(Qt::Key_F3) << int(RemoteKey::Yellow);
    QTest::addRow("F4 is blue") << int(Qt::Key_F4) << int(RemoteKey::Blue);
    QTest::addRow("F5 finishes typing") << int(Qt::Key_F5) << int(RemoteKey::Finish);
    QTest::addRow("arrows unchanged") << int(Qt::Key_Left) << int(Qt::Key_Left);
    QTest::addRow("letters unchanged") << int(Qt::Key_A) << int(Qt::Key_A);
}

void tst_MainApplication::desktopKeysBecomeRemoteKeys()
{
    QFETCH(int, pcKey);
    QFETCH(int, expected);
    DesktopKeyFilter filter;
    // The filter is a local, and Qt drops a destroyed object's event filters, so each row's
    // mapping ends with the row.
    qApp->installEventFilter(&filter);
    KeySink focused;
    remoteKey(&focused, Qt::Key(pcKey));
    QCOMPARE(focused.keys, QList<int>{expected});
}

void tst_MainApplication::desktopKeysReachARegisteredDialogAsRemoteKeys()
{
    DesktopKeyFilter filter;
    qApp->installEventFilter(&filter);
    KeySink focused;
    KeySink dialog;
    MainApplication::setDialog(&dialog, true);
    // Return is mapped to Ok before the redirection, so the dialog receives the remote key.
    remoteKey(&focused, Qt::Key_Return);
    QCOMPARE(dialog.keys, QList<int>{RemoteKey::Ok});
    QVERIFY(focused.keys.isEmpty());
}

// A password typed through the application object and the desktop key
// mapping, on a PC keyboard, the platform's text keys and the on-screen
// keys: every key line stays, but none tells a typed character.
void tst_MainApplication::typedPasswordLeavesNoKeyInTheLog()
{
    // The screen size is set before the keyboard form is built.
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    DesktopKeyFilter filter;
    qApp->installEventFilter(&filter);
    QKeyBoardInput form;
    form.initInput(QString());
    form.setPasswordMode(true);
    form.show();
    auto *edit = form.findChild<QTextEdit *>();
    QSignalSpy finished(&form, &QKeyBoardInput::inputFinished);

    capturedLog.clear();
    // The handler catches only the typing below; the previous handler is put back before any
    // check.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    QTest::keyClicks(edit, "Zq7~");
    remoteKey(edit, Qt::Key(0x85)); // the platform's "@" key
    remoteKey(edit, Qt::Key_Right); // on-screen key 1, "w"
    QTest::keyClick(edit, Qt::Key_Return); // Enter is OK on a desktop
    QTest::keyClick(edit, Qt::Key_F5); // F5 finishes
    qInstallMessageHandler(previous);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("Zq7~@w"));
    const QString log = capturedLog.join('\n');
    // Both kinds of key line must be present, so the checks below cannot pass on an empty log.
    QVERIFY(log.contains("keyEvent->key()=") && log.contains("keyPressEvent,mIndex="));
    // Each character with the key code it came with, in decimal and hex.
    const QList<QPair<QString, int>> typed = {
        {"Z", Qt::Key_Z}, {"q", Qt::Key_Q}, {"7", Qt::Key_7}, {"~", Qt::Key_AsciiTilde}, {"@", 0x85},
    };
    for (const auto &character : typed) {
        // For Qt::Key_Z, 90 or 0x5a, the pattern matches 90, 5a or 0x5a standing alone, in any
        // case, but not inside a longer word or number such as 905. The quoted character itself,
        // here "Z", is matched as well.
        const QString code = QString("(?<![0-9a-z])(%1|(0x)?%2)(?![0-9a-z])")
                                 .arg(character.second)
                                 .arg(character.second, 0, 16);
        const QRegularExpression leak(QString("\"%1\"|%2").arg(QRegularExpression::escape(character.first), code),
                                      QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!leak.match(log).hasMatch(), qPrintable(character.first + ": " + leak.match(log).captured(0)));
    }
    // Nor does any other key value, the focused on-screen key's index included.
    const QRegularExpression clearValue("(key\\(\\)=0x|mIndex=|key =)(?!\\*\\*\\*)[^,\"\\s]*");
    QVERIFY2(!clearValue.match(log).hasMatch(), qPrintable(clearValue.match(log).captured(0)));
    QVERIFY(!log.contains("Zq7~@w"));
}

void tst_MainApplication::recordDumpsAreWrittenOnlyWhenConfigured_data()
{
    QTest::addColumn<QVariant>("details");
    QTest::addColumn<bool>("written");
    // An invalid QVariant leaves Log/Details unset, as in the shipped configuration.
    QTest::addRow("shipped configuration") << QVariant() << false;
    QTest::addRow("switched on") << QVariant(true) << true;
    QTest::addRow("switched off again") << QVariant(false) << false;
}

void tst_MainApplication::recordDumpsAreWrittenOnlyWhenConfigured()
{
    QFETCH(QVariant, details);
    QFETCH(bool, written);
    // Each row builds its own TestConfig and sets Log/Details only when the row gives a value.
    TestConfig config;
    if (details.isValid())
        config.set(QStringLiteral("Log/Details"), details);
    // The categories are checked only after the settings are applied again from this row's
    // configuration.
    MainApplication::applyLogSettings();
    QCOMPARE(lcRecords().isDebugEnabled(), written);
    QCOMPARE(lcJson().isDebugEnabled(), written);
    // The other lines stay on whatever the setting.
    QVERIFY(QLoggingCategory::defaultCategory()->isDebugEnabled());
}

int main(int argc, char **argv)
{
    // Built before the application object and kept for the whole run.
    TestConfig config;
    MainApplication app(argc, argv);
    tst_MainApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainapplication.moc"
