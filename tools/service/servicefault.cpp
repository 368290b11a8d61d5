/*
 * Translates between fault kinds and the names the admin endpoint accepts: a name's position in
 * the list is its enum value, so the list must keep Kind's declaration order.
 */
#include "servicefault.h"

#include <QStringList>

namespace {
const QStringList &kindNames()
{
    static const QStringList names = {"delay", "no-answer", "status", "empty", "truncated",
                                      "malformed", "redirect", "redirect-loop", "drop",
                                      "endless-ids"};
    return names;
}
}

bool ServiceFault::kindFromName(const QString &name, Kind *kind)
{
    const int index = kindNames().indexOf(name);
    if (index < 0)
        return false;
    *kind = Kind(index);
    return true;
}

QString ServiceFault::kindName(Kind kind)
{
    // A value past the end of the list gives an empty string, because QList::value returns a
    // default-constructed QString.
    return kindNames().value(int(kind));
}
