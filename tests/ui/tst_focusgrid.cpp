/*
 * Checks FocusGrid's arrow-key moves as a table. Each row gives the widget holding the focus, the
 * key, and the widget that must hold the focus after move. Every widget is a line edit whose text
 * is its own name, so the landing widget is read back from the focused widget's text. The
 * "outside" widget is in the window but not in the grid. A second test checks that move returns
 * false for the remote's Ok and Return keys.
 */
#include "ui/focusgrid.h"
#include "platform/remotekey.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// The arrow keys over rows of widgets, as a table: the rows are
// {receiver, button}, {text}, {send}; a key from one widget (or from none
// of the grid) and where the focus lands.
class tst_FocusGrid : public QObject
{
    Q_OBJECT
private slots:
    void arrowMovesTheFocus_data();
    void arrowMovesTheFocus();
    void otherKeysAreNotTheGrids();
};

namespace {

// Their order is the layout's order from top to bottom; "outside" is laid out last and is not put
// in the grid.
const QStringList Names{"receiver", "button", "text", "send", "outside"};

} // namespace

void tst_FocusGrid::arrowMovesTheFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::addRow("down from the first row") << "receiver" << int(Qt::Key_Down) << "text";
    QTest::addRow("down from the row's second") << "button" << int(Qt::Key_Down) << "text";
    QTest::addRow("down to the last row") << "text" << int(Qt::Key_Down) << "send";
    QTest::addRow("down from the last row wraps") << "send" << int(Qt::Key_Down) << "receiver";
    // Down from a widget outside the grid enters at the first widget of the first row, while Up
    // from outside leaves the focus where it is.
    QTest::addRow("down from outside") << "outside" << int(Qt::Key_Down) << "receiver";
    QTest::addRow("up to the row's first") << "text" << int(Qt::Key_Up) << "receiver";
    QTest::addRow("up from the last row") << "send" << int(Qt::Key_Up) << "text";
    QTest::addRow("up from the first row stays") << "button" << int(Qt::Key_Up) << "button";
    QTest::addRow("up from outside stays") << "outside" << int(Qt::Key_Up) << "outside";
    QTest::addRow("right along the row") << "receiver" << int(Qt::Key_Right) << "button";
    QTest::addRow("right at the row's end stays") << "button" << int(Qt::Key_Right) << "button";
    QTest::addRow("left along the row") << "button" << int(Qt::Key_Left) << "receiver";
    QTest::addRow("left at the row's start stays") << "receiver" << int(Qt::Key_Left) << "receiver";
    QTest::addRow("right on a row of one stays") << "text" << int(Qt::Key_Right) << "text";
}

void tst_FocusGrid::arrowMovesTheFocus()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QMap<QString, QWidget *> widgets;
    for (const QString &name : Names) {
        widgets[name] = new QLineEdit(name);
        layout->addWidget(widgets[name]);
    }
    const FocusGrid grid({{widgets["receiver"], widgets["button"]}, {widgets["text"]}, {widgets["send"]}});
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    widgets[from]->setFocus();
    // The focus can arrive through queued events after activation, so the check waits for it.
    QTRY_VERIFY(widgets[from]->hasFocus());

    // move must report the key as its own for every arrow row, including the rows where the focus
    // stays put.
    QVERIFY(grid.move(key, widgets[from]));
    auto *focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // If the focus ends up on anything but a line edit, the empty string fails the comparison.
    QCOMPARE(focused ? focused->text() : QString(), to);
}

void tst_FocusGrid::otherKeysAreNotTheGrids()
{
    QWidget window;
    auto *first = new QLineEdit(&window);
    const FocusGrid grid({{first}});
    // The window is never shown, so only the return value is checked: the grid takes neither key.
    QVERIFY(!grid.move(RemoteKey::Ok, first));
    QVERIFY(!grid.move(RemoteKey::Return, first));
}

QTEST_MAIN(tst_FocusGrid)
#include "tst_focusgrid.moc"
