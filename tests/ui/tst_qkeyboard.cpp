/*
 * Drives the on-screen key grid with arrow presses and checks which key is current and framed, how
 * letter modes relabel keys, that resetKeys restores the start state and that sizes follow the
 * configured screen. Each test builds its own QKeyBoard on the 1280 x 720 screen and the focus
 * frame, both set up once in initTestCase, and focusGrid must run before any arrow press. The data
 * gives the layout: row 1 is keys 0 to 12 (q to 3), row 2 is 13 to 24, row 3 is 25 to 34, row 4 is
 * 35 to 46, and the icon row is 47 to 54, ending with DEL at 53 and Enter at 54.
 */
#include "core/systemconfig.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/focusframe.h"
#include "ui/qkeyboard.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Arrow presses written as "<", ">", "^" and "v".
void pressArrows(QWidget *widget, const QString &arrows)
{
    for (const QChar arrow : arrows) {
        // Anything other than <, > or ^ falls through to Down.
        const Qt::Key key = arrow == '<' ? Qt::Key_Left
                            : arrow == '>' ? Qt::Key_Right
                            : arrow == '^' ? Qt::Key_Up
                                           : Qt::Key_Down;
        remoteKey(widget, key);
    }
}

// The grid holds the focus, so that its current key wears the focus frame.
void focusGrid(QKeyBoard *keyboard)
{
    keyboard->setFocusPolicy(Qt::StrongFocus);
    keyboard->show();
    // setFocus only takes effect in the active window, so the grid is made active before it asks
    // for focus.
    QApplication::setActiveWindow(keyboard);
    keyboard->setFocus();
}

bool isHighlighted(const QPushButton *key)
{
    return FocusFrame::framedWidget() == key;
}

} // namespace

class TestQKeyBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arrowsMoveHighlight_data();
    void arrowsMoveHighlight();
    void letterModesRelabelOnlyLetterKeys_data();
    void letterModesRelabelOnlyLetterKeys();
    void resetKeysReturnsToFirstKeyInLowerCase();
    void keysFollowScreenSize_data();
    void keysFollowScreenSize();

private:
    TestConfig mConfig;
};

void TestQKeyBoard::initTestCase()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    FocusFrame::install();
}

void TestQKeyBoard::arrowsMoveHighlight_data()
{
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<int>("index");

    // Wraps at both ends of each row.
    QTest::addRow("left on q wraps to 3") << "<" << 12;
    // From q at 0, "<" wraps to 12 and ">" wraps back to 0; the later rows are reached through a
    // at 13, z at 25 and the dot at 36.
    QTest::addRow("right on 3 wraps to q") << "<>" << 0;
    QTest::addRow("left on a wraps to 6") << "v<" << 24;
    QTest::addRow("right on 6 wraps to a") << "v<>" << 13;
    QTest::addRow("left on z wraps to 9") << "vv<" << 34;
    QTest::addRow("right on 9 wraps to z") << "vv<>" << 25;
    QTest::addRow("left on comma wraps to dot") << "vvv<<" << 46;
    QTest::addRow("right on dot wraps to comma") << "vvv<<>" << 35;
    QTest::addRow("left on left arrow wraps to Enter") << "vvvv<" << 54;
    QTest::addRow("right on Enter wraps to left arrow") << "vvvv<>" << 47;
    QTest::addRow("right within a row") << ">>>" << 3;

    // Up and Down between rows of different lengths.
    QTest::addRow("up on row 1 stays") << "<^" << 12;
    QTest::addRow("down on q goes to a") << "v" << 13;
    QTest::addRow("down on p goes to l") << "<<<<v" << 21;
    QTest::addRow("down on 3 goes to 6") << "<v" << 24;
    QTest::addRow("up on 6 goes to 3") << "<v^" << 12;
    // Because the lower rows are shorter, two keys can share a target: k at 20 (v then seven >)
    // and l at 21 (v, then four < wrapping through 24) both go down to m at 31.
    QTest::addRow("down on k goes to m") << "v>>>>>>>v" << 31;
    QTest::addRow("down on l goes to m") << "v<<<<v" << 31;
    QTest::addRow("up on z goes to a") << "vv^" << 13;
    QTest::addRow("down on z goes to dot") << "vvv" << 36;
    QTest::addRow("up on dot goes to x") << "vvv^" << 26;
    QTest::addRow("down on 7 goes to plus") << "vv<<<v" << 44;
    QTest::addRow("up on 7 goes to 4") << "vv<<<^" << 22;
    QTest::addRow("up on question mark goes to m") << "vvv>>>>>>^" << 31;
    QTest::addRow("up on exclamation mark goes to m") << "vvv>>>>>>>^" << 31;
    QTest::addRow("down on question mark goes to space") << "vvv>>>>>>v" << 51;
    QTest::addRow("down on comma goes to left arrow") << "vvv<v" << 47;

    // The double-width keys.
    QTest::addRow("down on plus goes to DEL") << "vvv<<<<v" << 53;
    // Enter and DEL span two columns, so the zero at 45 and the dot at 46 both go down to Enter,
    // while up from Enter returns to the zero.
    QTest::addRow("down on zero goes to Enter") << "vvv<<<v" << 54;
    QTest::addRow("down on dot goes to Enter") << "vvv<<v" << 54;
    QTest::addRow("up on DEL goes to plus") << "vvvv<<^" << 44;
    QTest::addRow("up on Enter goes to zero") << "vvvv<^" << 45;
    QTest::addRow("right on DEL goes to Enter") << "vvvv<<>" << 54;

    // The icon row.
    QTest::addRow("up on left arrow goes to comma") << "vvvv^" << 35;
    QTest::addRow("up on right arrow goes to underscore") << "vvvv>^" << 37;
    QTest::addRow("up on space goes to colon") << "vvvv>>>>^" << 41;
    QTest::addRow("up on line break goes to exclamation mark") << "vvvv>>>>>^" << 43;
    // Down on the bottom row keeps the highlight at 47 rather than wrapping to the top.
    QTest::addRow("down on row 5 stays") << "vvvvv" << 47;
}

