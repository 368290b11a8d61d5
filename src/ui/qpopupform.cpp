/*
 * Hosts every kind of typed pop-up in one overlay. initForm picks a builder by mFormType. Each
 * builder creates its form once, adds it to the overlay, wires its signals to this host's handler
 * slots, refreshes it from the data stored by setData, setInputText or setHostedForm, and makes it
 * the current form. Most handler slots hide the overlay before re-emitting a matching signal, so
 * listeners see the pop-up already gone; handleChangeFavStatus and getData re-emit without hiding.
 * Because the forms are kept, later initForm calls reuse them with fresh data.
 */
#include "qpopupform.h"

#include "emptyinputnotice.h"
#include "messagedetail.h"
#include "operateresultwidget.h"
#include "qkeyboardinput.h"
#include "recordfields.h"
#include "retweetwidget.h"
#include "waitwidget.h"
#include "yesornodialog.h"
#include "core/i18n.h"
#include "net/signedinaccount.h"
#include "showntext.h"

#include <QDebug>
#include <QVBoxLayout>

namespace {

// The form type travels in signals, queued ones included.
void registerFormTypeMetaType()
{
    // Registers the name so that queued connections can copy int32_t arguments under it.
    qRegisterMetaType<int32_t>("int32_t");
}

QString labelText(int index)
{
    // Looks up the label by its index in the I18N_LABEL table and passes it through tr.
    return QObject::tr(I18n::getString(I18N_LABEL, index));
}

} // namespace

// Runs the registration at static initialisation, before any connection carries the form type.
Q_CONSTRUCTOR_FUNCTION(registerFormTypeMetaType)

QPopUpForm::QPopUpForm(int32_t formType, QWidget *widget)
    : PopUpOverlay(widget)
    , mFormType(formType)
{
}

void QPopUpForm::initForm()
{
    qDebug() << "qpopupform initForm()";
    // mFormType is set only in the constructor, so a host always builds the same kind of form; an
    // unknown type builds nothing.
    switch (mFormType) {
    case POPUP_FORM_INPUT:
    case POPUP_FORM_INPUT_COUNT:
        initInput();
        break;
    case POPUP_FORM_MSG_RETWEET:
        initRetweet();
        break;
    case POPUP_FORM_TWEET_MSG:
    case POPUP_FORM_FRIEND_MSG:
    case POPUP_FORM_PROFILE_MSG:
        initDetail();
        break;
    case POPUP_FORM_MSG_DELETE:
        initDeleteConfirm();
        break;
    case POPUP_FORM_POST_WAIT:
    case POPUP_FORM_DOWNLOAD_WAIT:
        initWait();
        break;
    case POPUP_FORM_FOLLOW_CONFIRM:
    case POPUP_FORM_UNFOLLOW_CONFIRM:
        initFollowConfirm();
        break;
    case POPUP_FORM_LOGOUT_CONFIRM:
        initLogoutConfirm();
        break;
    case POPUP_FORM_OPERATE_RESULT:
        initOperateResult();
        break;
    case POPUP_FORM_EMPTY_INPUT:
        initEmptyInput();
        break;
    case POPUP_FORM_NEW_MSG:
    case POPUP_FORM_FOLLOWER_LIST:
        initHostedForm();
        break;
    default:
        break;
    }
}

void QPopUpForm::setData(int index, QVariant record)
{
    // The values are only stored here; they take effect on the next initForm.
    mIndex = index;
    mData = record;
}

void QPopUpForm::setInputText(const QString &text)
{
    mInputText = text;
}

void QPopUpForm::setEditDefault(QVariant value)
{
    // Reaches the keyboard input's setDefaultText only once initInput has made the connection;
    // before that, nothing receives the value.
    emit editShowIdSignal(value);
}

void QPopUpForm::setInputMode(int mode)
{
    // Needs a prior initForm of an input type. Mode 1 switches password mode on, and any other
    // value switches it off.
    if (!mCmmInput) {
        qDebug() << "Error:mCmmInput is null, must initForm first";
        return;
    }
    mCmmInput->setPasswordMode(mode == 1);
}

void QPopUpForm::setReceiver(const QString &receiver)
{
    mReceiver = receiver;
}

void QPopUpForm::setHostedForm(const HostedForm &form)
{
    mHosted = form;
}

void QPopUpForm::getData(int32_t formType, int index, QVariant record)
{
    emit sendIndex(formType, index, record);
}

