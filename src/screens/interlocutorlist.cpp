/*
 * Pages the people of the messages screen through a PagedList whose Pager decides which indexes
 * are shown. The selection is held twice, as the index mCurrent and as mCurrentId, so that
 * setConversations() can find the person again in a rebuilt list. paint() fills the page from the
 * stored conversations and markSelected() then flags the item of mCurrent.
 */
#include "interlocutorlist.h"

#include "interlocutorinfoitem.h"
#include "core/systemconfig.h"
#include "data/follow_data_s.h"
#include "ui/itemcontainer.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QDebug>

namespace {

// Only the four fields an item shows are copied from the conversation.
Follow_Data_S personRecord(const Conversation &conversation)
{
    Follow_Data_S record;
    record.userId = conversation.userId;
    record.name = conversation.user.mName;
    record.screenName = conversation.user.mScreenName;
    record.photoUrl = conversation.user.mPhotoUrl;
    return record;
}

} // namespace

// PagedList makes items with the factory and takes its page size from SystemConfig; whenever it
// asks for a repaint, the page at the pager's start is painted again.
InterlocutorList::InterlocutorList()
    : mList([] { return new InterlocutorInfoItem; }, SystemConfig::getFollowItemNumber())
    , mPager(mList.pager())
{
    mList.setRepaint([this] { paint(mPager.start()); });
}

void InterlocutorList::setConversations(const QList<Conversation> &conversations)
{
    mConversations = conversations;
    const QStringList people = ids();
    // indexOf gives -1 for a person who is gone, and qMax turns that into 0. With people a, b, c
    // and mCurrentId "b" the index is 1; with "z" it is 0 and the id becomes "a"; an empty list
    // leaves an empty id.
    mCurrent = qMax(0, people.indexOf(mCurrentId));
    mCurrentId = people.value(mCurrent);
    // The page size is read again, then the pager's total and shown page follow the new list.
    mList.setUsualPageSize(SystemConfig::getFollowItemNumber());
    mPager.setTotal(people.size());
    mPager.showIndex(mCurrent);
}

QStringList InterlocutorList::ids() const
{
    QStringList people;
    for (const Conversation &conversation : mConversations)
        people.append(conversation.userId);
    return people;
}

// The pointer points into the stored list, so it holds only until the next setConversations();
// null when the person has no conversation.
const Conversation *InterlocutorList::find(const QString &userId) const
{
    for (const Conversation &conversation : mConversations) {
        if (conversation.userId == userId)
            return &conversation;
    }
    return nullptr;
}

void InterlocutorList::select(const QString &userId)
{
    // Only the id changes here; mCurrent follows on the next setConversations(), and the pager
    // goes back to the first page.
    mCurrentId = userId;
    mPager.setStart(0);
}

bool InterlocutorList::choose(int index)
{
    // The index counts from the page start: at start 10, index 2 chooses person 12, refused when
    // already selected or past the end.
    const int chosen = mPager.start() + index;
    if (chosen == mCurrent || chosen >= mConversations.size())
        return false;
    mCurrent = chosen;
    mCurrentId = mConversations.at(chosen).userId;
    markSelected();
    return true;
}

void InterlocutorList::paint(int start)
{
    if (mConversations.isEmpty()) {
        qDebug() << "shipInterlocutorInfo:mUserInfosHash is empty";
        // With nobody, the blank page is shown and the container's loading prompt ended.
        mList.showBlankPage(false);
        container()->endLoading();
        return;
    }
    mList.fillPage(start, mConversations.size(), [this](QScrollItem *item, int index) {
        if (auto *person = qobject_cast<InterlocutorInfoItem *>(item))
            person->setUser(personRecord(mConversations.at(index)));
        else
            qDebug() << "Error flipMessageUserInfo: get item from scroll widget is NULL itemIdx =" << index;
    });
    mList.endLoading();
    // The selected person is marked again, since the items may now show other people.
    markSelected();
}

bool InterlocutorList::nextPage()
{
    // At the first or last page the pager refuses, and nothing is painted.
    if (!mPager.next())
        return false;
    container()->showNextLoading();
    paint(mPager.start());
    return true;
}

bool InterlocutorList::prePage()
{
    if (!mPager.previous())
        return false;
    container()->showPreLoading();
    paint(mPager.start());
    return true;
}

void InterlocutorList::focus()
{
    // mCurrent 12 at start 10 gives item 2, focused only when at least three items are shown;
    // otherwise the first item is focused.
    const int selected = mCurrent - mPager.start();
    const bool onPage = selected >= 0 && selected < mList.shownCount();
    mList.scrollArea()->initFocus(onPage ? selected : 0);
}

void InterlocutorList::markSelected()
{
    const QList<QScrollItem *> items = mList.scrollWidget()->items();
    // Item i shows person start + i, so only the item of mCurrent is flagged and all others are
    // cleared.
    for (int i = 0; i < items.size(); ++i) {
        if (auto *item = qobject_cast<InterlocutorInfoItem *>(items.at(i)))
            item->setSelected(mPager.start() + i == mCurrent);
    }
}
