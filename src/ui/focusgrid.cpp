/*
 * Finds the focused widget's row and column by searching each row, then picks the neighbour for
 * the arrow key. QList::value() returns null past either end, so a move off a row's edge does
 * nothing but still counts as handled.
 */
#include "focusgrid.h"

#include <QWidget>

FocusGrid::FocusGrid(const QList<QList<QWidget *>> &rows)
    : mRows(rows)
{
}

bool FocusGrid::move(int key, QWidget *focused) const
{
    int row = -1;
    int column = -1;
    for (int i = 0; i < mRows.size() && row < 0; ++i) {
        column = mRows.at(i).indexOf(focused);
        row = column >= 0 ? i : -1;
    }
    QWidget *next = nullptr;
    switch (key) {
    case Qt::Key_Down:
        next = mRows.value((row + 1) % mRows.size()).value(0);
        break;
    case Qt::Key_Up:
        next = row > 0 ? mRows.at(row - 1).value(0) : nullptr;
        break;
    case Qt::Key_Left:
        next = row >= 0 ? mRows.at(row).value(column - 1) : nullptr;
        break;
    case Qt::Key_Right:
        next = row >= 0 ? mRows.at(row).value(column + 1) : nullptr;
        break;
    default:
        return false;
    }
    if (next)
        next->setFocus();
    return true;
}
