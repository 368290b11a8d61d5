#pragma once

#include <QtTest>

// Presses and releases a remote-control key on a widget. Qt Test's own
// keyClick() knows only keys that have a character.
inline void remoteKey(QWidget *widget, Qt::Key key)
{
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(), Qt::NoModifier);
}
