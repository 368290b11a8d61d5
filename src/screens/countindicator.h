#pragma once

#include "ui/qleftsidebuttonframe.h"

class QLabel;

// An entry of a side panel: a caption and a count ("Tweets 20"); OK on it
// reports clicked().
class CountIndicator : public QLeftSideButtonFrame
{
    Q_OBJECT
public:
    CountIndicator(const QString &caption, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return mCount; }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *mCountLabel;
    int mCount = 0;
};
