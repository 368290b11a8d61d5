#pragma once

#include <QWidget>

class QProgressIndicator;

// The busy indicator a screen shows while it loads its data.
class DownloadLabel : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadLabel(QWidget *parent = nullptr);

public slots:
    void startAnimation();
    void stopAnimation();

private:
    QProgressIndicator *mIndicator = nullptr;
};
