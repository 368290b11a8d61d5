#pragma once

#include "ui/focusgrid.h"
#include "ui/qpopupform.h"
#include "ui/serviceactionrunner.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;
class QShortCutKey;
class QTextEdit;
class ReceiverRow;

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
    void setReceiver(const QString &name);
    void openInputForm();
    void openFollowerList();
    void closeForm(QPointer<QPopUpForm> &form);

    ReceiverRow *mReceiverRow;
    QTextEdit *mReceiverEdit;
    QPushButton *mFollowerButton;
    QTextEdit *mContentEdit;
    QLabel *mSendButton;
    QShortCutKey *mShortCut;
    FocusGrid mFocus;
    QPointer<QPopUpForm> mInputForm;
    QPointer<QPopUpForm> mFollowerForm;
    ServiceActionRunner mRunner;
};
