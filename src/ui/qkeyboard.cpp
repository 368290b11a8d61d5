/*
 * Builds a grid of 55 flat, unfocusable buttons in the five rows that Rows describes. Fixed labels
 * are set once, and the 26 letter labels are swapped by mode. Arrow keys move a current index:
 * Left and Right step along a row and wrap at its ends, while Up and Down follow per-key tables.
 * FocusFrame marks the current key on the focus owner. All sizes come from the screen size in
 * SystemConfig.
 */
#include "qkeyboard.h"

#include "focusframe.h"
#include "uimetrics.h"
#include "core/systemconfig.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

const QStringList QKeyBoard::KeyDigits = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "0", ".",
};

const QStringList QKeyBoard::KeyPunctuation = {
    ",", ".", "_", "@", "*", ":", ";", "?", "!",
};

const QStringList QKeyBoard::KeyLetters = {
    "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d",
    "f", "g", "h", "j", "k", "l", "z", "x", "c", "v", "b", "n", "m",
};

// "&&" shows a single "&" on a button.
const QStringList QKeyBoard::KeySymbols = {
    "\"", "#", "$", "%", "&&", "`", "(", ")", "-", "/", "<", "=", ">",
    "[", "]", "\\", "^", "'", "{", "}", "|", "~", ":)", ":(", ":D", ":)",
};

namespace {

const char KeyStyle[] = "outline-width: 0px; border-image: url(:/res/KeyBoard_Bg_Normal.png);border-width: 6px;";

// One row of the grid: a left block, a gap and a right block. Indent and
// gap are counted in half keys; the gap has GapPixels more.
struct Row {
    int first;
    int last;
    // Last key of the left block; -1 means the row has no right block, so it gets no digits and no
    // gap.
    int blockEnd;
    int indent;
    int gap;
};

// Letters fill the left blocks of rows 0 to 2 (10, 9 and 7 keys) and punctuation fills row 3's
// left block. The three-key right blocks of rows 0 to 3 hold the 12 digits. Row 4 holds the eight
// control keys from KeyLeft to KeyEnter.
const Row Rows[] = {
    {0, 12, 9, 0, 0},
    {13, 24, 21, 1, 1},
    {25, 34, 31, 3, 4},
    {35, 46, 43, 1, 1},
    {47, 54, -1, 0, 0},
};
const int RowCount = 5;
const int LetterRows = 3;
// At 720 lines.
const int GapPixels = 10;

// The rows' right blocks, top to bottom, hold KeyDigits in order; row 4's
// left block holds KeyPunctuation.
const int PunctuationRow = 3;

// In key order from KeyLeft: the four arrow keys, then KeySpace and KeyLineBreak.
const char *const IconImages[] = {
    ":/res/virtual_keyboard_left_arrow.png", ":/res/virtual_keyboard_right_arrow.png",
    ":/res/virtual_keyboard_up_arrow.png",   ":/res/virtual_keyboard_down_arrow.png",
    ":/res/virtual_keyboard_blank.png",      ":/res/virtual_keyboard_enter.png",
};

// Where Up and Down lead from each key, in key order.
const int UpTable[QKeyBoard::KeyCount] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, // row 1 stays
    0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12,     // row 2
    13, 14, 15, 16, 17, 18, 19, 22, 23, 24,             // row 3
    25, 26, 27, 28, 29, 30, 31, 31, 31, 32, 33, 34,     // row 4
    35, 37, 38, 40, 41, 43, 44, 45,                     // row 5
};

// Both tables are indexed by the current key; an entry equal to its own index keeps the key still.
// Example: Down from key 8 (o) and from key 9 (p) both lead to key 21 (l).
const int DownTable[QKeyBoard::KeyCount] = {
    13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 22, 23, 24, // row 1
    25, 26, 27, 28, 29, 30, 31, 31, 31, 32, 33, 34,     // row 2
    36, 37, 38, 39, 40, 41, 42, 44, 45, 46,             // row 3
    47, 47, 48, 49, 49, 50, 51, 51, 52, 53, 54, 54,     // row 4
    47, 48, 49, 50, 51, 52, 53, 54,                     // row 5 stays
};

bool isDoubleWidth(int index)
{
    // These two keys are twice as wide and get stretch 2 in their row.
    return index == QKeyBoard::KeyDel || index == QKeyBoard::KeyEnter;
}

// Key index of letter k (0 to 25) in the left blocks of the first three rows.
int letterKeyIndex(int letter)
{
    // Letter 12 (d): row 0 holds 10 letters, which leaves 2, and row 1 starts at 13, so the result
    // is key 15. Letters past 25 give -1.
    for (int row = 0; row < LetterRows; ++row) {
        const int size = Rows[row].blockEnd - Rows[row].first + 1;
        if (letter < size)
            return Rows[row].first + letter;
        letter -= size;
    }
    return -1;
}

QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(2, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// A step left or right off the end of a row comes back at its other end.
int wrapInRow(int index, int key)
{
    // Runs after the index has already been stepped. Left from key 13 gives 12, which is row 1's
    // first minus one, so it wraps to 24. Right from 12 gives 13, which is row 0's last plus one,
    // so it wraps to 0.
    for (const Row &row : Rows) {
        if (key == Qt::Key_Left && index == row.first - 1)
            return row.last;
        if (key == Qt::Key_Right && index == row.last + 1)
            return row.first;
    }
    return index;
}

int halfKeyWidth()
{
    // Half of keySize's width (5/168 of the screen). At 1280 wide, 6400 / 336 gives 19 pixels.
    return SystemConfig::getScreenWidth() * 5 / 336;
}

} // namespace

