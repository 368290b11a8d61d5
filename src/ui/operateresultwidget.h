#pragma once

#include "core/errorcode.h"

#include <QWidget>

// The notice that an operation failed, shown for two seconds; when the
// service could not be reached, it says that the action cannot be done now.
class OperateResultWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OperateResultWidget(int code = ERR_FAILED, QWidget *parent = nullptr);
};
