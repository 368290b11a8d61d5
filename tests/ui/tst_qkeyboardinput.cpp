/*
 * Plays scripted remote and PC-keyboard presses into the text edit of a QKeyBoardInput form and
 * checks the resulting text, the shortcut bar's captions, the character counter, password masking
 * and which of inputFinished and returnClicked fire. init builds a fresh form with the counter off
 * and empty text before every test, and cleanup deletes it. Because mForm is a QPointer, a form
 * deleted during a test leaves it null, and the delete then does nothing. Tests reach the form's
 * parts by searching its children, and every key sequence is written in the script language of
 * play, with GoEnter and GoDel as fixed paths.
 */
#include "core/systemconfig.h"
#include "data/tweet_data_s.h"
#include "platform/remotekey.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/focusframe.h"
#include "ui/qkeyboard.h"
#include "ui/qkeyboardinput.h"
#include "ui/qshortcutkey.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

namespace {

// Values are ints because the table mixes RemoteKey codes with Qt keys; play converts them back to
// Qt::Key.
const QHash<QString, int> NamedKeys = {
    {"OK", RemoteKey::Ok},           {"BACK", RemoteKey::Return},    {"RED", RemoteKey::Red},
    {"YELLOW", RemoteKey::Yellow},   {"GREEN", RemoteKey::Green},    {"BLUE", RemoteKey::Blue},
    {"BKSP", Qt::Key_Backspace},     {"OPENURL", RemoteKey::Finish},
    {"<", Qt::Key_Left},             {">", Qt::Key_Right},           {"^", Qt::Key_Up},
    {"v", Qt::Key_Down},
};

struct PcKey {
    Qt::Key key;
    const char *text;
    Qt::KeyboardModifiers modifiers;
};

// Keys of a PC keyboard that the form leaves alone, with the texts a
// keyboard gives them.
const QHash<QString, PcKey> PcKeys = {
    {"RETURN", {Qt::Key_Return, "\r", Qt::NoModifier}},
    {"TAB", {Qt::Key_Tab, "\t", Qt::NoModifier}},
    {"DELETE", {Qt::Key_Delete, "\x7f", Qt::NoModifier}},
    {"HOME", {Qt::Key_Home, "", Qt::NoModifier}},
    {"END", {Qt::Key_End, "", Qt::NoModifier}},
    {"CTRL-V", {Qt::Key_V, "\x16", Qt::ControlModifier}},
};

// Plays a script on the widget as the remote and a keyboard would deliver
// it: "{OK}", "{RED}", "{0x86}" and the other named keys are remote keys,
// "{RETURN}" and the other PC keys come from a keyboard, "{<<v}" are arrow
// presses, any other character is typed.
void play(QWidget *widget, const QString &script)
{
    // The first alternative puts a braced name into group 1 and the second puts any single
    // character into group 2; DotMatchesEverything lets a line break be typed as well.
    static const QRegularExpression token("\\{([^}]*)\\}|(.)", QRegularExpression::DotMatchesEverythingOption);
    auto it = token.globalMatch(script);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QString typed = match.captured(2);
        // Typed ASCII goes through keyClicks; a braced token leaves group 2 empty and falls
        // through to the later branches.
        if (!typed.isEmpty() && typed.at(0).unicode() < 0x80) {
            QTest::keyClicks(widget, typed);
        } else if (!typed.isEmpty()) {
            // Latin-1 letters have key codes equal to their upper-case form.
            const Qt::Key key = Qt::Key(typed.at(0).toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, widget, key, typed, Qt::NoModifier);
        } else if (name.startsWith("0x")) {
            // The name is read as a hexadecimal key code: "{0x86}" sends key 0x86, which is 134.
            remoteKey(widget, Qt::Key(name.toInt(nullptr, 16)));
        } else if (NamedKeys.contains(name)) {
            remoteKey(widget, Qt::Key(NamedKeys.value(name)));
        } else if (PcKeys.contains(name)) {
            const PcKey pc = PcKeys.value(name);
            QTest::sendKeyEvent(QTest::Click, widget, pc.key, QString::fromLatin1(pc.text), pc.modifiers);
        } else {
            // A braced name that matches no table is taken as arrows, one press per character:
            // "{vv<}" is Down, Down, Left, and "{}" presses nothing.
            for (const QChar arrow : name)
                remoteKey(widget, Qt::Key(NamedKeys.value(arrow)));
        }
    }
}

