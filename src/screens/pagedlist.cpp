#include "pagedlist.h"

#include "ui/blankpagewidget.h"
#include "ui/downloadlabel.h"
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

// The items are the scroll area's unless a placeholder took their place;
// taken out, they have no parent. The container may be gone already.
PagedList::~PagedList()
{
    if (mScrollWidget && !mScrollWidget->parent())
        delete mScrollWidget.data();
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

void PagedList::endLoading()
{
    const bool next = mContainer->isNextLoading();
    const bool pre = mContainer->isPreLoading();
    mContainer->endLoading();
    if (next)
        mContainer->showPromptBar(false, true);
    else if (pre)
        mContainer->showPromptBar(true, false);
}

void PagedList::showBlankPage(bool failed)
{
    showPlaceholder(new BlankPageWidget(nullptr, failed));
    mContainer->initItemRatio();
    mContainer->hidePrompts();
}

bool PagedList::isBlankPage() const
{
    return qobject_cast<BlankPageWidget *>(mPlaceholder.data()) != nullptr;
}

void PagedList::showLoading()
{
    auto *busy = new DownloadLabel;
    showPlaceholder(busy);
    busy->startAnimation();
    mContainer->hideRatioLabel();
}

bool PagedList::isLoading() const
{
    return qobject_cast<DownloadLabel *>(mPlaceholder.data()) != nullptr;
}

QVariant PagedList::currentData() const
{
    const int index = currentIndex();
    const QList<QScrollItem *> items = mScrollWidget->items();
    return index >= 0 && index < items.size() ? items.at(index)->itemData() : QVariant();
}

int PagedList::currentIndex() const
{
    return shownCount() > 0 ? mScrollWidget->getIndex() : -1;
}

void PagedList::showPlaceholder(QWidget *placeholder)
{
    if (mPlaceholder)
        delete mScrollArea->takeWidget();
    else
        mScrollArea->takeWidget();
    mPlaceholder = placeholder;
    mScrollArea->setWidget(placeholder);
}

void PagedList::restoreItems()
{
    if (!mPlaceholder)
        return;
    delete mScrollArea->takeWidget();
    mScrollArea->setWidget(mScrollWidget);
    mContainer->showRatioLabel();
}
