#include "pagedlist.h"

#include "ui/blankpagewidget.h"
#include "ui/itemcontainer.h"
#include "ui/qscrollitem.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QDebug>

PagedList::PagedList(ItemFactory factory)
    : mFactory(std::move(factory))
    , mContainer(new ItemContainer)
    , mScrollArea(new ScrollArea)
    , mScrollWidget(new ScrollWidget)
{
    mScrollArea->setWidget(mScrollWidget);
    mContainer->setScrollArea(mScrollArea);
    QObject::connect(mScrollArea, &ScrollArea::showPrompt, mContainer, &ItemContainer::showPromptBar);
}

// The items are the scroll area's unless the blank page took their place.
PagedList::~PagedList()
{
    if (isBlankPage())
        delete mScrollWidget;
}

int PagedList::fillPage(int start, int total, int pageSize, const ItemFiller &fill)
{
    restoreItems();
    mContainer->setPageInfo(start, total, pageSize);
    const int count = qMax(0, qMin(pageSize, total - start));
    const int existing = mScrollWidget->itemCount();
    for (int i = 0; i < count; ++i) {
        QScrollItem *item = i < existing ? mScrollWidget->showItem(i) : nullptr;
        if (i >= existing) {
            item = mFactory();
            mScrollWidget->addItem(item, false);
        }
        if (!item) {
            qDebug() << "Error flipTweetsData: get item from scroll widget is NULL i =" << i;
            break;
        }
        fill(item, start + i);
    }
    for (int i = count; i < existing; ++i)
        mScrollWidget->hideItem(i);
    mShown = count;
    return count;
}

void PagedList::showBlankPage(bool failed)
{
    if (isBlankPage())
        delete mScrollArea->takeWidget();
    else
        mScrollArea->takeWidget();
    mBlankPage = new BlankPageWidget(nullptr, failed);
    mScrollArea->setWidget(mBlankPage);
    mContainer->initItemRatio();
    mContainer->hidePrompts();
}

void PagedList::restoreItems()
{
    if (!isBlankPage())
        return;
    delete mScrollArea->takeWidget();
    mScrollArea->setWidget(mScrollWidget);
}
