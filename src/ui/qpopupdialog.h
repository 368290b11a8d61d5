#pragma once

#include "choicebuttons.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

// A small dialog with a title, a text and one or two buttons: the first
// accepts, the second rejects. Left and Right choose, OK answers.
class QPopupDialog : public QWidget
{
    Q_OBJECT
public:
    explicit QPopupDialog(QWidget *parent = nullptr);

    // Refuses an empty list or more than two buttons.
    bool initDialog(const QString &title, const QString &text, const QStringList &buttons);
    int selectedButton() const { return mButtons.selected(); }

signals:
    void accepted();
    void rejected();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void answer(int button);

    QLabel *mTitleLabel;
    QLabel *mTextLabel;
    QHBoxLayout *mButtonLayout;
    ChoiceButtons mButtons;
};
