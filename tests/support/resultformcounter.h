#pragma once

#include "ui/operateresultwidget.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>

// Counts the result forms (failure notices) shown while it lives, with the
// texts the last one said; they come and go inside the key press that
// started the action.
class ResultFormCounter : public QObject
{
public:
    ResultFormCounter() { qApp->installEventFilter(this); }
    int shown = 0;
    QStringList lastTexts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *form = qobject_cast<OperateResultWidget *>(watched);
        if (event->type() != QEvent::Show || !form)
            return false;
        ++shown;
        lastTexts.clear();
        for (const QLabel *label : form->findChildren<QLabel *>())
            lastTexts << label->text();
        return false;
    }
};
