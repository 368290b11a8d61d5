#pragma once

#include <QList>
#include <QWidget>

class QScrollItem;
class QVBoxLayout;

// The column of one page of list items, with the index of the current one.
// The items are found afresh as the widget's QScrollItem descendants, in
// creation order; hidden items keep their place and index, and their line
// below hides with them.
class ScrollWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollWidget(QWidget *parent = nullptr);
    ~ScrollWidget() override;

    void addItem(QWidget *item, bool noSeparator);
    bool setIndex(int i);
    int getIndex();
    int itemCount() const;
    void hideItem(int i);
    QScrollItem *showItem(int i);
    QList<QScrollItem *> items() const;
    // The rows that lie whole within height, each an item and the line
    // below it (the last one's line may fall outside); 0 without items.
    int rowsIn(int height) const;

private:
    QWidget *separatorOf(QWidget *item) const;
    void setItemShown(QScrollItem *item, bool shown);

    QVBoxLayout *mLayout;
    int mIndex = 0;
};
