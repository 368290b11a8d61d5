#pragma once

#include "pagedlist.h"
#include "data/conversation.h"
#include "ui/pager.h"

#include <QList>
#include <QStringList>

// The people of the messages screen, a page at a time, the one whose
// conversation is shown marked. The selection follows the person when the
// conversations are built again; a person who is gone gives way to the
// first one.
class InterlocutorList
{
public:
    InterlocutorList();

    PagedList &list() { return mList; }
    ItemContainer *container() const { return mList.container(); }

    void setConversations(const QList<Conversation> &conversations);
    bool isEmpty() const { return mConversations.isEmpty(); }
    QStringList ids() const;
    const Conversation *find(const QString &userId) const;
    QString currentId() const { return mCurrentId; }
    // The person to select on the next setConversations(), on the first page.
    void select(const QString &userId);
    // Selects the person at index of the page; false when he was selected.
    bool choose(int index);

    int start() const { return mPager.start(); }
    // Fills the page from start, or the blank page when there is nobody.
    void paint(int start);
    // The page on either side, with its prompt; false when there is none.
    bool nextPage();
    bool prePage();
    // The focus on the selected person when on the page shown, else the first.
    void focus();

private:
    void markSelected();

    PagedList mList;
    Pager &mPager;
    // Most recent conversation first.
    QList<Conversation> mConversations;
    int mCurrent = 0;
    QString mCurrentId;
};
