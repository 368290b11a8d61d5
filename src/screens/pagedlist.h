#pragma once

#include "ui/scrollwidget.h"

#include <QPointer>
#include <QVariant>

#include <functional>

class ItemContainer;
class QScrollItem;
class QWidget;
class ScrollArea;

// A focus list shown one page at a time: the container with its prompt bar,
// the scroll area and the column of items. A page is filled from records
// the screen holds; items are reused from page to page, created only when a
// page is longer than any before, and the surplus is hidden. Instead of the
// items the list can show a blank page (nothing there, or the download
// failed) or a busy indicator while a page is on its way. The screen places
// container() in its layout.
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
    bool isBlankPage() const;
    // Ends a page prompt's spinner once the page it asked for is shown. The
    // container focuses the item beside the page left behind, and that
    // page's prompt shows, so that the next key past the edge turns back.
    void endLoading();
    // The busy indicator, running, until the next page or blank page.
    void showLoading();
    bool isLoading() const;
    // Items of the page on screen (none while a placeholder shows).
    int shownCount() const { return mPlaceholder ? 0 : mShown; }
    // The record of the list's current item; invalid when there is none.
    QVariant currentData() const;
    int currentIndex() const;

private:
    void showPlaceholder(QWidget *placeholder);
    void restoreItems();

    ItemFactory mFactory;
    ItemContainer *mContainer;
    ScrollArea *mScrollArea;
    QPointer<ScrollWidget> mScrollWidget;
    // The blank page or busy indicator shown instead of the items.
    QPointer<QWidget> mPlaceholder;
    int mShown = 0;
};
