/*
 * Builds the text input form: a title, an edit box beside a QKeyBoard grid, a counter of remaining
 * characters and a help bar of remote keys. Keys arrive directly or through the form's filter on
 * the edit box, which sends to keyPressEvent every key the form takes. Ok presses the grid's
 * current key, the red and yellow keys switch between symbols and letter case, and Finish or the
 * grid's Enter emit inputFinished. In password mode the box shows only stars, while mRealText
 * holds the typed text, edited at the same cursor positions.
 */
#include "qkeyboardinput.h"

#include "uilook.h"
#include "uimetrics.h"
#include "core/i18n.h"
#include "core/logmask.h"
#include "core/systemconfig.h"
#include "data/tweet_data_s.h"
#include "platform/remotekey.h"
#include "platform/secureinput.h"
#include "ui/emptyinputnotice.h"
#include "ui/popupoverlay.h"
#include "ui/qkeyboard.h"
#include "ui/qshortcutkey.h"
#include "ui/uistyle.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// How long the empty-input notice shows before the focus returns to the box.
const int EmptyWarningMs = 2000;
const int TitleHeight = 60;
const int ShortCutHeight = 50;
const int EditMargin = 10;

// Texts typed straight from a key event; letters and digits are handled by
// key code.
const char *const SymbolTexts[] = {
    ",", ".", "_", "@", "*", ":", ";", "?", "!", "\"", "#", "$", "%", "&", "`", "(",
    ")", "-", "/", "<", "=", ">", "[", "]", "\\", "^", "'", "{", "}", "|", "~", " ",
};

// The platform's codes for its cursor and text shortcut keys.
const int PlatformCursorUp = 0x80;
const int PlatformCursorBack = 0x81;
const int PlatformCursorDown = 0x82;
const int PlatformCursorForward = 0x83;
const int PlatformWww = 0x84;
const int PlatformAt = 0x85;
const int PlatformCom = 0x86;
const int PlatformDelete = 0x89;

struct CursorKey {
    int key;
    QTextCursor::MoveOperation operation;
};

// The platform's own cursor keys move the box's cursor straight away.
const CursorKey PlatformCursorKeys[] = {
    {PlatformCursorUp, QTextCursor::Up},
    {PlatformCursorBack, QTextCursor::PreviousCharacter},
    {PlatformCursorDown, QTextCursor::Down},
    {PlatformCursorForward, QTextCursor::NextCharacter},
};

// The grid's arrow keys, pressed with Ok, move the box's cursor rather than the grid's current
// key.
const CursorKey ScreenCursorKeys[] = {
    {QKeyBoard::KeyLeft, QTextCursor::PreviousCharacter},
    {QKeyBoard::KeyRight, QTextCursor::NextCharacter},
    {QKeyBoard::KeyUp, QTextCursor::Up},
    {QKeyBoard::KeyDown, QTextCursor::Down},
};

struct TextKey {
    int key;
    const char *text;
};

const TextKey PlatformTextKeys[] = {
    {PlatformWww, "www."},
    {PlatformAt, "@"},
    {PlatformCom, ".com"},
};

const TextKey ScreenTextKeys[] = {
    {QKeyBoard::KeySpace, " "},
    {QKeyBoard::KeyLineBreak, "\n"},
};

// Keys that only move the edit box's cursor. In password mode they are the
// only keys the box may act on by itself: the real text is edited at that
// cursor, and a move changes neither text.
const QKeySequence::StandardKey CursorMoves[] = {
    QKeySequence::MoveToNextChar,        QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,        QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine,        QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage,        QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine,     QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
};

// Keys the form takes from the box even outside password mode. Key_Delete is not among them, so
// the box deletes forward by itself unless a password is shown.
const int HandledKeys[] = {
    RemoteKey::Return, Qt::Key_Backspace, Qt::Key_Left,      Qt::Key_Right,
    Qt::Key_Up,        Qt::Key_Down,      RemoteKey::Finish, RemoteKey::Green,
    RemoteKey::Red,    RemoteKey::Blue,   RemoteKey::Ok,     RemoteKey::Yellow,
    PlatformDelete,
};

