/*
 * Checks the shortcut bar: a rounded frame holding one unfocusable button per key type, built from
 * parallel lists of types and captions. Whatever order the lists give, the buttons stand left to
 * right in the remote's order. Keys can be relabelled, disabled or hidden by type or by position,
 * and bad types and positions are reported by debug messages. main sets the 1280 x 720 screen
 * before any test runs, as the class has no initTestCase.
 */
#include "core/systemconfig.h"
#include "ui/qshortcutkey.h"

#include <QFrame>
#include <QPushButton>
#include <QtTest>

class tst_QShortCutKey : public QObject
{
    Q_OBJECT
private slots:
    void mismatchedListsLeaveTheBarEmpty();
    void barHeightHasA36PixelMinimum_data();
    void barHeightHasA36PixelMinimum();
    void hideKeyRefusesAWrongIndex();
    void keyIsFoundByItsType_data();
    void keyIsFoundByItsType();
    void keysShareANarrowBar_data();
    void keysShareANarrowBar();
};

void tst_QShortCutKey::mismatchedListsLeaveTheBarEmpty()
{
    // Three types against two captions is refused whole: no buttons are made, so even index 0 is
    // out of range.
    QShortCutKey bar({SHORTCUT_RED, SHORTCUT_GREEN, SHORTCUT_BLUE}, {"Main Menu", "Page Up"}, 50);
    QVERIFY(bar.findChildren<QPushButton *>().isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "Wrong index");
    bar.hideKey(0, true);
}

void tst_QShortCutKey::barHeightHasA36PixelMinimum_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("barHeight");

    QTest::addRow("0 gives 36") << 0 << 36;
    QTest::addRow("30 gives 36") << 30 << 36;
    QTest::addRow("39 gives 36") << 39 << 36;
    QTest::addRow("40 gives 36") << 40 << 36;
    // Only 50 gives more than the 36-pixel floor, 46 pixels; 0 to 40 all give 36.
    QTest::addRow("50 gives 46") << 50 << 46;
}

void tst_QShortCutKey::barHeightHasA36PixelMinimum()
{
    QFETCH(int, requested);
    QFETCH(int, barHeight);

    QShortCutKey bar({SHORTCUT_RED, SHORTCUT_RETURN}, {"Main Menu", "Return"}, requested);
    QFrame *frame = bar.findChild<QFrame *>();
    QVERIFY(frame);
    QCOMPARE(frame->height(), barHeight);
    // The radius is half the bar height, so a 46-pixel bar has 23-pixel round ends.
    QVERIFY(frame->styleSheet().contains(QString("border-radius: %1px;").arg(barHeight / 2)));
    const QList<QPushButton *> buttons = bar.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(1)->text(), QString("Return"));
    QCOMPARE(buttons.at(0)->focusPolicy(), Qt::NoFocus);
}

void tst_QShortCutKey::hideKeyRefusesAWrongIndex()
{
    QShortCutKey bar({SHORTCUT_RED, SHORTCUT_RETURN}, {"Main Menu", "Return"}, 50);
    bar.show();
    QTest::ignoreMessage(QtDebugMsg, "Wrong index");
    // With two keys, 2 is one past the end and only logs; 1 hides the second key and leaves the
    // first.
    bar.hideKey(2, true);
    bar.hideKey(1, true);
    QVERIFY(bar.findChildren<QPushButton *>().at(1)->isHidden());
    QVERIFY(!bar.findChildren<QPushButton *>().at(0)->isHidden());
}

void tst_QShortCutKey::keyIsFoundByItsType_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");

    // The bars of the main screen, the tweet detail and the input form, as
    // their screens list them; the remote's order is red, green, yellow,
    // blue, OK, finish, return.
    const QList<int> main{SHORTCUT_RED, SHORTCUT_BLUE, SHORTCUT_GREEN, SHORTCUT_YELLOW, SHORTCUT_RETURN};
    const QList<int> detail{SHORTCUT_RED, SHORTCUT_GREEN, SHORTCUT_BLUE, SHORTCUT_YELLOW, SHORTCUT_RETURN};
    const QList<int> input{SHORTCUT_RETURN, SHORTCUT_FINISH, SHORTCUT_ENTER, SHORTCUT_YELLOW, SHORTCUT_RED};
    // The main list RED, BLUE, GREEN, YELLOW, RETURN stands as red, green, yellow, blue, return,
    // which puts blue at 3 and green at 1.
    QTest::addRow("blue fourth on the main screen") << main << int(SHORTCUT_BLUE) << 3;
    QTest::addRow("green second on the main screen") << main << int(SHORTCUT_GREEN) << 1;
    QTest::addRow("blue fourth in the detail") << detail << int(SHORTCUT_BLUE) << 3;
    QTest::addRow("yellow third in the detail") << detail << int(SHORTCUT_YELLOW) << 2;
    // The input list stands as red, yellow, OK, finish, return, so no blue is found and -1 marks
    // that.
    QTest::addRow("red first in the input form") << input << int(SHORTCUT_RED) << 0;
    QTest::addRow("OK third in the input form") << input << int(SHORTCUT_ENTER) << 2;
    QTest::addRow("finish before return in the input form") << input << int(SHORTCUT_FINISH) << 3;
    QTest::addRow("return last in the input form") << input << int(SHORTCUT_RETURN) << 4;
    QTest::addRow("no blue in the input form") << input << int(SHORTCUT_BLUE) << -1;
}

