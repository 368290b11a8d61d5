#pragma once

#include "choicebuttons.h"

#include <QVariant>
#include <QWidget>

class QLabel;

// A question with Yes and No: delete a tweet or an account, follow or
// unfollow a user, log out. Left and Right choose, OK answers, Return
// answers No. The answer offered first is Yes, but No before a deletion,
// which cannot be undone.
class yesOrNoDialog : public QWidget
{
    Q_OBJECT
public:
    enum Kind { FollowKind = 0, UnFollowKind = 1, DeleteKind = 2, LogoutKind = 3 };

    explicit yesOrNoDialog(QWidget *parent = nullptr);

    void initDeleteDialog(const QString &text, const QVariant &record);
    // Unfollow when the record's user is followed, follow otherwise.
    void initFollowDialog(const QString &text, const QVariant &record);
    void initLogoutDialog(const QString &text);
    void selectYes(bool yes);
    bool isYesSelected() const { return mYesSelected; }
    bool isYesFirst() const { return mKind != DeleteKind; }
    int kind() const { return mKind; }

signals:
    void btnClick();
    void yesBtnClick();
    void cancelLogoutClick();
    void cancelFollowClick();
    void cancelUnFollowClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void yesBtnPress();
    void noBtnPress();

private:
    void setQuestion(int kind, const QString &text);

    QLabel *mMessageLabel;
    ChoiceButtons mButtons;
    QString mText;
    int mKind = DeleteKind;
    bool mYesSelected = true;
};
