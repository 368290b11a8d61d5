#pragma once

#include "core/displaytime.h"

// The "created_at" text of tweets and messages as the viewer's date-time,
// and its display form ("2013.05.02 at 14:07").
inline QDateTime convertCreatedTime(const QString &text)
{
    return toDisplayTime(text);
}

inline QString formatCreatedTime(const QDateTime &time)
{
    return formatDisplayTime(time);
}
