#pragma once

#include "ui/operateresultwidget.h"

#include <QApplication>
#include <QEvent>

// Counts the result forms (failure notices) shown while it lives; they come
// and go inside the key press that started the action.
class ResultFormCounter : public QObject
{
public:
    ResultFormCounter() { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<OperateResultWidget *>(watched))
            ++shown;
        return false;
    }
};
