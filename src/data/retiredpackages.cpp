/*
 * Holds retired packages, and single records wrapped in a package of their own, until release() or
 * the destructor deletes them all.
 */
#include "retiredpackages.h"

#include "package.h"

RetiredPackages::~RetiredPackages()
{
    release();
}

void RetiredPackages::retire(Package *package)
{
    if (package)
        mPackages.append(package);
}

void RetiredPackages::retire(Record *record)
{
    if (!record)
        return;
    // A lone record is wrapped in a holder package, so one list keeps everything retired.
    auto *holder = new Package;
    holder->mItems.append(record);
    mPackages.append(holder);
}

void RetiredPackages::release()
{
    qDeleteAll(mPackages);
    mPackages.clear();
}
