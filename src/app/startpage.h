#pragma once

#include <QWidget>

class QLabel;

// The first screen: the brand on the TV background.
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
