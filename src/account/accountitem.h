#pragma once

#include <QWidget>

class QKeyEvent;
class QTextEdit;
class QToolButton;

// One row of an account list: the login ID and a Delete button. OK on the
// name selects the account, OK on the button asks to delete it; Left and
// Right move between the two. Other keys travel on to the list.
class AccountItem : public QWidget
{
    Q_OBJECT
public:
    // The look of the account screen's buttons, this row's Delete included.
    static const char ButtonStyle[];

    explicit AccountItem(QWidget *parent = nullptr);

    void setItemText(const QString &text);
    void hideDeleteButton();

signals:
    void clickedDelBut();
    void selectItem();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextEdit *mNameEdit;
    QToolButton *mDeleteButton;
};
