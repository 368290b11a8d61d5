#pragma once

#include <QFrame>
#include <QVariant>

// The base of every list item: a frame that shows the focus picture with a
// green rounded border while it has the focus, and carries its record.
class QScrollItem : public QFrame
{
    Q_OBJECT
public:
    explicit QScrollItem(QWidget *parent = nullptr);

    // The item's record; the base has none.
    virtual QVariant itemData();
};
