#pragma once

#include <QWidget>

// What a list shows instead of its items when a page is empty or its
// download failed.
class BlankPageWidget : public QWidget
{
    Q_OBJECT
public:
    BlankPageWidget(QWidget *parent, bool failed);
};
