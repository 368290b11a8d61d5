#pragma once

#include "pagedlist.h"
#include "ui/pager.h"

#include <QObject>
#include <QString>

class DataHunter;
class ItemContainer;

// One list of a user shown a page at a time (his tweets, the users he
// follows, his followers): the page counters, the wait for the broker's
// answer and what the list shows meanwhile. A subclass says how a page is
// read from the caches (load()), asking the broker for what is missing.
// Only one request of a list waits at a time; an answer for another id is
// not this list's.
class UserPages : public QObject
{
    Q_OBJECT
public:
    UserPages(DataHunter *hunter, PagedList::ItemFactory factory, int pageSize, QObject *parent);

    PagedList &pages() { return mPages; }
    ItemContainer *container() const { return mPages.container(); }

    // Starts over for userId, whose list holds total entries (negative:
    // not known, the list is asked for), on page 0. Nothing is shown or
    // requested yet.
    void setUser(const QString &userId, int total);
    QString userId() const { return mUserId; }
    int total() const { return mPager.total(); }
    bool isTotalKnown() const { return mPager.isTotalKnown(); }
    void setTotal(int total) { mPager.setTotal(total); }
    int page() const { return mPager.page(); }
    int start() const { return mPager.start(); }
    int pageSize() const { return mPager.pageSize(); }
    bool isWaiting() const { return !mWaitingId.isEmpty(); }
    // The list was painted for this user at least once.
    bool isShown() const { return mShown; }

    // Shows page, reading what is cached and waiting for the rest.
    void showPage(int page);
    // The neighbouring pages, with the container's page prompts; false when
    // there is none or the list waits.
    bool showNextPage();
    bool showPrePage();

signals:
    // A request was queued: the list shows its busy indicator.
    void waiting();
    // The page (or the blank page of an empty list) is shown.
    void pageShown();
    // The request failed: the list says so.
    void failed();

protected:
    // Shows the page starting at start() from the caches, or calls wait().
    virtual void load() = 0;
    virtual void logResult(const QString &id, bool ok) const = 0;

    DataHunter *hunter() const { return mHunter; }
    void wait(const QString &requestId);
    // Paints the page from records [start(), start() + count); the list
    // holds total() records.
    void fill(int count, const PagedList::ItemFiller &filler);
    void showEmpty();
    void showFailure();

private slots:
    void handleRequest(QString id, bool ok);

private:
    void endPageLoading();

    PagedList mPages;
    DataHunter *mHunter;
    Pager &mPager;
    QString mUserId;
    QString mWaitingId;
    bool mShown = false;
};
