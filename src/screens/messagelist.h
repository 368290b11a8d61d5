#pragma once

#include "pagedlist.h"
#include "data/conversation.h"
#include "ui/pager.h"

#include <QString>

class ItemContainer;
class ScrollArea;

// The messages of the conversation shown on the messages screen, newest
// first, two per page where two fit.
class MessageList
{
public:
    MessageList();

    ItemContainer *container() const { return mList.container(); }
    ScrollArea *scrollArea() const { return mList.scrollArea(); }
    int shownCount() const { return mList.shownCount(); }

    // Paints the page from start() again, after the page size changed.
    void setRepaint(std::function<void()> repaint) { mList.setRepaint(std::move(repaint)); }
    int start() const { return mPager.start(); }
    void setStart(int start) { mPager.setStart(start); }
    // The first page again when conversation (maybe none) has no message
    // at the start any more.
    void fit(const Conversation *conversation);
    // The messages of conversation (of the person id; none shows none)
    // from message start.
    void show(const QString &id, const Conversation *conversation, int start);
    // The page on either side, then its prompt; nothing while a page is on
    // its way or when there is no conversation.
    void nextPage(const QString &id, const Conversation *conversation);
    void prePage(const QString &id, const Conversation *conversation);

private:
    bool isLoading() const;
    void flipMessage(QScrollItem *item, const MsgEntry &entry);

    PagedList mList;
    Pager &mPager;
};
