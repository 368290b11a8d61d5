#pragma once

// Where a list shown a page at a time stands: the first record of the page
// shown over a total that may not be known yet (negative). Every list keeps
// its page arithmetic here (next and previous page, the page a record is
// on, a page left empty by a delete); what it paints stays its own.
class Pager
{
public:
    explicit Pager(int pageSize = 1);

    int pageSize() const { return mPageSize; }
    void setPageSize(int pageSize);
    int total() const { return mTotal; }
    bool isTotalKnown() const { return mTotal >= 0; }
    void setTotal(int total);
    int start() const { return mStart; }
    void setStart(int start);
    int page() const { return mStart / mPageSize; }
    void setPage(int page);

    // Records on the page shown.
    int shownCount() const;
    bool hasNext() const { return mStart + mPageSize < mTotal; }
    bool hasPrevious() const { return mStart > 0; }
    bool isLastPage() const { return !hasNext(); }
    // Moves one page on or back; false, and nothing moves, where there is none.
    bool next();
    bool previous();
    // A start at or past the end, as a delete of the last record of a page
    // leaves it, gives way to the pages before until one holds a record.
    void fit();
    // The page that holds record index, unless it is shown already.
    void showIndex(int index);

private:
    int mPageSize;
    int mTotal = 0;
    int mStart = 0;
};
