#pragma once

#include <QList>

class Package;
class Record;

// Packages and records dropped from a tweet cache while a screen may still
// hold the pointer list it was given. A screen keeps only the last list it
// read of a kind and replaces it whenever it reads that kind again, so the
// dropped records are freed when the cache hands out its next list (see
// TweetsManager), never earlier and exactly once.
class RetiredPackages
{
public:
    RetiredPackages() = default;
    ~RetiredPackages();

    // Takes ownership; null is ignored.
    void retire(Package *package);
    void retire(Record *record);
    // Frees everything retired so far.
    void release();
    int count() const { return mPackages.size(); }

private:
    Q_DISABLE_COPY(RetiredPackages)

    QList<Package *> mPackages;
};
