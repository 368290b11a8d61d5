#include "messagewidget.h"

#include "interlocutorinfoitem.h"
#include "msgdialog.h"
#include "account/accountmanagerhelper.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/jsonintegers.h"
#include "data/messagesmanager.h"
#include "net/jsonparser.h"
#include "ui/itemcontainer.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"
#include "ui/uistyle.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int NewMessageText = 13;
const int MessagePageSize = 2;

} // namespace

MessageWidget::MessageWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mNewMsgButton(createNewMsgButton())
    , mInterlocutors([] { return new InterlocutorInfoItem; })
    , mMessages([] { return new MsgInfoItem; })
    , mInterlocutorPages(SystemConfig::getFollowItemNumber())
    , mMessagePages(MessagePageSize)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *lists = new QHBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    lists->addWidget(mInterlocutors.container(), 4);
    lists->addSpacing(20);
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
    connect(mInterlocutors.scrollArea(), &ScrollArea::itemClicked, this, &MessageWidget::handleInterlocutorClicked);
    connect(mInterlocutors.container(), &ItemContainer::notifyPrePage, this, &MessageWidget::interlocutorPrePage);
    connect(mInterlocutors.container(), &ItemContainer::notifyNextPage, this, &MessageWidget::interlocutorNextPage);
    connect(messages, &ItemContainer::notifyPrePage, this, &MessageWidget::messagePrePage);
    connect(messages, &ItemContainer::notifyNextPage, this, &MessageWidget::messageNextPage);
    connect(this, &MessageWidget::mesMsgButFocus, messages, [messages] { messages->updateItemRatio(); });
}

MessageWidget::~MessageWidget() = default;

