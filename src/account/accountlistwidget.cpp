/*
 * Lays account rows out top to bottom with a SpaceLine after each, and tracks the current row as a
 * plain index. Rows and separators are looked up among the direct children each time, so row i and
 * separator i stay paired as long as addItem adds them together. The starting index comes from the
 * store at construction: selectLatest opens it, finds the account that signed in last and closes
 * it again.
 */
#include "accountlistwidget.h"

#include "account/accountitem.h"
#include "account/accountmanagerhelper.h"
#include "ui/spaceline.h"

#include <QDebug>
#include <QVBoxLayout>

AccountListWidget::AccountListWidget(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QVBoxLayout(this))
{
    mLayout->setSpacing(0);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSizeConstraint(QLayout::SetMaximumSize);
    setStyleSheet(QStringLiteral("background-color:transparent"));
    selectLatest(true);
}

QList<AccountItem *> AccountListWidget::items() const
{
    return findChildren<AccountItem *>(QString(), Qt::FindDirectChildrenOnly);
}

int AccountListWidget::count() const
{
    return items().size();
}

AccountItem *AccountListWidget::item(int i) const
{
    return items().value(i);
}

void AccountListWidget::selectLatest(bool flag)
{
    if (!flag)
        return;
    mIndex = 0;
    AccountManagerHelper::initDataBase();
    const QString latest = AccountManagerHelper::getLatestLoginAccount();
    const QStringList accounts = AccountManagerHelper::getAccounts(true);
    AccountManagerHelper::releaseDataBase();
    // Not found gives -1, and an empty latest name is ignored, so in both cases the index stays 0.
    const int latestIndex = accounts.indexOf(latest);
    if (!latest.isEmpty() && latestIndex >= 0)
        mIndex = latestIndex;
}

void AccountListWidget::addItem(AccountItem *item, const QString &text)
{
    if (!parentWidget())
        qDebug() << "ScrollWidget not has parentWidget()";
    item->setItemText(text);
    mLayout->addWidget(item);
    mLayout->addWidget(new SpaceLine(this));
}

int AccountListWidget::getIndex()
{
    const int itemCount = count();
    if (itemCount == 0) {
        qDebug() << "list is empty so return -1";
        return -1;
    }
    // An index left beyond the end, for example after rows were removed, gives -2 rather than a
    // row.
    if (mIndex >= itemCount) {
        qDebug() << "Wrong calculate ScrollWidget::getIndex()";
        return -2;
    }
    return mIndex;
}

bool AccountListWidget::setIndex(int i)
{
    const int itemCount = count();
    if (itemCount == 0) {
        // A failed call also overwrites the index, so getIndex then reports -1 or -2.
        mIndex = -1;
        return false;
    }
    if (i < 0 || i >= itemCount) {
        mIndex = -2;
        return false;
    }
    mIndex = i;
    return true;
}

void AccountListWidget::removeItem(int i)
{
    const QList<AccountItem *> rows = items();
    if (i < 0 || i >= rows.size())
        return;
    // A deleted widget leaves the layout by itself.
    delete rows.at(i);
    // The separator with the same index as the row goes too.
    delete findChildren<SpaceLine *>(QString(), Qt::FindDirectChildrenOnly).value(i);
}

void AccountListWidget::removeAll()
{
    // Counts down, so each index is still in range after the later rows are gone.
    for (int i = count() - 1; i >= 0; --i)
        removeItem(i);
}
