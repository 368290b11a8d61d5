#pragma once

#include <QtGlobal>

class Package;
class RetiredPackages;

// A package kept in a QCache. The cache deletes its entry when it evicts or
// replaces it; the package then goes to the retired list instead of being
// freed at once, since a screen may still show its records.
class CachedPackage
{
public:
    CachedPackage(Package *package, RetiredPackages *retired);
    ~CachedPackage();

    Package *package() const { return mPackage; }

private:
    Q_DISABLE_COPY(CachedPackage)

    Package *mPackage;
    RetiredPackages *mRetired;
};