// Whatever order a bar is given, its keys stand in the remote's order, and a
// key named by its type is the key that shows that type; no other changes.
void tst_QShortCutKey::keyIsFoundByItsType()
{
    QFETCH(QList<int>, types);
    QFETCH(int, type);
    QFETCH(int, position);

    QShortCutList bar;
    QStringList texts;
    for (int t : types) {
        bar.append(ShortCutType(t));
        texts.append(QString("key %1").arg(t));
    }
    QShortCutKey keys(bar, texts, 50);
    keys.show();
    const QByteArray refused = QString("QShortCutKey: no key of type %1").arg(type).toLatin1();
    // A missing type makes each of the three calls below log the refusal once, so three messages
    // are expected.
    for (int call = 0; position < 0 && call < 3; ++call)
        QTest::ignoreMessage(QtDebugMsg, refused.constData());
    keys.setKeyText(ShortCutType(type), "changed");
    keys.setKeyDisabled(ShortCutType(type), true);
    keys.hideKey(ShortCutType(type), true);
    const QList<int> remoteOrder{SHORTCUT_RED,   SHORTCUT_GREEN,  SHORTCUT_YELLOW, SHORTCUT_BLUE,
                                 SHORTCUT_ENTER, SHORTCUT_FINISH, SHORTCUT_RETURN};
    QList<int> shown;
    // shown is the expected left-to-right order: the remote's order, kept to the types this bar
    // has.
    for (int t : remoteOrder) {
        if (types.contains(t))
            shown.append(t);
    }
    const QList<QPushButton *> buttons = keys.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), types.size());
    for (int i = 0; i < buttons.size(); ++i) {
        const bool named = i == position;
        QCOMPARE(buttons.at(i)->text(), named ? QString("changed") : QString("key %1").arg(shown.at(i)));
        QCOMPARE(buttons.at(i)->isEnabled(), !named);
        QCOMPARE(buttons.at(i)->isHidden(), named);
        // Visible buttons must also sit left to right in that order; pairs that include a hidden
        // button are not compared.
        if (i > 0)
            QVERIFY(buttons.at(i)->x() > buttons.at(i - 1)->x() || buttons.at(i)->isHidden()
                    || buttons.at(i - 1)->isHidden());
    }
}

void tst_QShortCutKey::keysShareANarrowBar_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("keyWidth");

    // The main screen's bar is the screen less 2 x 50 pixels of border.
    QTest::addRow("one key") << 1 << 1180 << 230;
    QTest::addRow("five keys with room") << 5 << 1820 << 230;
    // 1180 less 20 on either side leaves 1140, which five keys share at 228 each; 1820 leaves room
    // for five keys at the 230 maximum.
    QTest::addRow("five keys on 1280") << 5 << 1180 << 228;
}

// No bar is wider than it is given: the keys share its width, 230 pixels
// each at most, 20 pixels kept on either side.
void tst_QShortCutKey::keysShareANarrowBar()
{
    QFETCH(int, keys);
    QFETCH(int, barWidth);
    QFETCH(int, keyWidth);

    const QShortCutList types{SHORTCUT_RED, SHORTCUT_BLUE, SHORTCUT_GREEN, SHORTCUT_YELLOW, SHORTCUT_RETURN};
    const QStringList texts{"Main Menu", "Post New", "Page Up", "Page Down", "Return"};
    // mid takes the last keys of the list, so a one-key bar is Return alone.
    QShortCutKey bar(types.mid(5 - keys), texts.mid(5 - keys), 50);
    bar.resize(barWidth, 50);
    bar.show();
    // Waiting for the window to be exposed lets the layout settle before widths are read.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(bar.minimumSizeHint().width() <= barWidth);
    const QList<QPushButton *> buttons = bar.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), keys);
    for (QPushButton *button : buttons)
        QCOMPARE(button->width(), keyWidth);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    tst_QShortCutKey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qshortcutkey.moc"
