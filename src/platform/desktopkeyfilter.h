#pragma once

#include <QObject>

// On a desktop, turns PC keys into the remote-control keys the client reads:
// Enter is OK, Escape is Return, F1 to F4 are the red, green, yellow and
// blue keys, F5 finishes a text being typed. Arrows stay as they are.
class DesktopKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit DesktopKeyFilter(QObject *parent = nullptr);

    static int remoteKey(int pcKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
