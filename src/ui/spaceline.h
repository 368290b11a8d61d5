#pragma once

#include <QLabel>

// The one-pixel separator drawn between the items of a list.
class SpaceLine : public QLabel
{
    Q_OBJECT
public:
    explicit SpaceLine(QWidget *parent = nullptr);
};