QKeyBoard::QKeyBoard(QWidget *parent)
    : QFrame(parent)
    , mIndex(0)
    , mFocusOwner(this)
    , mLayout(new QVBoxLayout(this))
{
    setFixedSize(keyboardSize());
    createKeys();
    mLayout->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < RowCount; ++row) {
        mLayout->addSpacerItem(verticalSpacer());
        mLayout->addLayout(createRow(row), row == RowCount - 1 ? 4 : 0);
    }
    mLayout->addSpacerItem(verticalSpacer());
    initInvariableStr();
    // Needs the keys to exist; sets lower-case letter labels and puts the current key on key 0.
    resetKeys();
}

QSize QKeyBoard::keyboardSize()
{
    // The input form is 5/6 by 5/7 of the screen, and the grid is 28/49 of its width and 3/5 of
    // its height. At 1280x720 that gives 1066 by 514, so the grid is 609 by 308.
    const int formWidth = SystemConfig::getScreenWidth() * 5 / 6;
    const int formHeight = SystemConfig::getScreenHeight() * 5 / 7;
    return QSize(formWidth * 28 / 49, formHeight * 3 / 5);
}

QSize QKeyBoard::keySize()
{
    const int formHeight = SystemConfig::getScreenHeight() * 5 / 7;
    // At 1280x720 the width is 6400 / 168 = 38, and the height is 514 * 3 / 40 = 38 plus px(5).
    return QSize(SystemConfig::getScreenWidth() * 5 / 168, formHeight * 3 / 40 + UiMetrics::px(5));
}

QString QKeyBoard::keyText(int index) const
{
    // Labels escape & as && so it is not read as a mnemonic; the symbol label "&&" types "&".
    return mKeys.at(index)->text().replace("&&", "&");
}

void QKeyBoard::createKeys()
{
    const QSize size = keySize();
    for (int i = 0; i < KeyCount; ++i) {
        auto *key = new QPushButton(this);
        const QSize keySize(isDoubleWidth(i) ? size.width() * 2 : size.width(), size.height());
        key->setFixedSize(keySize);
        key->setIconSize(keySize);
        // A large text size never outgrows the keys, whose size follows the screen.
        QFont font = key->font();
        font.setPixelSize(qMin(font.pixelSize(), size.height() * 3 / 5));
        key->setFont(font);
        key->setFlat(true);
        // The focus stays with the focus owner, and the current key is shown only by the focus
        // frame.
        key->setFocusPolicy(Qt::NoFocus);
        key->setStyleSheet(KeyStyle);
        mKeys.append(key);
    }
}

QHBoxLayout *QKeyBoard::createRow(int row)
{
    const Row &r = Rows[row];
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacerItem(horizontalSpacer());
    if (r.indent > 0)
        layout->addSpacing(r.indent * halfKeyWidth());
    for (int i = r.first; i <= r.last; ++i) {
        layout->addWidget(mKeys.at(i), isDoubleWidth(i) ? 2 : 1);
        layout->addSpacerItem(horizontalSpacer());
        if (i == r.blockEnd)
            layout->addSpacing(r.gap * halfKeyWidth() + UiMetrics::px(GapPixels));
    }
    mRowLayouts.append(layout);
    return layout;
}

void QKeyBoard::initInvariableStr()
{
    for (int i = 0; i < KeyPunctuation.size(); ++i)
        mKeys.at(Rows[PunctuationRow].first + i)->setText(KeyPunctuation.at(i));
    int digit = 0;
    for (const Row &row : Rows) {
        // A blockEnd of -1 skips row 4; rows 0 to 3 hand out KeyDigits in order, three each.
        for (int i = row.blockEnd + 1; row.blockEnd >= 0 && i <= row.last; ++i)
            mKeys.at(i)->setText(KeyDigits.at(digit++));
    }
    for (int i = 0; i < int(std::size(IconImages)); ++i)
        mKeys.at(KeyLeft + i)->setIcon(QIcon(IconImages[i]));
    mKeys.at(KeyDel)->setText("DEL");
    mKeys.at(KeyEnter)->setText("Enter");
}

void QKeyBoard::setLetterMode(int mode)
{
    for (int letter = 0; letter < KeyLetters.size(); ++letter) {
        const QString &lower = KeyLetters.at(letter);
        // Any mode other than SymbolMode and UpperCaseMode shows lower case.
        const QString label = mode == SymbolMode      ? KeySymbols.at(letter)
                              : mode == UpperCaseMode ? lower.toUpper()
                                                      : lower;
        mKeys.at(letterKeyIndex(letter))->setText(label);
    }
}

void QKeyBoard::resetKeys()
{
    mIndex = 0;
    highlightCurrentKey();
    setLetterMode(LowerCaseMode);
}

void QKeyBoard::setFocusOwner(QWidget *owner)
{
    mFocusOwner = owner;
    highlightCurrentKey();
}

void QKeyBoard::highlightCurrentKey()
{
    FocusFrame::showOn(mFocusOwner, mKeys.at(mIndex));
}

void QKeyBoard::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        // QFrame's default handling ignores the key, so it goes on to the parent.
        QFrame::keyPressEvent(event);
        return;
    }
    // Left and Right step here, and wrapInRow mends a step off either end of a row; Up and Down
    // leave the move to the tables.
    if (key == Qt::Key_Left)
        --mIndex;
    else if (key == Qt::Key_Right)
        ++mIndex;
    updateFocusIndex(event);
    highlightCurrentKey();
}

void QKeyBoard::updateFocusIndex(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        mIndex = wrapInRow(mIndex, event->key());
        break;
    case Qt::Key_Up:
        mIndex = UpTable[mIndex];
        break;
    case Qt::Key_Down:
        mIndex = DownTable[mIndex];
        break;
    default:
        break;
    }
}
