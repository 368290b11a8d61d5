#pragma once

#include "qshortcutkey.h"
#include "serviceactionrunner.h"
#include "data/tweet_data_s.h"

#include <QVariant>
#include <QWidget>

class Label;
class QLabel;
class QShortCutKey;
class TweetActionHandler;

// The detail of one tweet inside a pop-up: the author's picture with the
// favourite star, name, text and time, and a help bar whose colour keys
// favourite, retweet, reply or delete (types 9 and 11) or follow, open the
// profile and retweet (type 10, the friends screen). The favourite is
// posted by the action handler the host hands over.
class MessageDetail : public QWidget
{
    Q_OBJECT
public:
    explicit MessageDetail(QWidget *parent = nullptr);

    void setActionHandler(TweetActionHandler *handler) { mActions = handler; }
    void initDetail(int32_t formType, int index, const QVariant &record);
    QVariant record() const;

signals:
    void btnClick(int32_t formType, int index, QVariant record);
    void returnClick();
    void profileClick(QVariant record);
    void changeFavoriteStatus(QString answer, bool favorited);
    // A follow or unfollow was asked for on the friend form.
    void changeFollowStatus();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void fovOrNotPressed(int32_t formType);
    void followOrNotPressed(int32_t formType);
    void profilePressed();
    void reTweetPressed();
    void replyPressed();
    void deletePressed();
    void returnPressed();

private:
    QWidget *createContent();
    void showRecord();
    void updateShortCut();
    void setRetweetKey(ShortCutType key);
    bool canRetweet() const;
    void onRedKey();
    void onGreenKey();
    void onBlueKey();
    void onYellowKey();

    int32_t mFormType = 0;
    Tweet_Data_S mTweet;
    int mIndex = 0;
    QString mTweetId;
    bool mIsFavorited = false;
    bool mIsFollowing = false;
    bool mIsOwnTweet = false;
    bool mIsRetweeted = false;
    bool mIsProtected = false;
    bool mIsFriendForm = false;
    TweetActionHandler *mActions = nullptr;
    // A favourite post is on its way; keys wait for its answer.
    ServiceActionRunner mRunner;
    Label *mPhotoLabel;
    QLabel *mNameLabel;
    QLabel *mTextLabel;
    QLabel *mTimeLabel;
    QShortCutKey *mShortCutKey;
};
