#pragma once

#include <QPointer>

#include <functional>

class BlankPageWidget;
class ItemContainer;
class QScrollItem;
class ScrollArea;
class ScrollWidget;

// A focus list shown one page at a time: the container with its prompt bar,
// the scroll area and the column of items. A page is filled from records
// the screen holds; items are reused from page to page, created only when a
// page is longer than any before, and the surplus is hidden. Instead of the
// items the list can show a blank page (nothing there, or the download
// failed). The screen places container() in its layout.
class PagedList
{
public:
    using ItemFactory = std::function<QScrollItem *()>;
    // Shows record index (counted over all pages) in item.
    using ItemFiller = std::function<void(QScrollItem *item, int index)>;

    explicit PagedList(ItemFactory factory);
    ~PagedList();
    PagedList(const PagedList &) = delete;
    PagedList &operator=(const PagedList &) = delete;

    ItemContainer *container() const { return mContainer; }
    ScrollArea *scrollArea() const { return mScrollArea; }
    ScrollWidget *scrollWidget() const { return mScrollWidget; }

    // Fills the page that starts at record start; returns the items shown.
    int fillPage(int start, int total, int pageSize, const ItemFiller &fill);
    void showBlankPage(bool failed);
    bool isBlankPage() const { return !mBlankPage.isNull(); }
    // Items of the page on screen (none while the blank page shows).
    int shownCount() const { return isBlankPage() ? 0 : mShown; }

private:
    void restoreItems();

    ItemFactory mFactory;
    ItemContainer *mContainer;
    ScrollArea *mScrollArea;
    ScrollWidget *mScrollWidget;
    QPointer<BlankPageWidget> mBlankPage;
    int mShown = 0;
};