// Linear search of a key table; it returns null when the key is absent, so callers fall through to
// the next table.
template <typename Entry, size_t N>
const Entry *findKey(const Entry (&table)[N], int key)
{
    for (const Entry &entry : table) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString shortCutText(int index)
{
    return QObject::tr(I18n::getString(I18N_SHORTCUT, index));
}

// I18N_SHORTCUT texts of the help bar.
const int ReturnText = 4;
const int CaseText = 7;
const int SelectText = 20;
const int SymbolsText = 21;
const int LettersText = 22;
const int DoneText = 23;

} // namespace

// The help bar's key ids and texts pair by position: red offers symbols, yellow the other case,
// Enter select, Finish done and Return going back.
QKeyBoardInput::QKeyBoardInput(QWidget *parent)
    : QWidget(parent)
    , mPasswordMode(false)
    , mLowerCase(true)
    , mSymbolMode(false)
    , mCanFinish(true)
    , mWaiting(false)
    , mTitleLabel(new QLabel(tr(I18n::getString(I18N_LABEL, 0))))
    , mEdit(new QTextEdit)
    , mCounterLabel(new QLabel)
    , mKeyboard(new QKeyBoard)
    , mShortCutKey(new QShortCutKey({SHORTCUT_RED, SHORTCUT_YELLOW, SHORTCUT_ENTER, SHORTCUT_FINISH, SHORTCUT_RETURN},
                                    {shortCutText(SymbolsText), shortCutText(CaseText), shortCutText(SelectText),
                                     shortCutText(DoneText), shortCutText(ReturnText)},
                                    ShortCutHeight))
{
    // The same 5/6 by 5/7 of the screen that QKeyBoard::keyboardSize assumes.
    setFixedSize(SystemConfig::getScreenWidth() * 5 / 6, SystemConfig::getScreenHeight() * 5 / 7);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createPanel());
    layout->addWidget(mShortCutKey);
    // Focus given to the form goes to the box, and the grid draws its frame on the box.
    setFocusProxy(mEdit);
    mKeyboard->setFocusOwner(mEdit);
    mTitleLabel->setObjectName("title");
    mEdit->setObjectName("edit");
    mCounterLabel->setObjectName("counter");
    // takesKey matches these texts, so typing any of them goes to the form and never straight into
    // the box.
    for (const char *text : SymbolTexts)
        mSymbolTexts.append(text);
}

QWidget *QKeyBoardInput::createPanel()
{
    QFont titleFont = mTitleLabel->font();
    titleFont.setWeight(75);
    titleFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
    mTitleLabel->setFont(titleFont);
    mTitleLabel->setAlignment(Qt::AlignCenter);
    mTitleLabel->setFixedHeight(UiLook::lineBoxHeight(TitleHeight, titleFont));
    mTitleLabel->setStyleSheet(QString("border-image:url(%1); color:%2; border-width: 6px;")
                                   .arg(":/res/PopUpMenu_Title_Bg.png", "white"));

    auto *frame = new QFrame;
    frame->setStyleSheet(QString("QFrame {border-image: url(%1);}").arg(":/res/PopUpMenu_Content_Bg.png"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    frameLayout->addWidget(createInputRow());
    frameLayout->addSpacerItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Stretches of 1, 18 and 1 give the input row nearly all of the frame's height.
    frameLayout->setStretch(0, 1);
    frameLayout->setStretch(1, 18);
    frameLayout->setStretch(2, 1);

    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(mTitleLabel);
    panelLayout->addWidget(frame);
    return panel;
}

QWidget *QKeyBoardInput::createInputRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacerItem(horizontalSpacer());
    layout->addWidget(createEditColumn());
    layout->addSpacerItem(horizontalSpacer());
    layout->addWidget(mKeyboard);
    layout->addSpacerItem(horizontalSpacer());
    // In layout order: spacer, edit column, spacer, keyboard, spacer. The keyboard's 28 of 49
    // shares match keyboardSize's 28/49 of the form width.
    const int stretches[] = {2, 16, 1, 28, 2};
    for (int i = 0; i < int(std::size(stretches)); ++i)
        layout->setStretch(i, stretches[i]);
    return row;
}

QWidget *QKeyBoardInput::createEditColumn()
{
    QFont editFont = mEdit->font();
    editFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getMessageFontSize()));
    mEdit->setFont(editFont);
    mEdit->setAcceptRichText(false);
    mEdit->document()->setDocumentMargin(UiMetrics::px(EditMargin));
    mEdit->setStyleSheet(QString("border-image: url(%1); color: #303030;").arg(":/res/InputBox_Bg.png"));
    mEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mEdit->verticalScrollBar()->setStyleSheet(UiStyle::ScrollBar);

    mCounterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mCounterLabel->setStyleSheet("QLabel{color:black;}");
    mCounterLabel->hide();

    // The column lines up with the keyboard's top and bottom edges, and keeps
    // the panel's background picture off the counter.
    auto *column = new QWidget;
    column->setFixedHeight(QKeyBoard::keyboardSize().height());
    column->setStyleSheet("QLabel {border-image: none;}");
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEdit);
    layout->addWidget(mCounterLabel);
    return column;
}

