#pragma once

#include <QList>

class QWidget;

// The focus moved over rows of widgets by the arrow keys: Up and Down to
// the first widget of the row above or below (Down from the last row back
// to the first, Up from the first row nowhere), Left and Right along a row.
class FocusGrid
{
public:
    explicit FocusGrid(const QList<QList<QWidget *>> &rows);

    // Moves the focus from focused for an arrow key; false for other keys.
    // Down from a widget outside the grid goes to the first one.
    bool move(int key, QWidget *focused) const;

private:
    QList<QList<QWidget *>> mRows;
};
