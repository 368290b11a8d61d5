#pragma once

#include "servicefault.h"

#include <QList>
#include <QMutex>

// The fault rules in force. Thread-safe: tests set rules from their own
// thread while the service consults them on its thread.
class FaultTable
{
public:
    // A rule for the same path prefix replaces the older one.
    void add(const ServiceFault &fault);
    void clear();
    // The rule that applies to one request on path, counting it; false if none.
    bool take(const QString &path, ServiceFault *fault);

private:
    mutable QMutex mMutex;
    QList<ServiceFault> mFaults;
};
