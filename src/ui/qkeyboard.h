#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QVBoxLayout;

// The on-screen key grid. The remote's arrows move the current key, which
// wears the focus frame while the focus owner (the input form's box) holds
// the focus; the input form reads the current key and presses it.
class QKeyBoard : public QFrame
{
    Q_OBJECT
public:
    // Labels of the 26 letter keys.
    enum LetterMode { LowerCaseMode = 0, UpperCaseMode = 1, SymbolMode = 2 };

    enum {
        KeyCount = 55,
        KeyLeft = 47,
        KeyRight = 48,
        KeyUp = 49,
        KeyDown = 50,
        KeySpace = 51,
        KeyLineBreak = 52,
        KeyDel = 53,
        KeyEnter = 54
    };

    static const QStringList KeyDigits;
    static const QStringList KeyPunctuation;
    static const QStringList KeyLetters;
    static const QStringList KeySymbols;

    explicit QKeyBoard(QWidget *parent = nullptr);

    static QSize keyboardSize();
    static QSize keySize();

    int index() const { return mIndex; }
    QPushButton *key(int index) const { return mKeys.at(index); }
    // The text a press of the key types: its label without mnemonic escapes.
    QString keyText(int index) const;

    void setLetterMode(int mode);
    void resetKeys();
    // The widget that holds the focus while the grid is in use (the grid
    // itself until told).
    void setFocusOwner(QWidget *owner);
    void highlightCurrentKey();

    // Public so that the input form can hand on the arrows that reach it.
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void initInvariableStr();
    void updateFocusIndex(QKeyEvent *event);

private:
    void createKeys();
    QHBoxLayout *createRow(int row);

    int mIndex;
    QWidget *mFocusOwner;
    QList<QPushButton *> mKeys;
    QVBoxLayout *mLayout;
    QList<QHBoxLayout *> mRowLayouts;
};
