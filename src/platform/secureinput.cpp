/*
 * Marks objects with a dynamic boolean property and finds it by walking from a receiver up its
 * parent chain.
 */
#include "secureinput.h"

#include <QObject>
#include <QVariant>

namespace {
const char SecureProperty[] = "murmeloSecureInput";
} // namespace

void SecureInput::setSecure(QObject *object, bool secure)
{
    if (object)
        object->setProperty(SecureProperty, secure);
}

bool SecureInput::isSecure(const QObject *receiver)
{
    for (const QObject *object = receiver; object; object = object->parent()) {
        // An unset property gives an invalid QVariant, which toBool reads as false.
        if (object->property(SecureProperty).toBool())
            return true;
    }
    return false;
}
