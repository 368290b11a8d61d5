/*
 * Holds one page of list items in a vertical layout, each followed by a SpaceLine unless asked not
 * to, together with the current index that ScrollArea reads and sets. Items are not stored: every
 * call finds them again as QScrollItem children, so an index always refers to that fresh list.
 * Hiding an item hides and disables both it and its line while keeping its place.
 */
#include "scrollwidget.h"

#include "qscrollitem.h"
#include "spaceline.h"

#include <QDebug>
#include <QVBoxLayout>

ScrollWidget::ScrollWidget(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
{
    // The layout sizes the widget to its contents at most, so the page grows with its items.
    mLayout->setSizeConstraint(QLayout::SetMaximumSize);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
}

ScrollWidget::~ScrollWidget()
{
    qDebug() << "delete ScrollWidget";
}

void ScrollWidget::addItem(QWidget *item, bool noSeparator)
{
    if (!item)
        return;
    // The parent widget filters each item's events, so keys pressed on a focused item reach it.
    if (parentWidget())
        item->installEventFilter(parentWidget());
    else
        qDebug() << "ScrollWidget not has parentWidget()";
    // Shown at once: a layout shows a widget added to a visible parent only
    // later, and a hidden item would refuse the focus that a screen gives
    // right after filling its page.
    mLayout->addWidget(item);
    item->show();
    if (!noSeparator)
        mLayout->addWidget(new SpaceLine);
}

QList<QScrollItem *> ScrollWidget::items() const
{
    return findChildren<QScrollItem *>();
}

bool ScrollWidget::setIndex(int i)
{
    const QList<QScrollItem *> list = items();
    // An empty list or a negative index resets the index to -1, which getIndex reports as no
    // current item; an index past the end or on a hidden item is refused and leaves the old one.
    if (list.isEmpty() || i < 0) {
        mIndex = -1;
        return false;
    }
    if (i >= list.size()) {
        qDebug() << "set Index out of list count, in=" << i;
        return false;
    }
    if (list.at(i)->isHidden()) {
        qDebug() << "ScrollWidget::setIndex: this is a hide item, in=" << i;
        return false;
    }
    mIndex = i;
    return true;
}

int ScrollWidget::getIndex()
{
    if (items().isEmpty() || mIndex < 0) {
        qDebug() << "itemList is empty or have set mIndex = -1, so return -1";
        return -1;
    }
    return mIndex;
}

int ScrollWidget::itemCount() const
{
    return items().size();
}

void ScrollWidget::hideItem(int i)
{
    const QList<QScrollItem *> list = items();
    if (i < 0 || i >= list.size())
        return;
    setItemShown(list.at(i), false);
}

QScrollItem *ScrollWidget::showItem(int i)
{
    const QList<QScrollItem *> list = items();
    if (i < 0 || i >= list.size())
        return nullptr;
    setItemShown(list.at(i), true);
    return list.at(i);
}

void ScrollWidget::setItemShown(QScrollItem *item, bool shown)
{
    item->setVisible(shown);
    // Disabled as well as hidden, so that a hidden item cannot take the focus.
    item->setEnabled(shown);
    if (QWidget *line = separatorOf(item))
        line->setVisible(shown);
}

QWidget *ScrollWidget::separatorOf(QWidget *item) const
{
    // The item's line is the next layout entry when that is a SpaceLine; otherwise there is none.
    QLayoutItem *next = mLayout->itemAt(mLayout->indexOf(item) + 1);
    return next ? qobject_cast<SpaceLine *>(next->widget()) : nullptr;
}

int ScrollWidget::rowsIn(int height) const
{
    const QList<QScrollItem *> list = items();
    if (list.isEmpty() || list.first()->height() <= 0)
        return 0;
    const QWidget *line = separatorOf(list.first());
    const int lineHeight = line ? line->height() : 0;
    return (height + lineHeight) / (list.first()->height() + lineHeight);
}
