#pragma once

#include <QWidget>

class QProgressIndicator;

// The busy page of the authorisation: a large spinner in the middle.
class WaitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaitWidget(QWidget *parent = nullptr);

    void start();
    void stop();

private:
    QProgressIndicator *mIndicator;
};
