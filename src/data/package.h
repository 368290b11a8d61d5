#pragma once

#include "packageproperty.h"
#include "record.h"

#include <QList>

// One delivered page of records. A package owns its records and its pending
// package of newer tweets, and has exactly one owner itself: whoever
// parsePackage() handed it to, then the callback it was delivered to.
class Package : public PackageProperty
{
public:
    Package() = default;
    ~Package();

    // The item at index as the record kind that mType implies.
    template <typename T>
    T *itemAt(int index) const
    {
        return static_cast<T *>(mItems.at(index));
    }

    QString mErrorText;
    QList<Record *> mItems;
    Package *mNewPackage = nullptr;
    bool mHasMore = true;

private:
    Q_DISABLE_COPY(Package)
};
