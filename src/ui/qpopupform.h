#pragma once

#include "popupformtype.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class MessageDetail;
class OperateResultWidget;
class QHBoxLayout;
class QKeyBoardInput;
class QLabel;
class QSpacerItem;
class reTweetWidget;
class waitWidget;
class yesOrNoDialog;

// The host of every pop-up: a full-screen translucent grey overlay that
// centres one typed form, hides itself when the form finishes and re-emits
// one uniform set of signals. Callers set the data, call initForm(), then
// show(). While shown it is modal: keys the form leaves unused stop here.
class QPopUpForm : public QWidget
{
    Q_OBJECT
public:
    // The overlay becomes a child of widget's parent, so that it covers the
    // screen that the widget belongs to.
    QPopUpForm(int32_t formType, QWidget *widget);

    void initForm();
    void setData(int index, QVariant record);
    void setInputText(const QString &text);
    void setEditDefault(QVariant value);
    void setInputMode(int mode);
    void setReceiver(const QString &receiver);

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

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addForm(QWidget *form);
    void initInput();
    void initRetweet();
    void initDetail();
    void initDeleteConfirm();
    void initWait();
    void initFollowConfirm();
    void initLogoutConfirm();
    void initOperateResult();
    void initEmptyInput();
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
    int mIndex = 0;
    QVariant mData;
    QString mInputText;
    QSpacerItem *mLeftSpacer;
    QSpacerItem *mRightSpacer;
    QHBoxLayout *mLayout;
    int32_t mFormType;
    QString mReceiver;
    // The form now shown, which gets the focus when the host is shown.
    QWidget *mCurrentForm = nullptr;
};
