/*
 * Builds the new-message dialog shown inside a QPopUpForm: a receiver row with a follower button,
 * a read-only text field and a Send label. Key presses from all four controls are filtered into
 * keyPressEvent. There mFocus moves between the rows, and OK opens the follower list or the text
 * input form, or sends. Child popups are created for each opening and deleted through closeForm.
 * The receiver's validity comes from ReceiverCheck, which is reset and tested again on each
 * opening. Sending runs through mRunner, which waits for the service call and reports whether the
 * dialog was destroyed meanwhile.
 */
#include "msgdialog.h"

#include "followerlistpage.h"
#include "messageedit.h"
#include "receivercheck.h"
#include "receiverrow.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"
#include "platform/remotekey.h"
#include "ui/popupformtype.h"
#include "ui/qshortcutkey.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// %1 takes the title's background image path.
const char TitleStyle[] = "QLabel{border-image:url(%1);color:white}";
const char ContentStyle[] =
    "QTextEdit {border-image:none; background-color:transparent; border-radius: 5px; border-style: solid;"
    "border-width: 1px; border-color: grey;}";
const char SendStyle[] =
    "QLabel {border-image:url(:/res/button_Normal.png); color:black; border-width: 6px;}";
const char FrameStyle[] = "MsgDialog {border-image:url(:/res/PopUpMenu_Content_Bg.png); border-width: 6px;}";

// I18N_LABEL texts.
const int TitleText = 12;
const int NoReceiverText = 23;
const int NoContentText = 24;
const int SendFailedText = 25;

// Base heights passed to UiLook::lineBoxHeight together with the font of each box.
const int TitleHeight = 75;
const int SendHeight = 50;
const int ShortCutHeight = 50;

// Looks up the I18n string by group and number and passes it through tr().
QString text(int group, int index)
{
    return QObject::tr(I18n::getString(static_cast<I18nGroup>(group), index));
}

} // namespace

MsgDialog::MsgDialog(QWidget *parent)
    : QFrame(parent)
    , mReceiverRow(new ReceiverRow)
    , mReceiverEdit(mReceiverRow->edit())
    , mFollowerButton(mReceiverRow->followerButton())
    , mContentEdit(new MessageEdit(ContentStyle))
    , mSendButton(new QLabel(text(I18N_BUTTON, 3)))
    , mShortCut(new QShortCutKey({SHORTCUT_RETURN}, {text(I18N_SHORTCUT, 4)}, ShortCutHeight))
    , mFocus({{mReceiverEdit, mFollowerButton}, {mContentEdit}, {mSendButton}})
    , mRunner(this, ServiceActionRunner::WaitOnly)
{
    const int width = SystemConfig::getScreenWidth();
    // The dialog is five sixths of the screen wide and five sevenths high; 1920x1080 gives
    // 1600x771.
    setFixedSize(width * 5 / 6, SystemConfig::getScreenHeight() * 5 / 7);
    setStyleSheet(FrameStyle);
    auto *title = new QLabel(text(I18N_LABEL, TitleText));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QString(TitleStyle).arg(":/res/PopUpMenu_Title_Bg.png"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Six units below the configured title size, before scaling.
    titleFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize() - 6));
    title->setFont(titleFont);
    title->setFixedHeight(UiLook::lineBoxHeight(TitleHeight, titleFont));

    mContentEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Send is 5/42 of the screen wide, which is 228 px on a 1920 px screen.
    mSendButton->setFixedSize(width * 5 / 42, UiLook::lineBoxHeight(SendHeight, mSendButton->font()));
    mSendButton->setAlignment(Qt::AlignCenter);
    mSendButton->setFocusPolicy(Qt::StrongFocus);
    mSendButton->setStyleSheet(SendStyle);
    QLabel *tip = ReceiverCheck::createTip();
    // The keys of all four controls go through eventFilter, so the fields' own key handling never
    // sees them.
    for (QWidget *widget : {static_cast<QWidget *>(mReceiverEdit), static_cast<QWidget *>(mFollowerButton),
                            static_cast<QWidget *>(mContentEdit), static_cast<QWidget *>(mSendButton)})
        widget->installEventFilter(this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(UiMetrics::px(30), UiMetrics::px(16), UiMetrics::px(30), 0);
    body->setSpacing(UiMetrics::px(12));
    body->addWidget(mReceiverRow);
    body->addWidget(mContentEdit, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tip, 1);
    bottom->addWidget(mSendButton);
    body->addLayout(bottom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, UiMetrics::px(8));
    layout->setSpacing(UiMetrics::px(8));
    layout->addWidget(title);
    layout->addLayout(body, 1);
    layout->addWidget(mShortCut);
    // Focusing the dialog focuses the receiver field.
    setFocusProxy(mReceiverEdit);
}

