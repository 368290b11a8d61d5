#pragma once

#include <QFrame>

// The light content panel of the pop-up forms.
class QContentFrame : public QFrame
{
    Q_OBJECT
public:
    explicit QContentFrame(QWidget *parent = nullptr);
};
