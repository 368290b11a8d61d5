/*
 * Keeps a Pager, an ItemContainer, a ScrollArea and a reusable ScrollWidget in step. fillPage()
 * puts records into items, showBlankPage() and showLoading() swap a placeholder into the scroll
 * area, and restoreItems() swaps the items back. Each viewport change refits the page size through
 * fitPage(), which calls the screen's repaint for the page that holds the current record.
 */
#include "pagedlist.h"

#include "ui/blankpagewidget.h"
#include "ui/downloadlabel.h"
#include "ui/itemcontainer.h"
#include "ui/qscrollitem.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QApplication>
#include <QDebug>

PagedList::PagedList(ItemFactory factory, int usualPageSize)
    : mFactory(std::move(factory))
    , mPager(usualPageSize)
    , mUsualPageSize(usualPageSize)
    , mContainer(new ItemContainer)
    , mScrollArea(new ScrollArea)
    , mScrollWidget(new ScrollWidget)
{
    mScrollArea->setWidget(mScrollWidget);
    mContainer->setScrollArea(mScrollArea);
    // One item, hidden until a page needs it, gives the rows' height.
    mScrollWidget->addItem(mFactory(), false);
    mScrollWidget->hideItem(0);
    QObject::connect(mScrollArea, &ScrollArea::showPrompt, mContainer, &ItemContainer::showPromptBar);
    // Tied to the container's life and disconnected in the destructor, so it never runs on a
    // destroyed list.
    mFitting = QObject::connect(mScrollArea, &ScrollArea::viewportChanged, mContainer, [this] {
        // A hidden scroll area has no height worth measuring, so mMeasured stays false.
        if (!mScrollArea->isVisible())
            return;
        mMeasured = true;
        fitPage();
    });
}

// The items are the scroll area's unless a placeholder took their place;
// taken out, they have no parent. The container may be gone already.
PagedList::~PagedList()
{
    QObject::disconnect(mFitting);
    if (mScrollWidget && !mScrollWidget->parent())
        delete mScrollWidget.data();
}

void PagedList::setUsualPageSize(int size)
{
    mUsualPageSize = size;
    mPager.setPageSize(pageSize());
}

int PagedList::pageSize() const
{
    if (!mMeasured)
        return qMax(1, mUsualPageSize);
    // Example: a usual size of 20 with 3 whole rows fitting gives 3, with 25 rows it gives 20, and
    // with none it gives 1.
    return qBound(1, mScrollWidget->rowsIn(mScrollArea->viewport()->height()), mUsualPageSize);
}

// The page that holds the current record, at the page size that fits now.
void PagedList::fitPage()
{
    const int size = pageSize();
    if (size == mPager.pageSize())
        return;
    // currentIndex() is -1 when nothing shows, so the page's first record stands in.
    const int record = mPager.start() + qMax(0, currentIndex());
    // Focus is read before the repaint, which may move it, so the current item gets the focus back
    // only if the list had it.
    const QWidget *focus = QApplication::focusWidget();
    const bool focused = focus && mContainer->isAncestorOf(focus);
    mPager.setPageSize(size);
    mPager.setStart(0);
    mPager.showIndex(record);
    // With a placeholder shown or no repaint set, only the pager changes.
    if (shownCount() == 0 || !mRepaint)
        return;
    mRepaint();
    // Example: start 6, size 3 and current index 2 give record 8; if the page at size 4 then
    // starts at 8, index 0 becomes current.
    keepCurrent(record - mPager.start(), focused);
}

void PagedList::keepCurrent(int index, bool focused)
{
    if (index < 0 || index >= shownCount())
        return;
    if (focused)
        mScrollArea->initFocus(index);
    else
        mScrollWidget->setIndex(index);
}

int PagedList::fillPage(int start, int total, const ItemFiller &fill)
{
    restoreItems();
    const int pageSize = mPager.pageSize();
    mContainer->setPageInfo(start, total, pageSize);
    // Example: start 40, total 45 and page size 20 give 5; a start past total gives 0.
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
    // Items past the page stay in the widget, hidden, for later pages.
    for (int i = count; i < existing; ++i)
        mScrollWidget->hideItem(i);
    mShown = count;
    return count;
}

void PagedList::endLoading()
{
    // Both flags are read before endLoading(), so they still name the edge that was loading.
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
    // A placeholder already shown is deleted; the scroll widget is only taken out and kept,
    // without a parent.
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
    // The ratio label that showLoading() hid comes back with the items.
    mContainer->showRatioLabel();
}