void QPopUpForm::handleInput(QString text)
{
    // Hides before emitting, so receivers act on a pop-up that is already closed.
    hide();
    emit editFinished(text);
}

void QPopUpForm::handleReturn()
{
    hide();
    qDebug() << "qpopupform entering signal returnPopupForm";
    emit returnPopUpForm();
}

void QPopUpForm::handleClickConfirm()
{
    hide();
    emit clickConfirm();
}

void QPopUpForm::handleSwitchProfile(QVariant record)
{
    hide();
    qDebug() << "qpopupform entering signal switchProfile()";
    emit switchProfile(record);
}

void QPopUpForm::handleShareComment(QString &text)
{
    hide();
    emit shareClicked(text);
}

void QPopUpForm::cancelClickConfirm()
{
    hide();
    emit cancelClick();
}

void QPopUpForm::handleMsgSendCompleted(QString &text)
{
    hide();
    emit msgSendCompleted(text);
}

void QPopUpForm::handleChangeFavStatus(QString answer, bool favorited)
{
    // Does not hide, so the detail form stays shown while the favourite state changes.
    emit changeFavStatus(answer, favorited);
}

void QPopUpForm::handleRetweetOk()
{
    hide();
    qDebug() << "qpopupform entering signal retweetOK";
    emit retweetOK();
}

void QPopUpForm::initInput()
{
    if (!mCmmInput) {
        // Created and wired once; later calls only refresh it.
        mCmmInput = new QKeyBoardInput;
        addForm(mCmmInput);
        connect(mCmmInput, &QKeyBoardInput::inputFinished, this, &QPopUpForm::handleInput);
        connect(mCmmInput, &QKeyBoardInput::returnClicked, this, &QPopUpForm::handleReturn);
        connect(this, &QPopUpForm::editShowIdSignal, mCmmInput, &QKeyBoardInput::setDefaultText);
    }
    mCmmInput->show();
    // The counter is shown only for the counting input type.
    mCmmInput->setCounterVisible(mFormType == POPUP_FORM_INPUT_COUNT);
    mCmmInput->initInput(mInputText);
    // The preset text is used once, so a later initForm opens an empty edit unless setInputText is
    // called again.
    mInputText.clear();
    setCurrentForm(mCmmInput);
}

void QPopUpForm::initRetweet()
{
    qDebug() << "QPopup Type: POPUP_FORM_MSG_RETWEET";
    if (!mReTweetWidget) {
        mReTweetWidget = new reTweetWidget;
        addForm(mReTweetWidget);
        connect(mReTweetWidget, &reTweetWidget::btnClick, this, &QPopUpForm::handleReturn);
        connect(mReTweetWidget, &reTweetWidget::retweetSuccessed, this, &QPopUpForm::handleRetweetOk);
    }
    // The handler is passed on at every call, so one set after the first initForm still reaches
    // the form.
    mReTweetWidget->setActionHandler(mActions);
    mReTweetWidget->initRetweet(mIndex, mData);
    mReTweetWidget->selectRetweet(true);
    mReTweetWidget->show();
    setCurrentForm(mReTweetWidget);
}

void QPopUpForm::initDetail()
{
    if (!mMessageDetail) {
        mMessageDetail = new MessageDetail;
        addForm(mMessageDetail);
        connect(mMessageDetail, &MessageDetail::btnClick, this, &QPopUpForm::getData);
        connect(mMessageDetail, &MessageDetail::returnClick, this, &QPopUpForm::handleReturn);
        connect(mMessageDetail, &MessageDetail::changeFavoriteStatus, this, &QPopUpForm::handleChangeFavStatus);
        // The profile link is wired only when the form is first built for a friend message; a
        // host's type never changes, so this holds for the form's whole life.
        if (mFormType == POPUP_FORM_FRIEND_MSG) {
            qDebug() << "QPopup Type: POPUP_FORM_FRIEND_MSG ";
            connect(mMessageDetail, &MessageDetail::profileClick, this, &QPopUpForm::handleSwitchProfile);
        }
    }
    mMessageDetail->setActionHandler(mActions);
    mMessageDetail->show();
    mMessageDetail->initDetail(mFormType, mIndex, mData);
    setCurrentForm(mMessageDetail);
}

