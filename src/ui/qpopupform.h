#pragma once

#include "popupformtype.h"
#include "popupoverlay.h"

#include <QString>
#include <QVariant>

#include <functional>

class MessageDetail;
class OperateResultWidget;
class QKeyBoardInput;
class QLabel;
class reTweetWidget;
class TweetActionHandler;
class waitWidget;
class yesOrNoDialog;

// The host of every typed pop-up: an overlay that creates its form on the
// first initForm(), hides itself when the form finishes and re-emits one
// uniform set of signals. Callers set the data, call initForm(), then show().
class QPopUpForm : public PopUpOverlay
{
    Q_OBJECT
public:
    // A form that a higher layer makes for this host (the new-message
    // dialog, the follower list): create() runs on the first initForm() and
    // wires the form to the host's public slots and signals; prepare(), when
    // set, runs on every initForm() before the form is shown.
    struct HostedForm
    {
        std::function<QWidget *(QPopUpForm *host)> create;
        std::function<void(QWidget *form, QPopUpForm *host)> prepare;
    };

    QPopUpForm(int32_t formType, QWidget *widget);

    void initForm();
    void setData(int index, QVariant record);
    void setInputText(const QString &text);
    void setEditDefault(QVariant value);
    void setInputMode(int mode);
    void setReceiver(const QString &receiver);
    // For the forms of types 18 and 20; set before the first initForm().
    void setHostedForm(const HostedForm &form);
    // What a tweet's detail and the retweet question run for a favourite
    // or a retweet; set before initForm().
    void setActionHandler(TweetActionHandler *handler) { mActions = handler; }

    int32_t formType() const { return mFormType; }
    QString receiver() const { return mReceiver; }

signals:
    void returnPopUpForm();
    void switchProfile(QVariant record);
    void clickConfirm();
    void editFinished(QString text);
    void shareClicked(QString &text);
    void sendIndex(int32_t formType, int index, QVariant record);
    void editShowIdSignal(QVariant value);
    void cancelClick();
    void msgSendCompleted(QString text);
    void changeFavStatus(QString answer, bool favorited);
    void retweetOK();
    void sendSelectName(QString name);

public slots:
    void getData(int32_t formType, int index, QVariant record);
    void handleInput(QString text);
    void handleReturn();
    void handleClickConfirm();
    void handleSwitchProfile(QVariant record);
    void handleShareComment(QString &text);
    void cancelClickConfirm();
    void handleMsgSendCompleted(QString &text);
    void handleChangeFavStatus(QString answer, bool favorited);
    void handleRetweetOk();

private:
    void initInput();
    void initRetweet();
    void initDetail();
    void initDeleteConfirm();
    void initWait();
    void initFollowConfirm();
    void initLogoutConfirm();
    void initOperateResult();
    void initEmptyInput();
    void initHostedForm();
    yesOrNoDialog *createConfirm();

    QKeyBoardInput *mCmmInput = nullptr;
    MessageDetail *mMessageDetail = nullptr;
    reTweetWidget *mReTweetWidget = nullptr;
    waitWidget *mWaitWidget = nullptr;
    yesOrNoDialog *mFollowDialog = nullptr;
    yesOrNoDialog *mDeleteDialog = nullptr;
    yesOrNoDialog *mUnFollowDialog = nullptr;
    yesOrNoDialog *mLogoutDialog = nullptr;
    OperateResultWidget *mOperateResultWidget = nullptr;
    QLabel *mEmptyInputLabel = nullptr;
    TweetActionHandler *mActions = nullptr;
    HostedForm mHosted;
    QWidget *mHostedForm = nullptr;
    int mIndex = 0;
    QVariant mData;
    QString mInputText;
    int32_t mFormType;
    QString mReceiver;
};
