#pragma once

// Base of every record a Package holds. Which kind an item is follows the
// package's type: User, Tweet, Message, FriendIds or FriendshipResult.
class Record
{
public:
    virtual ~Record() = default;
};
