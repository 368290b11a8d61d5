/*
 * Keeps the fault rules under one mutex, newest first. add replaces any rule with the same prefix.
 * take returns the first rule whose prefix the path starts with and counts down its times.
 */
#include "faulttable.h"

#include <QMutexLocker>

void FaultTable::add(const ServiceFault &fault)
{
    QMutexLocker locker(&mMutex);
    for (int i = 0; i < mFaults.size(); ++i) {
        if (mFaults.at(i).pathPrefix == fault.pathPrefix) {
            mFaults.removeAt(i);
            break;
        }
    }
    // Prepending makes a newer rule win over an older one with a shorter overlapping prefix. For
    // example, "/1.1/" added after "/1.1/statuses" also catches status paths.
    mFaults.prepend(fault);
}

void FaultTable::clear()
{
    QMutexLocker locker(&mMutex);
    mFaults.clear();
}

bool FaultTable::take(const QString &path, ServiceFault *fault)
{
    QMutexLocker locker(&mMutex);
    for (int i = 0; i < mFaults.size(); ++i) {
        ServiceFault &rule = mFaults[i];
        if (!path.startsWith(rule.pathPrefix))
            continue;
        *fault = rule;
        // With times 2, the first take leaves 1 and the second removes the rule. A times of 0 or
        // below never removes it.
        if (rule.times > 0 && --rule.times == 0)
            mFaults.removeAt(i);
        return true;
    }
    return false;
}
