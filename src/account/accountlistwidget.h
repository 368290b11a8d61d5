#pragma once

#include <QList>
#include <QWidget>

class AccountItem;
class QVBoxLayout;

// The column of account rows, each followed by a separator line, and the
// current row. The rows are not kept: every operation finds them afresh
// among the children, in the order they were added.
class AccountListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AccountListWidget(QWidget *parent = nullptr);

    void addItem(AccountItem *item, const QString &text);
    void removeItem(int i);
    void removeAll();
    // The current row; -1 for an empty list, -2 after a bad request.
    int getIndex();
    bool setIndex(int i);
    // Makes the account that signed in last the current row, or the first.
    void selectLatest(bool flag);

    int count() const;
    AccountItem *item(int i) const;

private:
    QList<AccountItem *> items() const;

    QVBoxLayout *mLayout;
    int mIndex = 0;
};