// Paths from key 0 to some keys of the bottom row.
const char GoEnter[] = "{vvvv<}";
// vvvv takes key 0 to the left arrow key at 47, "<" wraps to Enter at 54, and a further "<"
// reaches DEL at 53.
const char GoDel[] = "{vvvv<<}";

} // namespace

class TestQKeyBoardInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void letterModes_data();
    void letterModes();
    void editingKeys_data();
    void editingKeys();
    void passwordMode_data();
    void passwordMode();
    void counter_data();
    void counter();
    void finishing_data();
    void finishing();
    void reuseAfterCancelledOverLimitInput();
    void replyPrefill_data();
    void replyPrefill();
    void emptyInputWarnsAndSwallowsKeys();
    void formDeletedDuringWarning();

private:
    QTextEdit *edit() const { return mForm->findChild<QTextEdit *>(); }
    QKeyBoard *keyboard() const { return mForm->findChild<QKeyBoard *>(); }
    QPushButton *shortCut(int i) const
    {
        // Indexes the bar's buttons in the order findChildren lists them; the captions checked in
        // letterModes show this is the remote's order: red, yellow, Select, Done, Return.
        return mForm->findChild<QShortCutKey *>()->findChildren<QPushButton *>().at(i);
    }
    QLabel *counterLabel() const { return mForm->findChild<QLabel *>("counter"); }
    QString text() const { return edit()->toPlainText(); }

    TestConfig mConfig;
    QPointer<QKeyBoardInput> mForm;
};

void TestQKeyBoardInput::initTestCase()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    FocusFrame::install();
}

void TestQKeyBoardInput::init()
{
    mForm = new QKeyBoardInput;
    mForm->setCounterVisible(false);
    mForm->initInput(QString());
    mForm->show();
    QApplication::setActiveWindow(mForm);
}

void TestQKeyBoardInput::cleanup()
{
    delete mForm;
}

void TestQKeyBoardInput::letterModes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("yellowCaption");
    QTest::addColumn<QString>("redCaption");

    // The yellow caption names the case Yellow switches to, ABC from lower case and abc from upper
    // case, and the red caption says whether Red goes to symbols or back to letters.
    QTest::addRow("lower case at start") << "{OK}" << "q" << "ABC" << "Symbols";
    QTest::addRow("yellow gives upper case") << "{YELLOW}{OK}" << "Q" << "abc" << "Symbols";
    QTest::addRow("yellow twice gives lower case") << "{YELLOW}{YELLOW}{OK}" << "q" << "ABC" << "Symbols";
    QTest::addRow("red gives symbols") << "{RED}{OK}" << "\"" << "ABC" << "Letters";
    QTest::addRow("ampersand key types one ampersand") << "{RED}{>>>>}{OK}" << "&" << "ABC" << "Letters";
    // vv reaches z at 25, and four < presses wrap through 34 down to m at 31, whose symbol label
    // is the smiley; the whole label is typed.
    QTest::addRow("smiley key types the smiley") << "{RED}{vv<<<<}{OK}" << ":)" << "ABC" << "Letters";
    QTest::addRow("digits keep their labels") << "{RED}{<}{OK}" << "3" << "ABC" << "Letters";
    QTest::addRow("red again returns to lower case") << "{RED}{RED}{OK}" << "q" << "ABC" << "Symbols";
    QTest::addRow("red again returns to upper case") << "{YELLOW}{RED}{RED}{OK}" << "Q" << "abc" << "Symbols";
    // Red remembers the case it left, and Yellow pressed in symbols switches to the other case, so
    // lower case, then symbols, then Yellow gives upper case.
    QTest::addRow("yellow leaves symbols for the other case") << "{RED}{YELLOW}{OK}" << "Q" << "abc" << "Symbols";
    QTest::addRow("yellow leaves symbols for lower case") << "{YELLOW}{RED}{YELLOW}{OK}" << "q" << "ABC" << "Symbols";
}

