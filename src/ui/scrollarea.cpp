/*
 * Drives a focus list inside a scroll area. The ScrollWidget set as its widget holds the items and
 * the current index; this class moves that index on Up and Down, focuses the item, scrolls it into
 * view and emits signals for the page around it. Keys arrive directly and through eventFilter,
 * which handles the list keys of any object it watches. The step, one item's height measured in
 * initScrollContents, is the unit of every scroll position. Colour keys, Left, Right, Return and
 * moves past either end go on to the parent.
 */
#include "scrollarea.h"

#include "qscrollitem.h"
#include "scrollwidget.h"
#include "uistyle.h"
#include "platform/remotekey.h"

#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace {

// The extra pixels scrolled below an item that Down brings into view, and
// once more below the last one.
const int ScrollMargin = 4;

// The keys eventFilter takes from a watched object and handles here, stopping them there.
const int ListKeys[] = {
    Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Left,    Qt::Key_Right,   RemoteKey::Ok,
    RemoteKey::Return, RemoteKey::Red, RemoteKey::Blue, RemoteKey::Green, RemoteKey::Yellow,
};

// Keys that belong to the screen, not to the list.
const int PassedKeys[] = {
    RemoteKey::Red, RemoteKey::Blue, RemoteKey::Green, RemoteKey::Yellow,
    Qt::Key_Left,   Qt::Key_Right,   RemoteKey::Return,
};

template <size_t N>
bool contains(const int (&keys)[N], int key)
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

} // namespace

ScrollArea::ScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setContentsMargins(0, 0, 0, 0);
    // The content follows the viewport's width; with the horizontal bar off, only vertical
    // scrolling remains.
    setWidgetResizable(true);
    setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setStyleSheet(UiStyle::ScrollBar);
    setStyleSheet("ScrollArea{background-color:transparent;border:0px;}");
}

void ScrollArea::refreshItems()
{
    // Looked up again on each call, because the ScrollWidget finds its items afresh and a page
    // refill may have replaced them.
    mItemList = mScrollWidget ? mScrollWidget->items() : QList<QScrollItem *>();
}

int ScrollArea::currentIndex() const
{
    return mScrollWidget ? mScrollWidget->getIndex() : -1;
}

void ScrollArea::setScrollValue(int value)
{
    // mValue keeps the last value set, which focusInEvent restores when the focus comes back.
    mValue = value;
    verticalScrollBar()->setValue(value);
}

bool ScrollArea::initScrollContents()
{
    mScrollWidget = qobject_cast<ScrollWidget *>(widget());
    if (!mScrollWidget) {
        qDebug() << "initScrollContents:ScrollWidget is NULL, don't set widget for ScrollArea";
        return false;
    }
    refreshItems();
    if (mItemList.isEmpty()) {
        qDebug() << "initScrollContents:mItemList is Empty!";
        return false;
    }
    const int idx = currentIndex();
    if (idx == -1)
        return false;
    // All items share one height, so the current one's height serves as the step for every row.
    mStep = mItemList.at(idx)->height();
    return true;
}

bool ScrollArea::setItemFocus(int i)
{
    refreshItems();
    if (mItemList.isEmpty()) {
        qDebug() << "setItemFocus:mItemList is Empty!";
        return false;
    }
    if (i < 0 || i >= mItemList.size())
        return false;
    mItemList.at(i)->setFocus(Qt::OtherFocusReason);
    // mCurPos counts across pages: with a start index of 20 and item 3, it is 24.
    mCurPos = mStartIndex + 1 + i;
    emit selectedChange(mCurPos);
    return true;
}

void ScrollArea::initFocus(int i)
{
    if (!initScrollContents()) {
        qDebug() << "initFocus:initScrollContents failed!!";
        return;
    }
    if (!mScrollWidget->setIndex(i)) {
        qDebug() << "initFocus set index wrong";
        return;
    }
    setItemFocus(i);
    // Focusing the first item shows the list from its top.
    if (i == 0)
        setScrollValue(0);
}

