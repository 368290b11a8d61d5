#pragma once

#include <QStringList>
#include <QVariant>
#include <QWidget>

class QKeyBoard;
class QKeyEvent;
class QLabel;
class QShortCutKey;
class QTextEdit;

// The text input form: an edit box, an optional remaining-characters counter
// and the on-screen keyboard, driven by the remote control. It ends with
// inputFinished() or, on Back, returnClicked().
class QKeyBoardInput : public QWidget
{
    Q_OBJECT
public:
    // Longest text that can be posted while the counter is on.
    static constexpr int MaxTextLength = 140;

    explicit QKeyBoardInput(QWidget *parent = nullptr);

    void initInput(const QString &text);
    void setCounterVisible(bool show);
    void setPasswordMode(bool on);
    void insertText(const QString &text, bool insert);
    void showEmptyWarning();
    bool isHandledKey(int key) const;

signals:
    void inputFinished(QString text);
    void returnClicked();

public slots:
    void handleTextChanged();
    void setDefaultText(QVariant value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createPanel();
    QWidget *createInputRow();
    QWidget *createEditColumn();
    void pressCurrentKey();
    void deleteNextChar();
    bool takesKey(const QKeyEvent *event) const;
    bool handlePlatformKey(int key);
    void moveCursor(int operation);
    void toggleSymbols();
    void toggleCase();
    void showLetters(bool lowerCase);
    void setCanFinish(bool canFinish);
    void finish();

    bool mPasswordMode;
    QString mRealText;
    bool mLowerCase;
    bool mSymbolMode;
    bool mCanFinish;
    bool mWaiting;
    QStringList mSymbolTexts;
    QLabel *mTitleLabel;
    QTextEdit *mEdit;
    QLabel *mCounterLabel;
    QKeyBoard *mKeyboard;
    QShortCutKey *mShortCutKey;
};