// Resets the form for a new input: plain text, lower-case letters and Finish allowed, with the
// given text in the box and the cursor at its end.
void QKeyBoardInput::initInput(const QString &text)
{
    mLowerCase = true;
    setCanFinish(true);
    mPasswordMode = false;
    SecureInput::setSecure(this, false);
    mEdit->setAttribute(Qt::WA_InputMethodEnabled, true);
    mRealText = text;
    mEdit->setPlainText(text);
    mEdit->moveCursor(QTextCursor::End);
    mEdit->setFocus();
    // From here on, key presses on the box pass through eventFilter first.
    mEdit->installEventFilter(this);
    showLetters(true);
    mKeyboard->resetKeys();
}

void QKeyBoardInput::setCounterVisible(bool show)
{
    mCounterLabel->setVisible(show);
    if (!show) {
        // While the counter is hidden, text changes update neither it nor mCanFinish, which keeps
        // its last value.
        disconnect(mEdit, &QTextEdit::textChanged, this, &QKeyBoardInput::handleTextChanged);
        return;
    }
    // UniqueConnection keeps repeated calls from connecting twice. The direct call shows the count
    // and finish state for the text already there.
    connect(mEdit, &QTextEdit::textChanged, this, &QKeyBoardInput::handleTextChanged, Qt::UniqueConnection);
    handleTextChanged();
}

void QKeyBoardInput::setPasswordMode(bool on)
{
    if (on == mPasswordMode)
        return;
    // Turning on takes the box's plain text as the real text before masking, so "abc" becomes
    // "***". Turning off shows mRealText again.
    if (on)
        mRealText = mEdit->toPlainText();
    mPasswordMode = on;
    // Key lines everywhere mask what reaches the form; an input method
    // would commit text straight into the box, past the real text.
    SecureInput::setSecure(this, on);
    mEdit->setAttribute(Qt::WA_InputMethodEnabled, !on);
    mEdit->setPlainText(on ? QString(mRealText.size(), QLatin1Char('*')) : mRealText);
    mEdit->moveCursor(QTextCursor::End);
}

void QKeyBoardInput::insertText(const QString &text, bool insert)
{
    QTextCursor cursor = mEdit->textCursor();
    if (!insert) {
        // Deletes the character before the cursor. In password mode the real text loses the
        // character at the same place: cursor 3 in "abcd" removes "c".
        if (mPasswordMode && cursor.position() > 0)
            mRealText.remove(cursor.position() - 1, 1);
        cursor.deletePreviousChar();
        mEdit->setTextCursor(cursor);
        return;
    }
    if (!mPasswordMode) {
        mEdit->insertPlainText(text);
        return;
    }
    // Only single characters are masked; longer shortcut texts are refused.
    if (text.size() != 1)
        return;
    // The star goes in at the cursor, so the real character goes in at that same position.
    mRealText.insert(cursor.position(), text);
    mEdit->insertPlainText(QStringLiteral("*"));
}