void TestQKeyBoardInput::letterModes()
{
    QFETCH(QString, script);
    QFETCH(QString, typed);
    QFETCH(QString, yellowCaption);
    QFETCH(QString, redCaption);

    play(edit(), script);

    QCOMPARE(text(), typed);
    // The bar in the remote's order, each caption saying what its key does.
    QCOMPARE(shortCut(0)->text(), redCaption);
    QCOMPARE(shortCut(1)->text(), yellowCaption);
    QCOMPARE(shortCut(2)->text(), QString("Select"));
    QCOMPARE(shortCut(3)->text(), QString("Done"));
    QCOMPARE(shortCut(4)->text(), QString("Return"));
}

void TestQKeyBoardInput::editingKeys_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");

    QTest::addRow("typed letters digits and symbols") << "" << "Ab9 ,&|" << "Ab9 ,&|";
    QTest::addRow("other characters reach the edit box") << "" << QString::fromUtf8("é") << QString::fromUtf8("é");
    QTest::addRow("arrows move the key focus only") << "ab" << "{>v<^}" << "ab";
    QTest::addRow("colour keys type nothing") << "ab" << "{GREEN}{BLUE}" << "ab";
    QTest::addRow("0x84 types www.") << "" << "{0x84}" << "www.";
    QTest::addRow("0x85 types @") << "x" << "{0x85}" << "x@";
    QTest::addRow("0x86 types .com") << "x" << "{0x86}" << "x.com";
    QTest::addRow("0x89 deletes") << "abc" << "{0x89}" << "ab";
    QTest::addRow("backspace deletes") << "abc" << "{BKSP}{BKSP}" << "a";
    // The cursor starts at the end of the preset, so one 0x81 puts X between b and c.
    QTest::addRow("0x81 moves back") << "abc" << "{0x81}X" << "abXc";
    QTest::addRow("0x83 moves forward") << "abc" << "{0x81}{0x81}{0x83}X" << "abXc";
    QTest::addRow("0x80 moves a line up") << "ab\ncd" << "{0x80}X" << "abX\ncd";
    QTest::addRow("0x82 moves a line down") << "ab\ncd" << "{0x80}{0x82}X" << "ab\ncdX";
    // vvvv lands on the on-screen left arrow key at 47; the rows below reach right, up, down,
    // space and line break at 48 to 52 with more > presses.
    QTest::addRow("left arrow key moves back") << "abc" << "{vvvv}{OK}X" << "abXc";
    QTest::addRow("right arrow key moves forward") << "abc" << "{vvvv}{OK}{>}{OK}X" << "abcX";
    QTest::addRow("up arrow key moves a line up") << "ab\ncd" << "{vvvv>>}{OK}X" << "abX\ncd";
    QTest::addRow("down arrow key moves a line down") << "ab\ncd" << "{0x80}{vvvv>>>}{OK}X" << "ab\ncdX";
    QTest::addRow("space key") << "a" << "{vvvv>>>>}{OK}" << "a ";
    QTest::addRow("line break key") << "a" << "{vvvv>>>>>}{OK}b" << "a\nb";
    QTest::addRow("DEL key") << "abc" << QString(GoDel) + "{OK}" << "ab";
    QTest::addRow("DEL key on empty text") << "" << QString(GoDel) + "{OK}" << "";
    // 0x81 puts the cursor between a and c; vvvv^ goes from 47 up to the comma at 35, and seven >
    // presses reach the question mark at 42.
    QTest::addRow("screen key types at the cursor") << "ac" << "{0x81}{vvvv^>>>>>>>}{OK}" << "a?c";
    QTest::addRow("keyboard Return breaks the line") << "a" << "{RETURN}b" << "a\nb";
    QTest::addRow("keyboard Delete removes the next character") << "abc" << "{0x81}{0x81}{DELETE}" << "ac";
    QTest::addRow("keyboard Home and End move the cursor") << "bc" << "{HOME}a{END}d" << "abcd";
}

