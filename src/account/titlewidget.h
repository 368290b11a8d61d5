#pragma once

#include <QWidget>

// The row on top of the sign-in screens: the logo and "Murmelo Login".
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleWidget(QWidget *parent = nullptr);
};
