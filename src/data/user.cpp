/*
 * Builds a user record from one parsed answer object.
 */
#include "user.h"

User::User(const QVariantHash &object)
    : mStaticInfo(object)
    , mDynamicInfo(object)
{
}