QLabel *MessageWidget::createNewMsgButton()
{
    auto *label = new QLabel(tr(I18n::getString(I18N_LABEL, NewMessageText)));
    label->setFixedHeight(label->fontMetrics().height() + 25);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(UiStyle::TopButton);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

// ---- loading

// Every visit asks: the messages come from the cache while it is fresh.
// The user's own profile is not needed, so a failed user check at sign-in
// cannot keep the screen loading.
bool MessageWidget::isLoaded()
{
    if (mUserId.isEmpty()) {
        AccountManagerHelper::initDataBase();
        mUserId = AccountManagerHelper::getUserId();
        AccountManagerHelper::releaseDataBase();
    }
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
    if (!mMainScreenWaits)
        return;
    mMainScreenWaits = false;
    emit loadFinished();
}

bool MessageWidget::getAllMessages(const QString &userId)
{
    qDebug() << "getAllMessages userId " << userId;
    if (dataHunter()->captureMessages(userId)) {
        showConversations();
        return true;
    }
    connect(dataHunter(), &DataHunter::requestFinished, this, &MessageWidget::handleMessagesCB,
            Qt::UniqueConnection);
    return false;
}

void MessageWidget::showConversations()
{
    if (buildConversations()) {
        keepSelection();
        shipInterlocutorInfo(mInterlocutorPages.start());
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
    disconnect(dataHunter(), &DataHunter::requestFinished, this, &MessageWidget::handleMessagesCB);
    if (id == mUserId && ok) {
        showConversations();
    } else if (mConversations.isEmpty()) {
        // Nothing to show: the list says the download failed.
        mInterlocutors.showBlankPage(true);
    }
    mInterlocutors.container()->endLoading();
    finishLoading();
}

// One conversation per person, in the order of its newest message.
bool MessageWidget::buildConversations()
{
    if (MessagesManager::getConversations(mUserId, mConversations) != SUCCESS) {
        qDebug() << "Error: cannot get data! data empty?";
        return false;
    }
    return true;
}

QStringList MessageWidget::interlocutorIds() const
{
    QStringList ids;
    for (const Conversation &conversation : mConversations)
        ids.append(conversation.userId);
    return ids;
}

const Conversation *MessageWidget::conversation(const QString &userId) const
{
    for (const Conversation &conversation : mConversations) {
        if (conversation.userId == userId)
            return &conversation;
    }
    return nullptr;
}

// The selected person stays selected after a rebuild, wherever the
// conversation moved; a person who is gone gives way to the first one.
void MessageWidget::keepSelection()
{
    const QStringList ids = interlocutorIds();
    mCurInterlocutor = qMax(0, ids.indexOf(mCurInterlocutorId));
    mCurInterlocutorId = ids.value(mCurInterlocutor);
    mInterlocutorPages.setPageSize(SystemConfig::getFollowItemNumber());
    mInterlocutorPages.setTotal(ids.size());
    mInterlocutorPages.showIndex(mCurInterlocutor);
    const Conversation *shown = conversation(mCurInterlocutorId);
    if (!shown || mMessagePages.start() >= shown->entries.size())
        mMessagePages.setStart(0);
}

void MessageWidget::shipInterlocutorInfo(int start)
{
    if (mConversations.isEmpty()) {
        qDebug() << "shipInterlocutorInfo: no conversations";
        mInterlocutors.showBlankPage(false);
        mInterlocutors.container()->endLoading();
        getTalkingMessages(QString(), 0);
        return;
    }
    mInterlocutors.fillPage(start, mConversations.size(), mInterlocutorPages.pageSize(),
                            [this](QScrollItem *item, int index) {
                                flipMessageUserInfo(item, mConversations.at(index));
                            });
    mInterlocutors.endLoading();
    markSelected();
    getTalkingMessages(mCurInterlocutorId, mMessagePages.start());
}

void MessageWidget::flipMessageUserInfo(QScrollItem *item, const Conversation &conversation)
{
    auto *interlocutor = qobject_cast<InterlocutorInfoItem *>(item);
    if (!interlocutor) {
        qDebug() << "Error flipMessageUserInfo: get item from scroll widget is NULL itemIdx =" << conversation.userId;
        return;
    }
    Follow_Data_S record;
    record.userId = conversation.userId;
    record.name = conversation.user.mName;
    record.screenName = conversation.user.mScreenName;
    record.photoUrl = conversation.user.mPhotoUrl;
    interlocutor->setUser(record);
}

void MessageWidget::getTalkingMessages(const QString &id, int start)
{
    qDebug() << "getTalkingMessages id:" << id;
    const Conversation *shown = conversation(id);
    const QList<MsgEntry> entries = shown ? shown->entries : QList<MsgEntry>();
    mMessagePages.setTotal(entries.size());
    mMessages.fillPage(start, entries.size(), MessagePageSize,
                       [this, &entries](QScrollItem *item, int index) { flipMessage(item, entries.at(index)); });
    mMessages.container()->endLoading();
}

void MessageWidget::flipMessage(QScrollItem *item, const MsgEntry &entry)
{
    auto *message = qobject_cast<MsgInfoItem *>(item);
    if (!message) {
        qDebug() << "Error flipMessage: get item from scroll widget is NULL itemIdx =" << entry.time;
        return;
    }
    message->setEntry(entry);
}

void MessageWidget::markSelected()
{
    const QList<QScrollItem *> items = mInterlocutors.scrollWidget()->items();
    for (int i = 0; i < items.size(); ++i) {
        if (auto *item = qobject_cast<InterlocutorInfoItem *>(items.at(i)))
            item->setSelected(mInterlocutorPages.start() + i == mCurInterlocutor);
    }
}

// ---- selection and paging

void MessageWidget::handleInterlocutorClicked(int index, QVariant record)
{
    qDebug() << "handleInterlocutorClicked index=" << index;
    const int chosen = mInterlocutorPages.start() + index;
    if (chosen == mCurInterlocutor) {
        focusMessages();
        return;
    }
    mCurInterlocutor = chosen;
    mCurInterlocutorId = record.value<Follow_Data_S>().userId;
    markSelected();
    mMessagePages.setStart(0);
    getTalkingMessages(mCurInterlocutorId, 0);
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
    if (!mInterlocutorPages.next())
        return;
    mInterlocutors.container()->showNextLoading();
    shipInterlocutorInfo(mInterlocutorPages.start());
}

void MessageWidget::interlocutorPrePage()
{
    if (!mInterlocutorPages.previous())
        return;
    mInterlocutors.container()->showPreLoading();
    shipInterlocutorInfo(mInterlocutorPages.start());
}

void MessageWidget::messageNextPage()
{
    ItemContainer *container = mMessages.container();
    if (container->isPreLoading() || container->isNextLoading() || !conversation(mCurInterlocutorId))
        return;
    if (mMessagePages.next()) {
        container->showNextLoading();
        getTalkingMessages(mCurInterlocutorId, mMessagePages.start());
    }
    container->showPromptBar(false, true);
}

void MessageWidget::messagePrePage()
{
    ItemContainer *container = mMessages.container();
    const Conversation *shown = conversation(mCurInterlocutorId);
    if (container->isPreLoading() || container->isNextLoading() || !shown || shown->entries.isEmpty())
        return;
    if (mMessagePages.previous()) {
        container->showPreLoading();
        getTalkingMessages(mCurInterlocutorId, mMessagePages.start());
    }
    container->showPromptBar(true, false);
}

void MessageWidget::onYellowKey()
{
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
        if (mInterlocutors.shownCount() > 0)
            focusInterlocutors();
        break;
    case Qt::Key_Right:
        if (mMessages.shownCount() > 0)
            focusMessages();
        break;
    case Qt::Key_Up:
        if (mNewMsgButton->hasFocus())
            QWidget::keyPressEvent(event);
        else
            focusButton();
        break;
    case Qt::Key_Select:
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
    const int selected = mCurInterlocutor - mInterlocutorPages.start();
    const bool onPage = selected >= 0 && selected < mInterlocutors.shownCount();
    mInterlocutors.scrollArea()->initFocus(onPage ? selected : 0);
    mInterlocutorFocus = true;
    mMessageFocus = false;
    mMessages.container()->updateItemRatio();
}

void MessageWidget::focusMessages()
{
    mMessages.scrollArea()->initFocus(0);
    mInterlocutorFocus = false;
    mMessageFocus = true;
}

// ---- new message

QPopUpForm *MessageWidget::newMessageForm()
{
    if (!mNewMsgForm) {
        mNewMsgForm = new QPopUpForm(POPUP_FORM_NEW_MSG, popupAnchor());
        mNewMsgForm->setHostedForm(MsgDialog::hostedForm());
        connect(mNewMsgForm, &QPopUpForm::returnPopUpForm, this, &ContentUIWidget::showShortcutImp);
        connect(mNewMsgForm, &QPopUpForm::returnPopUpForm, this, [this] { setFocus(); });
        connect(mNewMsgForm, &QPopUpForm::msgSendCompleted, this, &MessageWidget::updateMessageItem);
    }
    return mNewMsgForm;
}

void MessageWidget::onBlueKey()
{
    QPopUpForm *form = newMessageForm();
    const Conversation *shown = conversation(mCurInterlocutorId);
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
    const QString recipientId = object.value(QStringLiteral("recipient_id")).toString();
    if (MessagesManager::addSentMessage(object) != SUCCESS) {
        qDebug() << "add message Failed!!";
        setFocus();
        return;
    }
    qDebug() << "add message sucess, get them again and update";
    mCurInterlocutorId = recipientId;
    mInterlocutorPages.setStart(0);
    mMessagePages.setStart(0);
    mMessages.scrollArea()->initScroll(0);
    if (getAllMessages(mUserId))
        focusInterlocutors();
    else
        setFocus();
}
