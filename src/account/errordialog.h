#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

// The error box of the sign-in: a screen-sized grey veil with a titled
// message and a Close button. OK closes and deletes it; it swallows every
// other key while it is shown.
class ErrorDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorDialog(QWidget *parent = nullptr);

    // The title is the prompt text of that index, "Error: Authorization Failed" by default.
    void setText(const QString &message, int titlePrompt = 0);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *createBox();

    QLabel *mTitleLabel;
    QLabel *mMessageLabel;
    QPushButton *mCloseButton;
};
