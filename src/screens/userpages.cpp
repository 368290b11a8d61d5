/*
 * Pages one user's items through PagedList, with data fetched by DataHunter requests that are
 * matched by id. setUser() resets the user, the total and the page, and forgets any request it was
 * waiting on. The paging calls move the pager and call load(); wait() records a request id, and
 * handleRequest() ignores answers with any other id, calling load() again on success or showing
 * the failure page otherwise. fill() and showEmpty() both end a page with pageShown().
 */
#include "userpages.h"

#include "data/datahunter.h"
#include "ui/itemcontainer.h"

#include <QDebug>

UserPages::UserPages(DataHunter *hunter, PagedList::ItemFactory factory, int pageSize, QObject *parent)
    : QObject(parent)
    , mPages(std::move(factory), pageSize)
    , mHunter(hunter)
    , mPager(mPages.pager())
{
    // Any repaint PagedList needs goes through load().
    mPages.setRepaint([this] { load(); });
    // Every request the hunter finishes comes here; handleRequest() keeps only the awaited one.
    connect(mHunter, &DataHunter::requestFinished, this, &UserPages::handleRequest);
}

void UserPages::setUser(const QString &userId, int total)
{
    mUserId = userId;
    setTotal(total);
    mPager.setPage(0);
    mShown = false;
    // An answer still due for the previous user is ignored from now on.
    mWaitingId.clear();
}

void UserPages::showPage(int page)
{
    mPager.setPage(page);
    container()->hidePrompts();
    load();
}

bool UserPages::showNextPage()
{
    // Refused while a request is awaited, while a next-page load already shows, or on the last
    // page; false lets the caller handle the key otherwise.
    if (isWaiting() || container()->isNextLoading() || !mPager.hasNext())
        return false;
    container()->showNextLoading();
    mPager.next();
    load();
    return true;
}

bool UserPages::showPrePage()
{
    if (isWaiting() || container()->isPreLoading() || !mPager.hasPrevious())
        return false;
    container()->showPreLoading();
    mPager.previous();
    load();
    return true;
}

void UserPages::wait(const QString &requestId)
{
    mWaitingId = requestId;
    emit waiting();
    mPages.showLoading();
}

void UserPages::handleRequest(QString id, bool ok)
{
    if (id != mWaitingId)
        return;
    // Cleared first, so the same id arriving again is ignored.
    mWaitingId.clear();
    logResult(id, ok);
    if (ok)
        load();
    else
        showFailure();
}

void UserPages::fill(int count, const PagedList::ItemFiller &filler)
{
    // Items start to start + count of the user's list.
    mPages.fillPage(start(), start() + count, filler);
    mShown = true;
    endPageLoading();
    emit pageShown();
}

void UserPages::endPageLoading()
{
    container()->setPageInfo(start(), total(), pageSize());
    container()->setRatioText(0, total());
    mPages.endLoading();
}

void UserPages::showEmpty()
{
    mShown = true;
    container()->endLoading();
    // false gives the blank page for no items, as opposed to true for a failure.
    mPages.showBlankPage(false);
    emit pageShown();
}

void UserPages::showFailure()
{
    container()->endLoading();
    mPages.showBlankPage(true);
    // mShown is left as it was, and pageShown() is not emitted.
    emit failed();
}
