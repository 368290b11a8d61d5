/*
 * Drives the messages screen. On each visit it asks the data hunter for the user's messages, and
 * if they are not cached it waits for requestFinished before building the conversations. The
 * people go into InterlocutorList on the left and the selected person's messages into MessageList
 * on the right. Each list pages through its ItemContainer's page signals or the yellow and green
 * keys. The arrow keys move the focus among the New Message button and the two lists, tracked in
 * mInterlocutorFocus and mMessageFocus. The blue key, or OK on the button, opens a reused popup
 * form, and a sent message is added to the cache and the lists are reloaded.
 */
#include "messagewidget.h"

#include "msgdialog.h"
#include "screenbuttonlabel.h"
#include "account/accountmanagerhelper.h"
#include "data/datahunter.h"
#include "data/jsonintegers.h"
#include "data/messagesmanager.h"
#include "net/jsonparser.h"
#include "platform/remotekey.h"
#include "ui/itemcontainer.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"
#include "ui/uimetrics.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These are the text number and the padding of the New Message ScreenButtonLabel.
const int NewMessageText = 13;
const int NewMessagePadding = 25;

} // namespace

MessageWidget::MessageWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mNewMsgButton(new ScreenButtonLabel(NewMessageText, NewMessagePadding))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *lists = new QHBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    // People take stretch 4 and messages stretch 8, with a scaled 20 px spacing between them.
    lists->addWidget(mInterlocutors.container(), 4);
    lists->addSpacing(UiMetrics::px(20));
    // The spacing item at index 1 gets stretch factor 1, next to the lists' 4 and 8.
    lists->setStretch(1, 1);
    lists->addWidget(mMessages.container(), 8);
    auto *frame = new QRightSideFrame;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mNewMsgButton);
    column->addLayout(lists, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    ItemContainer *messages = mMessages.container();
    connect(mInterlocutors.list().scrollArea(), &ScrollArea::itemClicked, this, &MessageWidget::handleInterlocutorClicked);
    connect(mInterlocutors.container(), &ItemContainer::notifyPrePage, this, &MessageWidget::interlocutorPrePage);
    connect(mInterlocutors.container(), &ItemContainer::notifyNextPage, this, &MessageWidget::interlocutorNextPage);
    connect(messages, &ItemContainer::notifyPrePage, this, &MessageWidget::messagePrePage);
    connect(messages, &ItemContainer::notifyNextPage, this, &MessageWidget::messageNextPage);
    // Each time the button takes the focus, the message ratios are refreshed, because no message
    // has the focus then.
    connect(this, &MessageWidget::mesMsgButFocus, messages, [messages] { messages->updateItemRatio(); });
    // MessageList calls this when its page size changes, so the current person's conversation is
    // repainted from the same start.
    mMessages.setRepaint([this] { getTalkingMessages(mInterlocutors.currentId(), mMessages.start()); });
}

MessageWidget::~MessageWidget() = default;

// ---- loading

// Every visit asks: the messages come from the cache while it is fresh.
// The user's own profile is not needed, so a failed user check at sign-in
// cannot keep the screen loading.
bool MessageWidget::isLoaded()
{
    // The id is read once per widget, and the database is open only around that read.
    if (mUserId.isEmpty()) {
        AccountManagerHelper::initDataBase();
        mUserId = AccountManagerHelper::getUserId();
        AccountManagerHelper::releaseDataBase();
    }
    // False means a request is pending. handleMessagesCB later ends the wait through
    // finishLoading.
    mMainScreenWaits = !getAllMessages(mUserId);
    return !mMainScreenWaits;
}

// The ratios read 0 of the total while no item has the focus; the
// containers keep their totals, which their paging needs.
void MessageWidget::initContents()
{
    mInterlocutors.container()->updateItemRatio();
}

void MessageWidget::finishLoading()
{
    // Only a load that made the main screen wait emits loadFinished, so a callback after a cached
    // visit emits nothing.
    if (!mMainScreenWaits)
        return;
    mMainScreenWaits = false;
    emit loadFinished();
}

