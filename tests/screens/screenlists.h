#pragma once

#include "screens/pagedlist.h"
#include "screens/userpages.h"
#include "ui/itemcontainer.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

// What the profile and friends screens show in their lists, read off the
// widgets for the screen tests.
namespace ScreenLists {

// The list on screen: the container the screen's stack shows.
inline ItemContainer *shownContainer(QWidget *screen)
{
    for (ItemContainer *container : screen->findChildren<ItemContainer *>()) {
        if (container->isVisible())
            return container;
    }
    return nullptr;
}

// The records a page of the screen's visible list holds: its usual number,
// or the rows that fit when fewer.
inline int pageSize(QWidget *screen)
{
    ItemContainer *container = shownContainer(screen);
    return container ? container->pageSize() : 0;
}

// "position/total" as a container's ratio label reads.
inline QString ratioOf(ItemContainer *container)
{
    if (!container)
        return QString();
    for (QLabel *label : container->findChildren<QLabel *>()) {
        if (label->text().contains(QStringLiteral("<b>")))
            return label->text().remove(QRegularExpression("<[^>]*>"));
    }
    return QString();
}

// The ratio of the screen's first visible list.
inline QString ratio(QWidget *screen)
{
    return ratioOf(shownContainer(screen));
}

// The ratios of every visible list of the screen, in the order made.
inline QStringList ratios(QWidget *screen)
{
    QStringList texts;
    for (ItemContainer *container : screen->findChildren<ItemContainer *>()) {
        if (container->isVisible())
            texts.append(ratioOf(container));
    }
    return texts;
}

// The items shown in the visible list, top to bottom.
template <typename Item>
QList<Item *> shownItems(QWidget *screen)
{
    QList<Item *> shown;
    ItemContainer *container = shownContainer(screen);
    if (!container)
        return shown;
    for (Item *item : container->findChildren<Item *>()) {
        if (item->isVisibleTo(container))
            shown.append(item);
    }
    return shown;
}

// The text of the visible list's blank page, empty when items show.
inline QString blankText(QWidget *screen)
{
    ItemContainer *container = shownContainer(screen);
    auto *area = container ? container->findChild<QScrollArea *>() : nullptr;
    if (!area || !area->widget())
        return QString();
    QLabel *label = area->widget()->findChild<QLabel *>();
    return label && !area->widget()->inherits("ScrollWidget") ? label->text() : QString();
}

// The first visible widget of type T below root.
template <typename T>
T *visibleChild(QWidget *root)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace ScreenLists
