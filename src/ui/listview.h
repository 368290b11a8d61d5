#pragma once

#include <QListView>

// A transparent list whose selected row carries the focus bar; OK reports
// the row.
class ListView : public QListView
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

signals:
    void selectedIndex(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