bool MessageWidget::getAllMessages(const QString &userId)
{
    qDebug() << "getAllMessages userId " << userId;
    // A cached result is shown at once; otherwise the answer comes through requestFinished.
    if (dataHunter()->captureMessages(userId)) {
        showConversations();
        return true;
    }
    // UniqueConnection stops repeated visits before the answer from connecting the handler twice,
    // which would run it twice per answer.
    connect(dataHunter(), &DataHunter::requestFinished, this, &MessageWidget::handleMessagesCB,
            Qt::UniqueConnection);
    return false;
}

void MessageWidget::showConversations()
{
    // When the cache gives no conversations, the lists stay as they were painted.
    if (buildConversations()) {
        shipInterlocutorInfo(mInterlocutors.start());
    }
    // The people's total is known only now; with the focus there, the
    // selection shows the position instead.
    if (!mInterlocutorFocus)
        mInterlocutors.container()->updateItemRatio();
    mMessages.container()->updateItemRatio();
}

void MessageWidget::handleMessagesCB(QString id, bool ok)
{
    qDebug() << "handleMessagesCB!";
    // One answer per connection; getAllMessages connects again whenever it has to wait.
    disconnect(dataHunter(), &DataHunter::requestFinished, this, &MessageWidget::handleMessagesCB);
    if (id == mUserId && ok) {
        showConversations();
    } else if (mInterlocutors.isEmpty()) {
        // Nothing to show: the list says the download failed.
        mInterlocutors.list().showBlankPage(true);
    }
    // Both outcomes end the people list's loading and release the main screen.
    mInterlocutors.container()->endLoading();
    finishLoading();
}

// One conversation per person, in the order of its newest message; the
// selected person's conversation keeps its page while it still has it.
bool MessageWidget::buildConversations()
{
    QList<Conversation> conversations;
    if (MessagesManager::getConversations(mUserId, conversations) != SUCCESS) {
        qDebug() << "Error: cannot get data! data empty?";
        return false;
    }
    mInterlocutors.setConversations(conversations);
    // The messages' start drops to 0 only when the selected conversation is gone or no longer
    // reaches that start.
    mMessages.fit(mInterlocutors.find(mInterlocutors.currentId()));
    return true;
}

void MessageWidget::shipInterlocutorInfo(int start)
{
    mInterlocutors.paint(start);
    // With no people there is no conversation, so the messages start from 0.
    getTalkingMessages(mInterlocutors.currentId(), mInterlocutors.isEmpty() ? 0 : mMessages.start());
}

void MessageWidget::getTalkingMessages(const QString &id, int start)
{
    mMessages.show(id, mInterlocutors.find(id), start);
}

// ---- selection and paging

void MessageWidget::handleInterlocutorClicked(int index, QVariant record)
{
    qDebug() << "handleInterlocutorClicked index=" << index;
    Q_UNUSED(record);
    // When choose refuses the index, the click moves the focus to the messages instead of
    // reloading them.
    if (!mInterlocutors.choose(index)) {
        focusMessages();
        return;
    }
    // A newly chosen person starts at the newest message, scrolled to the top.
    mMessages.setStart(0);
    getTalkingMessages(mInterlocutors.currentId(), 0);
    mMessages.scrollArea()->initScroll(0);
    // The next-page prompt tells at once that the conversation goes on.
    showPromptBar(true, false);
}

void MessageWidget::showPromptBar(bool atLast, bool atFirst)
{
    mMessages.container()->showPromptBar(atLast, atFirst);
}

void MessageWidget::interlocutorNextPage()
{
    // The messages repaint only when the people page really moved, and they keep their start.
    if (mInterlocutors.nextPage())
        getTalkingMessages(mInterlocutors.currentId(), mMessages.start());
}

void MessageWidget::interlocutorPrePage()
{
    if (mInterlocutors.prePage())
        getTalkingMessages(mInterlocutors.currentId(), mMessages.start());
}

void MessageWidget::messageNextPage()
{
    mMessages.nextPage(mInterlocutors.currentId(), mInterlocutors.find(mInterlocutors.currentId()));
}

void MessageWidget::messagePrePage()
{
    mMessages.prePage(mInterlocutors.currentId(), mInterlocutors.find(mInterlocutors.currentId()));
}

void MessageWidget::onYellowKey()
{
    // Yellow pages forward and green pages back in whichever list has the focus. With the button
    // focused, neither key does anything.
    if (mInterlocutorFocus)
        interlocutorNextPage();
    else if (mMessageFocus)
        messageNextPage();
}