void TestQKeyBoard::arrowsMoveHighlight()
{
    QFETCH(QString, arrows);
    QFETCH(int, index);

    QKeyBoard keyboard;
    focusGrid(&keyboard);
    pressArrows(&keyboard, arrows);

    QCOMPARE(keyboard.index(), index);
    // Checking every key catches a frame left on the wrong key; the failure message names that
    // key's index.
    for (int i = 0; i < QKeyBoard::KeyCount; ++i)
        QVERIFY2(isHighlighted(keyboard.key(i)) == (i == index), qPrintable(QString::number(i)));
}

void TestQKeyBoard::letterModesRelabelOnlyLetterKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("labels");

    // Keys q, t, a, l, z, m, then 1, comma, DEL and Enter.
    QTest::addRow("lower case") << int(QKeyBoard::LowerCaseMode)
                                << QStringList{"q", "t", "a", "l", "z", "m", "1", ",", "DEL", "Enter"};
    QTest::addRow("upper case") << int(QKeyBoard::UpperCaseMode)
                                << QStringList{"Q", "T", "A", "L", "Z", "M", "1", ",", "DEL", "Enter"};
    // A single & in button text marks a mnemonic, so "&&" is how the t key shows one ampersand.
    QTest::addRow("symbols") << int(QKeyBoard::SymbolMode)
                             << QStringList{"\"", "&&", "<", "{", "}", ":)", "1", ",", "DEL", "Enter"};
}

void TestQKeyBoard::letterModesRelabelOnlyLetterKeys()
{
    QFETCH(int, mode);
    QFETCH(QStringList, labels);

    QKeyBoard keyboard;
    keyboard.setLetterMode(mode);

    // 0, 4, 13, 21, 25 and 31 are q, t, a, l, z and m; 10 is the digit 1 and 35 is the comma,
    // which keep their labels in every mode.
    const int keys[] = {0, 4, 13, 21, 25, 31, 10, 35, QKeyBoard::KeyDel, QKeyBoard::KeyEnter};
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(keyboard.key(keys[i])->text(), labels.at(i));
    QVERIFY(!keyboard.key(QKeyBoard::KeySpace)->icon().isNull());
}

void TestQKeyBoard::resetKeysReturnsToFirstKeyInLowerCase()
{
    QKeyBoard keyboard;
    focusGrid(&keyboard);
    keyboard.setLetterMode(QKeyBoard::SymbolMode);
    // vv> leaves the grid on x at 26, so the reset has both a mode and a position to undo.
    pressArrows(&keyboard, "vv>");

    keyboard.resetKeys();

    QCOMPARE(keyboard.index(), 0);
    QVERIFY(isHighlighted(keyboard.key(0)));
    QVERIFY(!isHighlighted(keyboard.key(26)));
    QCOMPARE(keyboard.key(0)->text(), QString("q"));
}

void TestQKeyBoard::keysFollowScreenSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("board");
    QTest::addColumn<QSize>("key");

    // 1080 lines show the keys of 720 lines scaled by 1.5.
    QTest::addRow("720p") << QSize(1280, 720) << QSize(609, 308) << QSize(38, 43);
    // Each 1080p size is the 720p one times 1.5, rounded half up: 609 x 308 becomes 914 x 462 and
    // 38 x 43 becomes 57 x 65, with 913.5 and 64.5 rounding up.
    QTest::addRow("1080p") << QSize(1920, 1080) << QSize(914, 462) << QSize(57, 65);
}

void TestQKeyBoard::keysFollowScreenSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, board);
    QFETCH(QSize, key);

    SystemConfig::setScreenWidth(screen.width());
    SystemConfig::setScreenHeight(screen.height());
    // The size is set just before construction and restored straight after, before any QCOMPARE
    // can return early and leave 1080p for later tests.
    QKeyBoard keyboard;
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);

    QCOMPARE(keyboard.size(), board);
    QCOMPARE(keyboard.key(0)->size(), key);
    QCOMPARE(keyboard.key(QKeyBoard::KeyEnter)->size(), QSize(key.width() * 2, key.height()));
}

QTEST_MAIN(TestQKeyBoard)
#include "tst_qkeyboard.moc"