void QKeyBoardInput::showEmptyWarning()
{
    // Blocks a second notice while the first one's local event loop runs; keyPressEvent and
    // takesKey also check mWaiting.
    if (mWaiting)
        return;
    mWaiting = true;
    // False means the form was deleted during the wait, so nothing of it, mWaiting included, may
    // be touched.
    if (!PopUpOverlay::showFor(this, new EmptyInputNotice, EmptyWarningMs))
        return;
    mWaiting = false;
    mEdit->setFocus();
    mKeyboard->highlightCurrentKey();
}

bool QKeyBoardInput::isHandledKey(int key) const
{
    // Letters and digits are taken by key code and then typed from the event's text in
    // keyPressEvent.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return true;
    if (key >= PlatformCursorUp && key <= PlatformCom)
        return true;
    return std::find(std::begin(HandledKeys), std::end(HandledKeys), key) != std::end(HandledKeys);
}

void QKeyBoardInput::handleTextChanged()
{
    const int length = mEdit->toPlainText().size();
    const int remaining = MaxTextLength - length;
    // Remaining counts below 10, negatives included, show red; from 10 to 19 they show maroon;
    // otherwise black. Finishing needs remaining to be at least 0.
    const char *color = remaining < 10 ? "red" : remaining < 20 ? "maroon" : "black";
    mCounterLabel->setStyleSheet(QString("QLabel{color:%1;}").arg(color));
    mCounterLabel->setText(QString::number(remaining));
    setCanFinish(length <= MaxTextLength);
}

// A reply starts with the author's name.
void QKeyBoardInput::setDefaultText(QVariant value)
{
    // Anything but a Tweet_Data_S leaves the box as it is; the name goes in at the cursor.
    if (value.userType() != qMetaTypeId<Tweet_Data_S>())
        return;
    mEdit->insertPlainText(QString("@%1 ").arg(value.value<Tweet_Data_S>().screenName));
}

void QKeyBoardInput::keyPressEvent(QKeyEvent *event)
{
    // While the empty-input notice shows, every key is dropped.
    if (mWaiting)
        return;
    const int key = event->key();
    // The focused key's index tells the typed character as well as the code does.
    qDebug() << QString("keyPressEvent,mIndex=%1,key =%2")
                    .arg(LogMask::key(this, mKeyboard->index()), LogMask::key(this, key));
    switch (key) {
    case RemoteKey::Ok:
        pressCurrentKey();
        return;
    case RemoteKey::Return:
        // Return emits no text; the form is hidden before listeners hear of it.
        hide();
        emit returnClicked();
        return;
    case RemoteKey::Finish:
        // Finish does nothing while the text is over the limit; finish itself handles empty text.
        if (mCanFinish)
            finish();
        return;
    case RemoteKey::Red:
        toggleSymbols();
        return;
    case RemoteKey::Yellow:
        toggleCase();
        return;
    case Qt::Key_Backspace:
    case PlatformDelete:
        insertText(QString(), false);
        return;
    case Qt::Key_Delete:
        // Reaches the form only in password mode; elsewhere the box takes it.
        deleteNextChar();
        return;
    default:
        break;
    }
    // The platform's cursor and text keys are checked before the arrows and typed text.
    if (handlePlatformKey(key))
        return;
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        // Arrows move the grid's current key, not the box's cursor.
        mKeyboard->keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    // A password takes only visible characters: a keyboard's Return, Tab or
    // control characters type nothing into it.
    if (text.isEmpty() || (mPasswordMode && !text.at(0).isPrint())) {
        // A key that arrived through the filter still never reaches the box, because eventFilter
        // returns true after this call.
        event->ignore();
        return;
    }
    insertText(text, true);
}

bool QKeyBoardInput::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the box are examined; everything else gets QWidget's default handling.
    if (watched != mEdit || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    qDebug() << QString("keyEvent->key()=0x%1").arg(LogMask::key(this, keyEvent->key(), 16))
             << LogMask::keyText(this, keyEvent->text());
    // Returning false lets the box handle the key itself.
    if (!takesKey(keyEvent))
        return false;
    keyPressEvent(keyEvent);
    return true;
}