void MessageWidget::onGreenKey()
{
    if (mInterlocutorFocus)
        interlocutorPrePage();
    else if (mMessageFocus)
        messagePrePage();
}

// ---- keys and focus

void MessageWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // Focus enters a list only when that list shows items, so an empty list never takes it.
        if (mInterlocutors.list().shownCount() > 0)
            focusInterlocutors();
        break;
    case Qt::Key_Right:
        if (mMessages.shownCount() > 0)
            focusMessages();
        break;
    case Qt::Key_Up:
        // Up on the button goes to the base handler; from either list, Up goes back to the button.
        if (mNewMsgButton->hasFocus())
            QWidget::keyPressEvent(event);
        else
            focusButton();
        break;
    case RemoteKey::Ok:
        if (mNewMsgButton->hasFocus())
            onBlueKey();
        break;
    default:
        // Nothing else leaves the screen.
        break;
    }
}

void MessageWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    // Entering the screen always puts the focus on the New Message button.
    focusButton();
}

void MessageWidget::focusButton()
{
    mNewMsgButton->setFocus();
    mInterlocutorFocus = false;
    mMessageFocus = false;
    emit mesMsgButFocus();
}

// The selected person when on the page shown, else the first.
void MessageWidget::focusInterlocutors()
{
    mInterlocutors.focus();
    mInterlocutorFocus = true;
    mMessageFocus = false;
    mMessages.container()->updateItemRatio();
}

void MessageWidget::focusMessages()
{
    // The first message shown takes the focus.
    mMessages.scrollArea()->initFocus(0);
    mInterlocutorFocus = false;
    mMessageFocus = true;
}

// ---- new message

QPopUpForm *MessageWidget::newMessageForm()
{
    // The form is made on first use and kept for every later opening.
    if (!mNewMsgForm) {
        mNewMsgForm = new QPopUpForm(POPUP_FORM_NEW_MSG, popupAnchor());
        mNewMsgForm->setHostedForm(MsgDialog::hostedForm());
        // Closing the form brings back the shortcut bar and gives the screen its focus again.
        connect(mNewMsgForm, &QPopUpForm::returnPopUpForm, this, &ContentUIWidget::showShortcutImp);
        connect(mNewMsgForm, &QPopUpForm::returnPopUpForm, this, [this] { setFocus(); });
        connect(mNewMsgForm, &QPopUpForm::msgSendCompleted, this, &MessageWidget::updateMessageItem);
    }
    return mNewMsgForm;
}

void MessageWidget::onBlueKey()
{
    QPopUpForm *form = newMessageForm();
    const Conversation *shown = mInterlocutors.find(mInterlocutors.currentId());
    // The selected person is offered as receiver, and with no selection an empty receiver is used.
    form->setReceiver(shown ? shown->user.mScreenName : QString());
    form->initForm();
    emit hideShortcut();
    form->show();
}

// The sent message joins the cached conversations; its conversation comes
// first, selected, with the focus on it.
void MessageWidget::updateMessageItem(QString answer)
{
    qDebug() << "new message is sent, updateMessageItem";
    qDebug() << "processing update meesage Item...";
    emit showShortcut();
    // Integers quoted first, so that 64-bit ids keep every digit.
    const QVariantHash object = JsonParser().parse(quoteJsonIntegers(answer));
    // Read before adding, so the recipient's conversation can be selected afterwards.
    const QString recipientId = object.value(QStringLiteral("recipient_id")).toString();
    // If the cache refuses the message, the screen only takes the focus back and the lists stay
    // untouched.
    if (MessagesManager::addSentMessage(object) != SUCCESS) {
        qDebug() << "add message Failed!!";
        setFocus();
        return;
    }
    qDebug() << "add message sucess, get them again and update";
    // The recipient is selected before reloading so that buildConversations keeps it current, and
    // its messages restart at the newest, scrolled to the top.
    mInterlocutors.select(recipientId);
    mMessages.setStart(0);
    mMessages.scrollArea()->initScroll(0);
    // The list takes the focus only when the cache answered at once; otherwise the screen waits
    // for handleMessagesCB.
    if (getAllMessages(mUserId))
        focusInterlocutors();
    else
        setFocus();
}