void TestQKeyBoardInput::editingKeys()
{
    QFETCH(QString, preset);
    QFETCH(QString, script);
    QFETCH(QString, result);

    // initInput replaces the empty text that init gave the form with the row's preset.
    mForm->initInput(preset);
    play(edit(), script);

    QCOMPARE(text(), result);
}

void TestQKeyBoardInput::passwordMode_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("emitted");

    // shown is what the edit box displays, one * per character, and emitted is the text
    // inputFinished carries once OpenUrl ends input.
    QTest::addRow("typed letter is masked") << "" << "a" << "*" << "a";
    QTest::addRow("screen key is masked") << "" << "{YELLOW}{OK}" << "*" << "Q";
    QTest::addRow("symbol key types one ampersand") << "" << "{RED}{>>>>}{OK}" << "*" << "&";
    // .com and the smiley key add nothing in password mode, so the box stays empty and an empty
    // text is sent.
    QTest::addRow(".com shortcut is refused") << "" << "{0x86}" << "" << "";
    QTest::addRow("smiley key is refused") << "" << "{RED}{vv<<<<}{OK}" << "" << "";
    QTest::addRow("backspace drops the last character") << "" << "ab{BKSP}" << "*" << "a";
    // 0x81 puts the cursor between b and c, and the on-screen DEL removes b.
    QTest::addRow("DEL drops the character before the cursor") << "" << "abc{0x81}{vvvv<<}{OK}" << "**" << "ac";
    QTest::addRow("typing after a cursor move") << "" << "ac{0x81}b" << "***" << "abc";
    QTest::addRow("preset text is masked") << "pw" << "1" << "***" << "pw1";
    QTest::addRow("character left to the edit box is masked") << "" << QString::fromUtf8("é") << "*"
                                                              << QString::fromUtf8("é");
    // Keys the form does not handle itself must not edit the box alone.
    QTest::addRow("keyboard Return and Tab type nothing") << "" << "ab{RETURN}c{TAB}d" << "****" << "abcd";
    QTest::addRow("keyboard Delete removes the next character") << "" << "abc{0x81}{0x81}{DELETE}" << "**"
                                                                << "ac";
    QTest::addRow("keyboard Delete at the end removes nothing") << "pw" << "{DELETE}1" << "***" << "pw1";
    QTest::addRow("keyboard Home and End move the cursor") << "" << "bc{HOME}a{END}d{0x81}{DELETE}" << "***"
                                                           << "abc";
    QTest::addRow("control characters type nothing") << "" << "a{CTRL-V}b" << "**" << "ab";
    // Tracing the mixed row: Tab adds nothing, xy is typed, Return adds nothing, 0x81 and Delete
    // remove y, z gives xz, Home and Delete remove x, w gives wz, and End and Return add nothing.
    QTest::addRow("everything mixed") << "" << "{TAB}xy{RETURN}{0x81}{DELETE}z{HOME}{DELETE}w{END}{RETURN}"
                                      << "**" << "wz";
}

void TestQKeyBoardInput::passwordMode()
{
    QFETCH(QString, preset);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(QString, emitted);

    QSignalSpy finished(mForm, &QKeyBoardInput::inputFinished);
    mForm->initInput(preset);
    // The preset is loaded before password mode is switched on and is still masked, as the pw row
    // shows with ***.
    mForm->setPasswordMode(true);
    play(edit(), script);
    QCOMPARE(text(), shown);

    play(edit(), "{OPENURL}");
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), emitted);
}

