#pragma once

#include <QWidget>

// The notice that an operation failed, shown for two seconds.
class OperateResultWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OperateResultWidget(QWidget *parent = nullptr);
};
