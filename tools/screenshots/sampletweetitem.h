#pragma once

#include "ui/qscrollitem.h"

#include <QPixmap>

class Label;
class QLabel;

// A list item laid out as the home timeline's tweet item, for pictures and
// figures of the focus list: picture, name, text and time.
class SampleTweetItem : public QScrollItem
{
    Q_OBJECT
public:
    explicit SampleTweetItem(QWidget *parent = nullptr);

    void setTweet(const QString &name, const QString &text, const QPixmap &photo, bool favorite);
    QVariant itemData() override;

    // A round picture with the name's initial, as a profile picture stands.
    static QPixmap samplePhoto(const QString &name, const QColor &color);

private:
    Label *mPhotoLabel;
    QLabel *mNameLabel;
    QLabel *mTextLabel;
    QLabel *mTimeLabel;
    QString mName;
};
