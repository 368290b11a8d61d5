#pragma once

#include <QList>
#include <QScrollArea>
#include <QVariant>

class QScrollItem;
class ScrollWidget;

// The scroll area of a focus list. Up and Down move the current item of
// its ScrollWidget, give it the focus and scroll it into view; keys it
// cannot serve (Up on the first item, Down on the last, the colour keys)
// go on to the parent, which pages. All items are of one height.
class ScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollArea(QWidget *parent = nullptr);

    bool initScrollContents();
    bool setItemFocus(int i);
    void initFocus(int i);
    void initScroll(int pos);
    void setStartIndex(int start);

signals:
    void itemClicked(int index, QVariant data);
    void itemChanged(QVariant data);
    void showPrompt(bool atLast, bool atFirst);
    void selectedChange(int position);
    // Shown, or its size changed: the rows that fit may have changed.
    void viewportChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshItems();
    int currentIndex() const;
    void setScrollValue(int value);
    void moveDown(QKeyEvent *event, int index);
    void moveUp(QKeyEvent *event, int index);
    void focusItem(int i);

    int mValue = 0;
    int mStep = 0;
    int mCurPos = 0;
    int mStartIndex = 0;
    ScrollWidget *mScrollWidget = nullptr;
    QList<QScrollItem *> mItemList;
};
