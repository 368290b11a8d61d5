#pragma once

#include "core/errorcode.h"
#include "ui/qpopupform.h"
#include "ui/serviceactionrunner.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;
class QShortCutKey;
class QTextEdit;

// The new-message dialog: the receiver, chosen from the follower list
// behind the button beside it, the text, typed in the input form with its
// character counter, and Send. Receivers who do not follow the user are
// refused before anything is sent, as the service would refuse them; a
// tip line under the text says what is missing. Up and Down move through
// receiver, text and Send; Right and Left between the receiver and the
// follower button; Return closes the dialog.
class MsgDialog : public QFrame
{
    Q_OBJECT
public:
    explicit MsgDialog(QWidget *parent = nullptr);
    ~MsgDialog() override;

    // The dialog as the new-message form of a QPopUpForm: Return ends the
    // form, and each opening offers the host's receiver.
    static QPopUpForm::HostedForm hostedForm();

    // Opens the dialog for a message to receiver (may be empty); a receiver
    // given here is tested like one chosen from the follower list. A text
    // not yet sent is kept, and its own receiver wins over this one.
    void initDialog(const QString &receiver);

    // The answer of the test whether follower follows following (the
    // signed-in user).
    static void testFriendshipCallback(const QString &following, const QString &follower, bool isExist,
                                       ErrorCode result);
    bool checkEnableSend();
    void sendMsg();
    static void showTip(int group, int index, bool isError, const QString &name = QString());

    QString receiver() const;
    QString content() const;
    static QString tipText();

signals:
    void fireReturnKey();
    void getFollowers();

private slots:
    void getInput(QString text);
    void showMsgDialogAgain();
    void getSelectName(QString name);
    void closeFowerListDialog();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createReceiverRow();
    void setReceiver(const QString &name);
    void openInputForm();
    void openFollowerList();
    void moveDown(QWidget *focused);
    void moveUp(QWidget *focused);
    void closeForm(QPointer<QPopUpForm> &form);

    QTextEdit *mReceiverEdit;
    QPushButton *mFollowerButton;
    QTextEdit *mContentEdit;
    QLabel *mSendButton;
    QShortCutKey *mShortCut;
    QPointer<QPopUpForm> mInputForm;
    QPointer<QPopUpForm> mFollowerForm;
    ServiceActionRunner mRunner;

    static QPointer<QLabel> mTip;
    static bool mValidReceiver;
    // The receiver whose friendship test counts: an answer for an earlier
    // choice arrives too late to matter.
    static QString mTestedReceiver;
};
