#pragma once

class QObject;

// Keys typed into a password field are secrets: neither their codes nor
// their texts may reach the log. The input form marks itself while it masks;
// a key delivered to a marked object, or to any object inside one, is
// secure. It lives at the bottom of the tree so that every layer that logs
// keys can ask, the desktop key mapping included.
class SecureInput
{
public:
    static void setSecure(QObject *object, bool secure);
    static bool isSecure(const QObject *receiver);
};
