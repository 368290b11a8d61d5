#pragma once

#include "ui/pager.h"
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
//
// A page holds the list's usual number of records, or fewer where fewer
// rows fit whole in the scroll area, so that a page never scrolls. Until
// the scroll area was first laid out the usual number holds; whenever the
// rows that fit change, the pager follows and the list calls its repaint
// with the page that holds the current record, which stays current.
class PagedList
{
public:
    using ItemFactory = std::function<QScrollItem *()>;
    // Shows record index (counted over all pages) in item.
    using ItemFiller = std::function<void(QScrollItem *item, int index)>;

    PagedList(ItemFactory factory, int usualPageSize);
    ~PagedList();
    PagedList(const PagedList &) = delete;
    PagedList &operator=(const PagedList &) = delete;

    ItemContainer *container() const { return mContainer; }
    ScrollArea *scrollArea() const { return mScrollArea; }
    ScrollWidget *scrollWidget() const { return mScrollWidget; }

    // Where the list stands; its page size is pageSize().
    Pager &pager() { return mPager; }
    const Pager &pager() const { return mPager; }
    void setUsualPageSize(int size);
    // The usual page size, or the whole rows the scroll area shows when
    // fewer (at least one).
    int pageSize() const;
    // Paints the page from pager().start() after the page size changed.
    void setRepaint(std::function<void()> repaint) { mRepaint = std::move(repaint); }

    // Fills the page of pager().pageSize() records that starts at record
    // start out of total; returns the items shown.
    int fillPage(int start, int total, const ItemFiller &fill);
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
    void fitPage();
    void keepCurrent(int index, bool focused);

    ItemFactory mFactory;
    std::function<void()> mRepaint;
    Pager mPager;
    int mUsualPageSize;
    // The scroll area was laid out: its height holds.
    bool mMeasured = false;
    QMetaObject::Connection mFitting;
    ItemContainer *mContainer;
    ScrollArea *mScrollArea;
    QPointer<ScrollWidget> mScrollWidget;
    // The blank page or busy indicator shown instead of the items.
    QPointer<QWidget> mPlaceholder;
    int mShown = 0;
};
