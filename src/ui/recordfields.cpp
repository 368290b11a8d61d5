/*
 * Reads the name and the following flag from a record in a QVariant, taking it as a Tweet_Data_S
 * when it converts to one and otherwise as a Follow_Data_S.
 */
#include "recordfields.h"

#include "data/follow_data_s.h"
#include "data/tweet_data_s.h"

namespace RecordFields {

QString name(const QVariant &record)
{
    if (record.canConvert<Tweet_Data_S>())
        return record.value<Tweet_Data_S>().name;
    return record.value<Follow_Data_S>().name;
}

bool isFollowing(const QVariant &record)
{
    if (record.canConvert<Tweet_Data_S>())
        return record.value<Tweet_Data_S>().isFollowing;
    return record.value<Follow_Data_S>().isFollowing;
}

} // namespace RecordFields
