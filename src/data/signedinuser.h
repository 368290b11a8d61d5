#pragma once

#include <QString>

// The user id of the signed-in account, read from the account store, which
// is opened for the read and released again.
class SignedInUser
{
public:
    static QString id();
};
