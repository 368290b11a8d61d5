#pragma once

#include <QScrollArea>

class AccountListWidget;
class QFocusEvent;
class QKeyEvent;

// The scrolling frame of the account list. Up and Down move the current
// row and keep it in view; Down on the last row and keys the list does not
// use go on to the page.
class AccountScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit AccountScrollArea(QWidget *parent = nullptr);

    void showItem(int i);
    void setCurrentIndex(int i);

signals:
    void sendPageUp();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AccountListWidget *list() const;
    void focusItem(int i);
};
