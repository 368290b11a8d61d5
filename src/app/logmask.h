#pragma once

#include <QString>

// The one place that decides how secrets look in the log: tokens, token
// secrets, consumer secrets, signatures, verifiers, passwords and protection
// codes never appear in the clear. Every URL that is logged goes through
// query().
class LogMask
{
public:
    // "***" for a secret, "" for an empty one, so the log still tells them apart.
    static QString secret(const QString &value);
    // A URL, query or form body with the values of secret parameters masked:
    // every oauth_* parameter, "denied" and passwords.
    static QString query(const QString &text);
};
