/*
 * Reads one id-list page from a parsed object, keeping each id and the next cursor as text.
 */
#include "friendids.h"

FriendIds::FriendIds(const QVariantHash &object)
    : mNextCursor(object.value(QStringLiteral("next_cursor")).toString())
{
    const QVariantList ids = object.value(QStringLiteral("ids")).toList();
    for (const QVariant &id : ids)
        mIds.append(id.toString());
}
