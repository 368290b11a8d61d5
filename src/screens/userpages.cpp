#include "userpages.h"

#include "data/datahunter.h"
#include "ui/itemcontainer.h"

#include <QDebug>

UserPages::UserPages(DataHunter *hunter, PagedList::ItemFactory factory, int pageSize, QObject *parent)
    : QObject(parent)
    , mPages(std::move(factory))
    , mHunter(hunter)
    , mPageSize(qMax(1, pageSize))
{
    connect(mHunter, &DataHunter::requestFinished, this, &UserPages::handleRequest);
}

void UserPages::setUser(const QString &userId, int total)
{
    mUserId = userId;
    setTotal(total);
    mPage = 0;
    mShown = false;
    mWaitingId.clear();
}

void UserPages::showPage(int page)
{
    mPage = qMax(0, page);
    container()->hidePrompts();
    load();
}

bool UserPages::showNextPage()
{
    if (isWaiting() || container()->isNextLoading() || start() + mPageSize >= mTotal)
        return false;
    container()->showNextLoading();
    ++mPage;
    load();
    return true;
}

bool UserPages::showPrePage()
{
    if (isWaiting() || container()->isPreLoading() || start() - mPageSize < 0)
        return false;
    container()->showPreLoading();
    --mPage;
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
    mWaitingId.clear();
    logResult(id, ok);
    if (ok)
        load();
    else
        showFailure();
}

void UserPages::fill(int count, const PagedList::ItemFiller &filler)
{
    mPages.fillPage(start(), start() + count, mPageSize, filler);
    mShown = true;
    endPageLoading();
    emit pageShown();
}

void UserPages::endPageLoading()
{
    container()->setPageInfo(start(), mTotal, mPageSize);
    container()->setRatioText(0, mTotal);
    mPages.endLoading();
}

void UserPages::showEmpty()
{
    mShown = true;
    container()->endLoading();
    mPages.showBlankPage(false);
    emit pageShown();
}

void UserPages::showFailure()
{
    container()->endLoading();
    mPages.showBlankPage(true);
    emit failed();
}