MsgDialog::~MsgDialog() = default;

QPopUpForm::HostedForm MsgDialog::hostedForm()
{
    QPopUpForm::HostedForm form;
    // create makes the dialog and forwards Return to the host's handleReturn. prepare runs on each
    // opening with the host's receiver.
    form.create = [](QPopUpForm *host) -> QWidget * {
        auto *dialog = new MsgDialog;
        connect(dialog, &MsgDialog::fireReturnKey, host, &QPopUpForm::handleReturn);
        return dialog;
    };
    form.prepare = [](QWidget *dialog, QPopUpForm *host) {
        static_cast<MsgDialog *>(dialog)->initDialog(host->receiver());
    };
    return form;
}

// Typing a text with the remote takes minutes: an unsent text stays, with
// the receiver it was written for, however often the dialog is closed.
// The receiver is tested again, as he may have stopped following.
void MsgDialog::initDialog(const QString &receiver)
{
    // A draft keeps its own receiver, and with no text the host's receiver is used. For example,
    // text written to A still goes to A when the dialog is reopened from B's conversation.
    const QString draftReceiver = content().isEmpty() ? QString() : this->receiver();
    const QString to = draftReceiver.isEmpty() ? receiver : draftReceiver;
    mReceiverEdit->clear();
    // The previous check state is dropped before the receiver is tested again.
    ReceiverCheck::reset();
    if (!to.isEmpty())
        setReceiver(to);
    mReceiverEdit->setFocus();
}

QString MsgDialog::receiver() const
{
    return mReceiverEdit->toPlainText().trimmed();
}

QString MsgDialog::content() const
{
    return mContentEdit->toPlainText();
}

QString MsgDialog::tipText()
{
    return ReceiverCheck::tipText();
}

// ---- receiver

void MsgDialog::setReceiver(const QString &name)
{
    mReceiverEdit->setPlainText(name);
    ReceiverCheck::test(name);
}

void MsgDialog::getSelectName(QString name)
{
    // The follower popup closes whatever was chosen, and an empty name leaves the receiver as it
    // was.
    closeFowerListDialog();
    if (name.isEmpty())
        return;
    // With a receiver chosen, the text comes next; checkEnableSend may still move the focus if a
    // check fails.
    mContentEdit->setFocus();
    setReceiver(name);
    checkEnableSend();
}

void MsgDialog::openFollowerList()
{
    // The followers are requested before the list popup is created and shown.
    emit getFollowers();
    // A new popup is made each time, and closeForm deletes it when it returns or a name is chosen.
    mFollowerForm = new QPopUpForm(POPUP_FORM_FOLLOWER_LIST, this);
    mFollowerForm->setHostedForm(FollowerListPage::hostedForm());
    connect(mFollowerForm, &QPopUpForm::returnPopUpForm, this, &MsgDialog::closeFowerListDialog);
    connect(mFollowerForm, &QPopUpForm::sendSelectName, this, &MsgDialog::getSelectName);
    mFollowerForm->initForm();
    mFollowerForm->show();
}

void MsgDialog::closeFowerListDialog()
{
    closeForm(mFollowerForm);
    mFollowerButton->setFocus();
}

// The form is deleted once the signal that closed it has been delivered.
void MsgDialog::closeForm(QPointer<QPopUpForm> &form)
{
    // A null pointer, from a form already closed or deleted, returns at once.
    if (!form)
        return;
    form->hide();
    form->deleteLater();
    // Clearing the QPointer makes a second close do nothing.
    form = nullptr;
}

// ---- text

void MsgDialog::openInputForm()
{
    mInputForm = new QPopUpForm(POPUP_FORM_INPUT_COUNT, this);
    connect(mInputForm, &QPopUpForm::returnPopUpForm, this, &MsgDialog::showMsgDialogAgain);
    connect(mInputForm, &QPopUpForm::editFinished, this, &MsgDialog::getInput);
    // The input form starts from the current text, so editing goes on from it.
    mInputForm->setInputText(content());
    mInputForm->initForm();
    mInputForm->show();
}

