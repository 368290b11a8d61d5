#include "app/mainapplication.h"
#include "platform/desktopkeyfilter.h"
#include "support/remotekey.h"
#include "support/testconfig.h"

#include <QLineEdit>
#include <QtTest>

namespace {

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
    MainApplication::setDialog(&dialog, true);
    remoteKey(&focused, Qt::Key_Down);
    remoteKey(&focused, Qt::Key_Select);
    QCOMPARE(dialog.keys, (QList<int>{Qt::Key_Down, Qt::Key_Select}));
    QVERIFY(focused.keys.isEmpty());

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
    MainApplication::setDialog(nullptr, true);
    remoteKey(&focused, Qt::Key_Left);
    QCOMPARE(focused.keys, QList<int>{Qt::Key_Left});
    QVERIFY(dialog.keys.isEmpty() && other.keys.isEmpty());
}

void tst_MainApplication::desktopKeysBecomeRemoteKeys_data()
{
    QTest::addColumn<int>("pcKey");
    QTest::addColumn<int>("expected");
    QTest::addRow("enter is OK") << int(Qt::Key_Return) << int(Qt::Key_Select);
    QTest::addRow("keypad enter is OK") << int(Qt::Key_Enter) << int(Qt::Key_Select);
    QTest::addRow("escape is Return") << int(Qt::Key_Escape) << int(Qt::Key_Back);
    QTest::addRow("F1 is red") << int(Qt::Key_F1) << int(Qt::Key_Calculator);
    QTest::addRow("F2 is green") << int(Qt::Key_F2) << int(Qt::Key_AddFavorite);
    QTest::addRow("F3 is yellow") << int(Qt::Key_F3) << int(Qt::Key_Zoom);
    QTest::addRow("F4 is blue") << int(Qt::Key_F4) << int(Qt::Key_News);
    QTest::addRow("F5 finishes typing") << int(Qt::Key_F5) << int(Qt::Key_OpenUrl);
    QTest::addRow("arrows unchanged") << int(Qt::Key_Left) << int(Qt::Key_Left);
    QTest::addRow("letters unchanged") << int(Qt::Key_A) << int(Qt::Key_A);
}

void tst_MainApplication::desktopKeysBecomeRemoteKeys()
{
    QFETCH(int, pcKey);
    QFETCH(int, expected);
    DesktopKeyFilter filter;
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
    remoteKey(&focused, Qt::Key_Return);
    QCOMPARE(dialog.keys, QList<int>{Qt::Key_Select});
    QVERIFY(focused.keys.isEmpty());
}

int main(int argc, char **argv)
{
    TestConfig config;
    MainApplication app(argc, argv);
    tst_MainApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainapplication.moc"
