/*
 * Keeps the first record of the shown page and a total that may be unknown (-1), and clamps every
 * setter so the page size stays at least 1 and the start at least 0. Moves and fit change the
 * start by whole page sizes.
 */
#include "pager.h"

#include <QtGlobal>

Pager::Pager(int pageSize)
    : mPageSize(qMax(1, pageSize))
{
}

void Pager::setPageSize(int pageSize)
{
    mPageSize = qMax(1, pageSize);
}

void Pager::setTotal(int total)
{
    mTotal = qMax(-1, total);
}

void Pager::setStart(int start)
{
    mStart = qMax(0, start);
}

void Pager::setPage(int page)
{
    setStart(page * mPageSize);
}

int Pager::shownCount() const
{
    return qBound(0, mTotal - mStart, mPageSize);
}

bool Pager::next()
{
    if (!hasNext())
        return false;
    mStart += mPageSize;
    return true;
}

bool Pager::previous()
{
    if (!hasPrevious())
        return false;
    mStart = qMax(0, mStart - mPageSize);
    return true;
}

void Pager::fit()
{
    while (mStart > 0 && mStart >= mTotal)
        mStart = qMax(0, mStart - mPageSize);
}

void Pager::showIndex(int index)
{
    if (index < 0 || (index >= mStart && index < mStart + mPageSize))
        return;
    // Rounds down to the start of the page that holds index: with page size 10, index 37 gives
    // start 30.
    mStart = index - index % mPageSize;
}