void TestQKeyBoardInput::counter_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("canFinish");

    // Against a 140 limit the label shows 140 minus the length: 120 leaves 20 in black, 121 turns
    // maroon, 131 turns red, and 141 shows -1, hides Done and disables Enter.
    QTest::addRow("120 characters") << 120 << "20" << "black" << true;
    QTest::addRow("121 characters") << 121 << "19" << "maroon" << true;
    QTest::addRow("131 characters") << 131 << "9" << "red" << true;
    QTest::addRow("140 characters") << 140 << "0" << "red" << true;
    QTest::addRow("141 characters") << 141 << "-1" << "red" << false;
}

void TestQKeyBoardInput::counter()
{
    QFETCH(int, length);
    QFETCH(QString, shown);
    QFETCH(QString, color);
    QFETCH(bool, canFinish);

    QSignalSpy finished(mForm, &QKeyBoardInput::inputFinished);
    mForm->setCounterVisible(true);
    // The text is built one character short and the last character is typed, so the counter is
    // checked after an edit rather than only after initInput.
    mForm->initInput(QString(length - 1, 'a'));
    play(edit(), "b");

    QVERIFY(counterLabel()->isVisible());
    QCOMPARE(counterLabel()->text(), shown);
    QCOMPARE(counterLabel()->styleSheet(), QString("QLabel{color:%1;}").arg(color));
    QCOMPARE(shortCut(3)->isVisible(), canFinish);
    QCOMPARE(keyboard()->key(QKeyBoard::KeyEnter)->isEnabled(), canFinish);

    // Both finish paths are tried: after a first finish hides the form, the second still reaches
    // the edit box and finishes again, while over the limit neither ends input and the form stays
    // shown.
    play(edit(), "{OPENURL}");
    QCOMPARE(finished.count(), canFinish ? 1 : 0);
    play(edit(), QString(GoEnter) + "{OK}");
    QCOMPARE(finished.count(), canFinish ? 2 : 0);
    QCOMPARE(mForm->isVisible(), !canFinish);
}

void TestQKeyBoardInput::finishing_data()
{
    QTest::addColumn<bool>("counterOn");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("finishedCount");
    QTest::addColumn<int>("returnedCount");

    QTest::addRow("Enter key sends the text") << false << QString(GoEnter) + "{OK}" << 1 << 0;
    QTest::addRow("OpenUrl sends the text") << false << "{OPENURL}" << 1 << 0;
    QTest::addRow("Back cancels") << false << "{BACK}" << 0 << 1;
    // Without the counter, 141 typed characters on top of the 10-character preset still finish;
    // with it, OpenUrl is refused and Back still cancels.
    QTest::addRow("no limit without the counter") << false << QString(141, 'x') + "{OPENURL}" << 1 << 0;
    QTest::addRow("Back cancels over the limit") << true << QString(141, 'x') + "{OPENURL}{BACK}" << 0 << 1;
}

void TestQKeyBoardInput::finishing()
{
    QFETCH(bool, counterOn);
    QFETCH(QString, script);
    QFETCH(int, finishedCount);
    QFETCH(int, returnedCount);

    QSignalSpy finished(mForm, &QKeyBoardInput::inputFinished);
    QSignalSpy returned(mForm, &QKeyBoardInput::returnClicked);
    mForm->setCounterVisible(counterOn);
    mForm->initInput("Hello sofa");
    play(edit(), script);

    QCOMPARE(finished.count(), finishedCount);
    QCOMPARE(returned.count(), returnedCount);
    if (finishedCount > 0)
        QCOMPARE(finished.at(0).at(0).toString(), text());
    QVERIFY(mForm->isHidden());
    QVERIFY(FocusFrame::framedWidget() != keyboard()->key(keyboard()->index()));
}

