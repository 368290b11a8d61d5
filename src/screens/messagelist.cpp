/*
 * Pages a conversation's messages through a PagedList of MsgInfoItem rows, and the list's Pager
 * keeps the start and the total. show() fills the page from a start index and ends the container's
 * loading. nextPage and prePage step the pager, show the loading state, repaint and then set the
 * prompt bar.
 */
#include "messagelist.h"

#include "msginfoitem.h"
#include "ui/itemcontainer.h"

#include <QDebug>

namespace {

const int MessagePageSize = 2;

} // namespace

MessageList::MessageList()
    : mList([] { return new MsgInfoItem; }, MessagePageSize)
    , mPager(mList.pager())
{
}

void MessageList::fit(const Conversation *conversation)
{
    // Goes back to the first page when there is no conversation or it has shrunk. For example,
    // start 4 in a 3-message conversation becomes 0.
    if (!conversation || mPager.start() >= conversation->entries.size())
        mPager.setStart(0);
}

void MessageList::show(const QString &id, const Conversation *conversation, int start)
{
    qDebug() << "getTalkingMessages id:" << id;
    // Held locally so the fill callback can read it by reference while fillPage runs. No
    // conversation gives an empty page.
    const QList<MsgEntry> entries = conversation ? conversation->entries : QList<MsgEntry>();
    mPager.setTotal(entries.size());
    mList.fillPage(start, entries.size(),
                   [this, &entries](QScrollItem *item, int index) { flipMessage(item, entries.at(index)); });
    container()->endLoading();
}

void MessageList::flipMessage(QScrollItem *item, const MsgEntry &entry)
{
    auto *message = qobject_cast<MsgInfoItem *>(item);
    if (!message) {
        qDebug() << "Error flipMessage: get item from scroll widget is NULL itemIdx =" << entry.time;
        return;
    }
    message->setEntry(entry);
}

bool MessageList::isLoading() const
{
    return container()->isPreLoading() || container()->isNextLoading();
}

void MessageList::nextPage(const QString &id, const Conversation *conversation)
{
    if (isLoading() || !conversation)
        return;
    if (mPager.next()) {
        container()->showNextLoading();
        show(id, conversation, mPager.start());
    }
    container()->showPromptBar(false, true);
}

void MessageList::prePage(const QString &id, const Conversation *conversation)
{
    if (isLoading() || !conversation || conversation->entries.isEmpty())
        return;
    if (mPager.previous()) {
        container()->showPreLoading();
        show(id, conversation, mPager.start());
    }
    container()->showPromptBar(true, false);
}
