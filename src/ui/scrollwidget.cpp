#include "scrollwidget.h"

#include "qscrollitem.h"
#include "spaceline.h"

#include <QDebug>
#include <QVBoxLayout>

ScrollWidget::ScrollWidget(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
{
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
    list.at(i)->hide();
    list.at(i)->setEnabled(false);
}

QScrollItem *ScrollWidget::showItem(int i)
{
    const QList<QScrollItem *> list = items();
    if (i < 0 || i >= list.size())
        return nullptr;
    list.at(i)->show();
    list.at(i)->setEnabled(true);
    return list.at(i);
}