// A confirmation whose Yes confirms and whose No cancels. The dialog picks
// its cancel signal by its kind, which the record decides for a follow
// question, so every one of them cancels: a No never leaves the host stuck.
yesOrNoDialog *QPopUpForm::createConfirm()
{
    auto *dialog = new yesOrNoDialog;
    addForm(dialog);
    connect(dialog, &yesOrNoDialog::yesBtnClick, this, &QPopUpForm::handleClickConfirm);
    connect(dialog, &yesOrNoDialog::btnClick, this, &QPopUpForm::cancelClickConfirm);
    connect(dialog, &yesOrNoDialog::cancelFollowClick, this, &QPopUpForm::cancelClickConfirm);
    connect(dialog, &yesOrNoDialog::cancelUnFollowClick, this, &QPopUpForm::cancelClickConfirm);
    connect(dialog, &yesOrNoDialog::cancelLogoutClick, this, &QPopUpForm::cancelClickConfirm);
    return dialog;
}

void QPopUpForm::initDeleteConfirm()
{
    qDebug() << "QPopup Type: POPUP_FORM_MSG_DELETE ";
    if (!mDeleteDialog)
        mDeleteDialog = createConfirm();
    mDeleteDialog->initDeleteDialog(labelText(5), mData);
    mDeleteDialog->show();
    setCurrentForm(mDeleteDialog);
}

void QPopUpForm::initWait()
{
    qDebug() << "QPopup Type: POPUP_FORM_POST_WAIT ";
    if (!mWaitWidget) {
        mWaitWidget = new waitWidget(mFormType);
        addForm(mWaitWidget);
    } else {
        mWaitWidget->setFormType(mFormType);
    }
    mWaitWidget->show();
    setCurrentForm(mWaitWidget);
}

void QPopUpForm::initFollowConfirm()
{
    const bool follow = mFormType == POPUP_FORM_FOLLOW_CONFIRM;
    qDebug() << (follow ? "QPopup Type: POPUP_FORM_FOLLOW_CONFIRM " : "QPopup Type: POPUP_FORM_UNFOLLOW_CONFIRM ");
    // A reference to the member pointer, so a newly created dialog is stored in the follow or the
    // unfollow field as the type requires.
    yesOrNoDialog *&dialog = follow ? mFollowDialog : mUnFollowDialog;
    if (!dialog)
        dialog = createConfirm();
    // The label's placeholder receives the record's name as plain text.
    dialog->initFollowDialog(labelText(follow ? 15 : 16).arg(ShownText::plain(RecordFields::name(mData), ShownText::Name)), mData);
    dialog->show();
    setCurrentForm(dialog);
}

void QPopUpForm::initLogoutConfirm()
{
    if (!mLogoutDialog)
        mLogoutDialog = createConfirm();
    // The label's placeholder receives the signed-in login name.
    mLogoutDialog->initLogoutDialog(labelText(19).arg(SignedInAccount::loginName()));
    mLogoutDialog->show();
    setCurrentForm(mLogoutDialog);
}

void QPopUpForm::initOperateResult()
{
    if (!mOperateResultWidget) {
        mOperateResultWidget = new OperateResultWidget;
        addForm(mOperateResultWidget);
    }
    mOperateResultWidget->show();
    setCurrentForm(mOperateResultWidget);
}

void QPopUpForm::initEmptyInput()
{
    if (!mEmptyInputLabel) {
        mEmptyInputLabel = new EmptyInputNotice;
        addForm(mEmptyInputLabel);
    }
    mEmptyInputLabel->show();
    setCurrentForm(mEmptyInputLabel);
}

// The follower list stands in a column and takes half of the width.
void QPopUpForm::initHostedForm()
{
    if (!mHostedForm) {
        // Without a create function there is nothing to build, so the method returns before any
        // form is shown or made current.
        if (!mHosted.create) {
            qDebug() << "QPopUpForm::initHostedForm no form given for type" << mFormType;
            return;
        }
        mHostedForm = mHosted.create(this);
        // The column's vertical layout centres the list in its height, and the 2, 4, 2 stretches
        // give the middle slot 4 of 8 shares.
        if (mFormType == POPUP_FORM_FOLLOWER_LIST) {
            auto *column = new QWidget;
            auto *layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(mHostedForm, 0, Qt::AlignVCenter);
            addForm(column);
            setStretches(2, 4, 2);
        } else {
            addForm(mHostedForm);
        }
    }
    // prepare runs at every call, after the form exists and before it is shown.
    if (mHosted.prepare)
        mHosted.prepare(mHostedForm, this);
    mHostedForm->show();
    setCurrentForm(mHostedForm);
    // Focus goes to the form itself, so its keys reach it at once.
    mHostedForm->setFocus();
}
