#pragma once

#include <QWidget>

class QLabel;

// The page shown after sign-in until the main screen exists: the brand on
// the TV background with the signed-in account's screen name.
class StartPage : public QWidget
{
    Q_OBJECT
public:
    explicit StartPage(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *mLogo;
};