void TestQKeyBoardInput::reuseAfterCancelledOverLimitInput()
{
    QSignalSpy finished(mForm, &QKeyBoardInput::inputFinished);
    mForm->setCounterVisible(true);
    mForm->initInput(QString(141, 'x'));
    // Upper case, then symbols, then Back leaves the form over its limit in symbol mode, a state
    // the next use must not inherit.
    play(edit(), "{YELLOW}{RED}{BACK}");

    mForm->setCounterVisible(false);
    mForm->initInput("again");
    mForm->show();

    QVERIFY(shortCut(2)->isVisible());
    QCOMPARE(shortCut(1)->text(), QString("ABC"));
    QVERIFY(!counterLabel()->isVisible());
    // OK typing q shows the grid is back on key 0 in lower case, which GoEnter also needs.
    play(edit(), QString("{OK}") + GoEnter + "{OK}");
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString("againq"));
}

void TestQKeyBoardInput::replyPrefill_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("result");

    Tweet_Data_S tweet;
    tweet.screenName = "ada";
    // Only a tweet record adds "@", its screenName and a trailing space after the existing text;
    // any other value leaves the text alone.
    QTest::addRow("tweet record") << QVariant::fromValue(tweet) << "Hi @ada ";
    QTest::addRow("other value") << QVariant(QString("ada")) << "Hi ";
    QTest::addRow("no value") << QVariant() << "Hi ";
}

void TestQKeyBoardInput::replyPrefill()
{
    QFETCH(QVariant, value);
    QFETCH(QString, result);

    mForm->initInput("Hi ");
    mForm->setDefaultText(value);

    QCOMPARE(text(), result);
}

void TestQKeyBoardInput::emptyInputWarnsAndSwallowsKeys()
{
    QSignalSpy finished(mForm, &QKeyBoardInput::inputFinished);
    bool warned = false;
    // The timer fires while play is still inside the blocking warning, so the check and the extra
    // keys run during it.
    QTimer::singleShot(300, this, [&] {
        const QList<QLabel *> labels = mForm->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            warned = warned || (label->isVisible() && label->text() == "Input content can not be empty");
        // Keys pressed while the warning is up must not act.
        play(edit(), QString("a{OK}{OPENURL}{<}{BACK}"));
    });

    QElapsedTimer clock;
    clock.start();
    // GoEnter and OK on empty text raise the warning, and play returns only after it, at least
    // 1900 ms later.
    play(edit(), QString(GoEnter) + "{OK}");

    QVERIFY(clock.elapsed() >= 1900);
    QVERIFY(warned);
    QCOMPARE(finished.count(), 0);
    QVERIFY(mForm->isVisible());
    QCOMPARE(text(), QString());
    QCOMPARE(keyboard()->index(), int(QKeyBoard::KeyEnter));
    QCOMPARE(FocusFrame::framedWidget(), keyboard()->key(QKeyBoard::KeyEnter));
    // Deferred deletions are flushed first, so a warning label that is still waiting to be deleted
    // does not count as shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QLabel *label : mForm->findChildren<QLabel *>())
        QVERIFY(label->text() != "Input content can not be empty");

    // Once the warning is gone the form works normally: one typed letter and OpenUrl finish.
    play(edit(), "a{OPENURL}");
    QCOMPARE(finished.count(), 1);
}

void TestQKeyBoardInput::formDeletedDuringWarning()
{
    // The form is deleted at 100 ms, inside the warning that OpenUrl on empty text raises; play
    // must return without touching the deleted form, and the QPointer turns null.
    QTimer::singleShot(100, mForm.data(), &QObject::deleteLater);
    play(edit(), "{OPENURL}");
    QVERIFY(mForm.isNull());
}

QTEST_MAIN(TestQKeyBoardInput)
#include "tst_qkeyboardinput.moc"
