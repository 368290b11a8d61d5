#pragma once

#include <QFrame>

// The light panel behind a content view.
class QViewFrame : public QFrame
{
    Q_OBJECT
public:
    explicit QViewFrame(QWidget *parent = nullptr);
};
