#pragma once

#include <QString>

// Ids and cursors go into request paths and queries as they are, so only a
// plain decimal number may pass: anything else could add a parameter ("&"),
// cut the query short ("#") or climb out of the path ("/..").
class RequestId
{
public:
    // ASCII digits only, of a number that fits 64 bits.
    static bool isId(const QString &text);
    // An id, or "-1", the cursor of a list's first page.
    static bool isCursor(const QString &text);
};
