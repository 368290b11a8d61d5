/*
 * Hands a package to the retired list when the cache deletes its wrapper.
 */
#include "cachedpackage.h"

#include "retiredpackages.h"

CachedPackage::CachedPackage(Package *package, RetiredPackages *retired)
    : mPackage(package)
    , mRetired(retired)
{
}

CachedPackage::~CachedPackage()
{
    mRetired->retire(mPackage);
}
