#pragma once

#include "data/tweet_data_s.h"
#include "ui/qscrollitem.h"

class Label;
class NameLine;
class StaticTextLabel;

// One tweet in a list: the author's picture (with the favourite star), name
// and screen name, the text and the time. A text longer than the item's
// lines ends in an ellipsis; the detail shows it whole.
class TweetItem : public QScrollItem
{
    Q_OBJECT
public:
    explicit TweetItem(QWidget *parent = nullptr);

    void setTweet(const Tweet_Data_S &record);
    QVariant itemData() override;

    // The text as shown, after the ellipsis; for tests and pictures.
    QString shownText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showText();

    Label *mPhotoLabel;
    NameLine *mNameLabel;
    StaticTextLabel *mTextLabel;
    StaticTextLabel *mTimeLabel;
    Tweet_Data_S mRecord;
};
