#pragma once

#include "record.h"

#include <QSet>
#include <QStringList>
#include <QVariantHash>

// One page of an id list. Ids and the cursor are kept as the digits the
// service sent; a cursor of "0" marks the last page.
class FriendIds : public Record
{
public:
    explicit FriendIds(const QVariantHash &object);

    QStringList mIds;
    QString mNextCursor;
    // Of a cached list: the cursors its pages were asked with, and how many
    // pages it holds, so that a cursor chain is followed only forward.
    QSet<QString> mAskedCursors;
    int mPages = 0;
    // The most pages the list is followed for, set with its first page.
    int mMaxPages = 0;
};