void MsgDialog::showMsgDialogAgain()
{
    closeForm(mInputForm);
    mContentEdit->setFocus();
}

void MsgDialog::getInput(QString text)
{
    closeForm(mInputForm);
    qDebug() << "MsgDialog::getInput() txtStr :" << text;
    mContentEdit->setPlainText(text);
    // An emptied text keeps the focus on the field, while any text moves it to Send.
    if (text.isEmpty())
        mContentEdit->setFocus();
    else
        mSendButton->setFocus();
    // Runs the checks so that a missing receiver or text shows its tip and takes the focus.
    checkEnableSend();
}

// ---- sending

bool MsgDialog::checkEnableSend()
{
    // The checks run in order: receiver accepted by ReceiverCheck, receiver given, text given. The
    // first failure sets the focus and the tip and returns false.
    if (!ReceiverCheck::isValid()) {
        mReceiverEdit->setFocus();
        ReceiverCheck::showRefused(receiver());
        qDebug() << "MsgDialog::checkEnableSend() invalid message receiver";
        return false;
    }
    if (receiver().isEmpty()) {
        mReceiverEdit->setFocus();
        showTip(I18N_LABEL, NoReceiverText, true);
        qDebug() << "MsgDialog::checkEnableSend() no message receiver";
        return false;
    }
    if (content().isEmpty()) {
        mContentEdit->setFocus();
        showTip(I18N_LABEL, NoContentText, true);
        qDebug() << "MsgDialog::checkEnableSend() no message content";
        return false;
    }
    // When every check passes, ReceiverCheck shows its hint in place of an error.
    ReceiverCheck::showHint();
    return true;
}

void MsgDialog::showTip(int group, int index, bool isError, const QString &name)
{
    ReceiverCheck::showTip(group, index, isError, name);
}

void MsgDialog::sendMsg()
{
    qDebug() << "MsgDialog::sendMsg() BEGIN";
    // The dialog sends only while hosted in a QPopUpForm, which receives the answer.
    auto *host = qobject_cast<QPopUpForm *>(parentWidget());
    if (!host)
        return;
    const QString to = receiver();
    const QString message = content();
    // Keys pressed meanwhile stop at the host, which swallows them.
    host->setFocus();
    // Disabled during the call, and keyPressEvent also ignores keys while mRunner is busy.
    setEnabled(false);
    QString answer;
    const ServiceActionRunner::Result result =
        mRunner.run([&] { return Api::sendMessage(to, message, &answer); });
    // The dialog was destroyed while waiting, so no member may be touched.
    if (result.ownerGone)
        return;
    qDebug() << "MsgDialog::sendMsg() message receiver :" << to;
    qDebug() << "MsgDialog::sendMsg() message content :" << message;
    qDebug() << "MsgDialog::sendMsg() response :" << answer;
    qDebug() << "MsgDialog::sendMsg() error code :" << result.code;
    setEnabled(true);
    // Success clears both fields, which ends the draft, and hands the raw answer to the host.
    if (result.succeeded()) {
        mReceiverEdit->clear();
        mContentEdit->clear();
        host->handleMsgSendCompleted(answer);
    } else {
        // A failed send keeps the draft and returns the focus to the receiver.
        showTip(I18N_LABEL, SendFailedText, true);
        mReceiverEdit->setFocus();
    }
    qDebug() << "MsgDialog::sendMsg() END";
}

// ---- keys

bool MsgDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on widgets are taken; every other event takes its normal way.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QFrame::eventFilter(watched, event);
    keyPressEvent(static_cast<QKeyEvent *>(event));
    return true;
}

void MsgDialog::keyPressEvent(QKeyEvent *event)
{
    // Keys are dropped while a send is waiting.
    if (mRunner.isBusy())
        return;
    QWidget *focused = focusWidget();
    // Keys that mFocus uses to move between the rows end here.
    if (mFocus.move(event->key(), focused))
        return;
    switch (event->key()) {
    // Return tells the host and closes the dialog.
    case RemoteKey::Return:
        emit fireReturnKey();
        close();
        break;
    case RemoteKey::Ok:
        if (focused == mReceiverEdit)
            qDebug() << "focus on ReceiverEditor,do nothing";
        else if (focused == mContentEdit)
            openInputForm();
        else if (focused == mFollowerButton)
            openFollowerList();
        else if (focused == mSendButton && checkEnableSend())
            sendMsg();
        break;
    default:
        // The dialog is modal: nothing else leaves it.
        break;
    }
}
