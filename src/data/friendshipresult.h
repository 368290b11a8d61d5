#pragma once

#include "record.h"

// The record of a FRIENDSHIP answer.
class FriendshipResult : public Record
{
public:
    explicit FriendshipResult(bool result)
        : mResult(result)
    {
    }

    bool mResult = false;
};
