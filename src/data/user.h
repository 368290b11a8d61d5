#pragma once

#include "record.h"
#include "userdynamicinfo.h"
#include "userstaticinfo.h"

// The record of a USER_INFO answer; copyable, the value of the user cache.
class User : public Record
{
public:
    User() = default;
    explicit User(const QVariantHash &object);

    UserStaticInfo mStaticInfo;
    UserDynamicInfo mDynamicInfo;
};
