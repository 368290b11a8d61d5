#pragma once

#include <QWidget>

class QPushButton;
class QTextEdit;

// The receiver line of the new-message dialog: the chosen receiver on one
// line and, beside it, the button that opens the follower list.
class ReceiverRow : public QWidget
{
    Q_OBJECT
public:
    explicit ReceiverRow(QWidget *parent = nullptr);

    QTextEdit *edit() const { return mReceiverEdit; }
    QPushButton *followerButton() const { return mFollowerButton; }

private:
    QTextEdit *mReceiverEdit;
    QPushButton *mFollowerButton;
};