void ScrollArea::initScroll(int pos)
{
    if (!initScrollContents() || mStep <= 0) {
        qDebug() << "initScroll:initScrollContents failed!!";
        return;
    }
    // pos is a scroll value in pixels. With a step of 60 and pos 300, n is 5, so item 4 becomes
    // current and the scroll goes to 240, that item's top; a pos below 60 keeps index 0 and pos
    // itself.
    const int n = pos / mStep;
    const int index = n >= 1 ? n - 1 : n;
    const int value = n >= 1 ? pos - mStep : pos;
    if (!mScrollWidget->setIndex(index)) {
        qDebug() << "initScroll set index wrong";
        return;
    }
    setScrollValue(value);
}

void ScrollArea::setStartIndex(int start)
{
    mStartIndex = start;
}

void ScrollArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // QWidget's handler leaves the event ignored, which is how keys meant for the screen go on.
    if (contains(PassedKeys, key)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Up still leaves a list that cannot be measured (an empty one), so
    // that the focus is never caught in it.
    if (mStep == 0 && !initScrollContents() && key != Qt::Key_Up)
        return;
    refreshItems();
    const int idx = currentIndex();
    // With no current item, Up passes on so the focus can leave the list upward.
    if (idx == -1 && key == Qt::Key_Up) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (key) {
    case RemoteKey::Ok:
        if (idx >= 0 && idx < mItemList.size())
            emit itemClicked(idx, mItemList.at(idx)->itemData());
        break;
    case Qt::Key_Down:
        moveDown(event, idx);
        break;
    case Qt::Key_Up:
        moveUp(event, idx);
        break;
    default:
        break;
    }
}

void ScrollArea::focusItem(int i)
{
    setItemFocus(i);
    if (i < mItemList.size())
        emit itemChanged(mItemList.at(i)->itemData());
}

void ScrollArea::moveDown(QKeyEvent *event, int idx)
{
    // Items past a short page stay hidden for the next long one.
    int last = mItemList.size() - 1;
    // The last shown item ends the list: with 10 items of which 7 to 9 are hidden, last is 6, and
    // Down on item 6 goes to the parent.
    while (last > 0 && mItemList.at(last)->isHidden())
        --last;
    if (idx >= last) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int next = idx + 1;
    if (!mScrollWidget->setIndex(next)) {
        qDebug() << "DEVICE_DOWN_KEY set index wrong";
        QWidget::keyPressEvent(event);
        return;
    }
    emit showPrompt(next == last, false);
    focusItem(next);
    // bottom is the new item's lower edge in content pixels, and the content's y is zero or
    // negative once scrolled. When that edge falls below the area, the scroll puts it at the
    // bottom with ScrollMargin to spare, twice for the last item: with step 60, next 5, height 300
    // and y 0, bottom is 360 and the value 64.
    const int bottom = mStep * (next + 1);
    if (mScrollWidget->y() + bottom > height())
        setScrollValue(bottom - height() + ScrollMargin + (next == last ? ScrollMargin : 0));
}

void ScrollArea::moveUp(QKeyEvent *event, int idx)
{
    if (idx < 1) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int previous = idx - 1;
    if (!mScrollWidget->setIndex(previous)) {
        qDebug() << "DEVICE_UP_KEY set index wrong";
        return;
    }
    emit showPrompt(false, previous == 0);
    focusItem(previous);
    // lowerEdge is the old item's top, which is the new item's bottom, as seen in the area. If it
    // lies below the area or less than a step from its top, the new item is out of view and is
    // scrolled to the top: with step 60, idx 3 and y -180, lowerEdge is 0 and the value becomes
    // 120.
    const int lowerEdge = mScrollWidget->y() + mStep * idx;
    if (lowerEdge > height() || lowerEdge < mStep)
        setScrollValue(mStep * previous);
}

bool ScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (contains(ListKeys, keyEvent->key())) {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollArea::focusInEvent(QFocusEvent *event)
{
    // When the focus returns, the step is measured again, the last scroll value is restored and
    // the current item is focused once more.
    if (initScrollContents()) {
        const int idx = currentIndex();
        mStep = mItemList.at(idx)->height();
        setScrollValue(qMax(mValue, 0));
        setItemFocus(idx);
    }
    QScrollArea::focusInEvent(event);
}

void ScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Emitted after the base handler, so that listeners read the new size.
    emit viewportChanged();
}

void ScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    emit viewportChanged();
}
