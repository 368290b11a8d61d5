#pragma once

#include <QFrame>

// The right-hand panel of the profile and friends screens.
class QRightSideFrame : public QFrame
{
    Q_OBJECT
public:
    explicit QRightSideFrame(QWidget *parent = nullptr);
};
