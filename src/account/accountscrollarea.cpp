/*
 * The scrolled widget is an AccountListWidget, which holds the current row index. This class moves
 * keyboard focus to the AccountItem at that index and scrolls it into view. Up and Down change the
 * index through setIndex and then focus the new row, Up on the first row emits sendPageUp, and
 * focusInEvent hands focus back to the stored row.
 */
#include "accountscrollarea.h"

#include "account/accountitem.h"
#include "account/accountlistwidget.h"
#include "ui/uistyle.h"

#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>

namespace {
// Sentinel values of getIndex(): -1 for no current row, -2 for a list and index that disagree.
const int ListIsEmpty = -1;
const int ListIsWrong = -2;
} // namespace

AccountScrollArea::AccountScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setWidgetResizable(true);
    setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setStyleSheet(QLatin1String(UiStyle::ScrollBar));
}

AccountListWidget *AccountScrollArea::list() const
{
    return qobject_cast<AccountListWidget *>(widget());
}

void AccountScrollArea::focusItem(int i)
{
    AccountItem *item = list()->item(i);
    if (!item)
        return;
    item->setFocus();
    // Zero margins scroll only as far as needed to bring the item's edges inside the viewport.
    ensureWidgetVisible(item, 0, 0);
}

void AccountScrollArea::showItem(int i)
{
    if (!list()) {
        qDebug() << "AccountListWidget is NULL";
        return;
    }
    if (i == ListIsEmpty) {
        qDebug() << "index = -1 or list is empty";
        return;
    }
    focusItem(i);
}

void AccountScrollArea::setCurrentIndex(int i)
{
    // The list's index is set before focusing, so a later focusInEvent returns to this same row.
    if (list())
        list()->setIndex(i);
    showItem(i);
}

void AccountScrollArea::focusInEvent(QFocusEvent *event)
{
    if (!list()) {
        qDebug() << "ScrollWidget is NULL";
    } else {
        const int index = list()->getIndex();
        if (index == ListIsEmpty)
            qDebug() << "index = -1 or list is empty";
        else
            showItem(index);
    }
    QScrollArea::focusInEvent(event);
}

void AccountScrollArea::keyPressEvent(QKeyEvent *event)
{
    AccountListWidget *rows = list();
    if (!rows) {
        qDebug() << "ScrollWidget is NULL";
        return;
    }
    int i = rows->getIndex();
    if (i == ListIsWrong) {
        qDebug() << "list and index wrong";
        return;
    }
    const int key = event->key();
    // With 5 rows and index 4, Down gives false (4 < 4 fails), so the key goes to the base
    // handler. With index -1, neither Up nor Down moves.
    const bool down = key == Qt::Key_Down && i >= 0 && i < rows->count() - 1;
    const bool up = key == Qt::Key_Up && i >= 0;
    if (!down && !up) {
        // Not for the list: the page has it.
        QWidget::keyPressEvent(event);
        return;
    }
    // Up on the first row leaves the list, and the signal lets the page move focus above it.
    if (up && i == 0) {
        emit sendPageUp();
        return;
    }
    i += down ? 1 : -1;
    // A refused index is only logged, and focus still moves to row i.
    if (!rows->setIndex(i))
        qDebug() << "set index wrong";
    focusItem(i);
}
