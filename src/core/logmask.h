#pragma once

#include <QString>

class QObject;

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
    // A key line's value for a key delivered to receiver: a key code, or a
    // number that tells which key was typed (the focused on-screen key), in
    // the given base; masked when the key goes to a password field
    // (SecureInput), so the codes cannot spell the password.
    static QString key(const QObject *receiver, int value, int base = 10);
    // The text a key carries, masked the same way.
    static QString keyText(const QObject *receiver, const QString &text);
};