// Whether the form takes the key instead of the edit box. Its own keys never
// reach the box. In password mode no key but a cursor move does: the box is
// edited only through insertText and deleteNextChar, which keep the real text
// and the stars in step, and a key the form does not know types nothing.
bool QKeyBoardInput::takesKey(const QKeyEvent *event) const
{
    // While waiting, every key is taken, so the box cannot change under the notice.
    if (mWaiting || isHandledKey(event->key()) || mSymbolTexts.contains(event->text()))
        return true;
    if (!mPasswordMode)
        return false;
    for (const QKeySequence::StandardKey move : CursorMoves) {
        if (event->matches(move))
            return false;
    }
    return true;
}

void QKeyBoardInput::pressCurrentKey()
{
    const int index = mKeyboard->index();
    // Enter is held back by mCanFinish just as the Finish key is, since a disabled button does not
    // stop the grid's index from resting on it.
    if (index == QKeyBoard::KeyDel) {
        insertText(QString(), false);
    } else if (index == QKeyBoard::KeyEnter) {
        if (mCanFinish)
            finish();
    } else if (const CursorKey *cursorKey = findKey(ScreenCursorKeys, index)) {
        mEdit->moveCursor(cursorKey->operation);
    } else if (const TextKey *textKey = findKey(ScreenTextKeys, index)) {
        insertText(textKey->text, true);
    } else {
        // Any other key types its label, so a letter key follows the current case or symbol mode.
        insertText(mKeyboard->keyText(index), true);
    }
}

void QKeyBoardInput::deleteNextChar()
{
    QTextCursor cursor = mEdit->textCursor();
    // Removes the real character right of the cursor, matching the star that deleteChar removes.
    // At the end of the text neither changes.
    if (mPasswordMode)
        mRealText.remove(cursor.position(), 1);
    cursor.deleteChar();
    mEdit->setTextCursor(cursor);
}

bool QKeyBoardInput::handlePlatformKey(int key)
{
    if (const CursorKey *cursorKey = findKey(PlatformCursorKeys, key)) {
        mEdit->moveCursor(cursorKey->operation);
        return true;
    }
    if (const TextKey *textKey = findKey(PlatformTextKeys, key)) {
        insertText(textKey->text, true);
        return true;
    }
    return false;
}

void QKeyBoardInput::toggleSymbols()
{
    if (mSymbolMode) {
        // From symbols, the red key goes back to letters in the case kept in mLowerCase.
        showLetters(mLowerCase);
        return;
    }
    mKeyboard->setLetterMode(QKeyBoard::SymbolMode);
    // While symbols show, the red key's help text offers letters.
    mShortCutKey->setKeyText(SHORTCUT_RED, shortCutText(LettersText));
    mSymbolMode = true;
}

void QKeyBoardInput::toggleCase()
{
    // Also leaves symbol mode, since showLetters clears it and shows letters in the new case.
    mLowerCase = !mLowerCase;
    showLetters(mLowerCase);
}

// Letter labels in the given case; the yellow key offers the other case and
// the red one the symbols.
void QKeyBoardInput::showLetters(bool lowerCase)
{
    mKeyboard->setLetterMode(lowerCase ? QKeyBoard::LowerCaseMode : QKeyBoard::UpperCaseMode);
    const QString text = shortCutText(CaseText);
    // The yellow key shows the case text as it is while letters are lower case, and lower-cased
    // while they are upper case.
    mShortCutKey->setKeyText(SHORTCUT_YELLOW, lowerCase ? text : text.toLower());
    mShortCutKey->setKeyText(SHORTCUT_RED, shortCutText(SymbolsText));
    mSymbolMode = false;
}

void QKeyBoardInput::setCanFinish(bool canFinish)
{
    mCanFinish = canFinish;
    // Both the help bar's Finish key and the grid's Enter key show whether finishing is allowed.
    mShortCutKey->hideKey(SHORTCUT_FINISH, !canFinish);
    mKeyboard->key(QKeyBoard::KeyEnter)->setEnabled(canFinish);
}

void QKeyBoardInput::finish()
{
    const QString text = mEdit->toPlainText();
    // Empty plain text shows the notice instead. A password finishes even when empty, since its
    // stars are then empty too.
    if (text.isEmpty() && !mPasswordMode) {
        showEmptyWarning();
        return;
    }
    hide();
    // A password emits mRealText, never the stars shown in the box.
    emit inputFinished(mPasswordMode ? mRealText : text);
}
