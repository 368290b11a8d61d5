#pragma once

#include "choicebuttons.h"
#include "serviceactionrunner.h"
#include "data/tweet_data_s.h"

class TweetActionHandler;

#include <QWidget>

// The retweet question. Retweet has the action handler post the retweet
// while a wait notice is shown; a failure shows the result notice for two seconds. Cancel and
// Return leave the question. Keys are refused until the post and the notice
// are over.
class reTweetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit reTweetWidget(QWidget *parent = nullptr);

    void setActionHandler(TweetActionHandler *handler) { mActions = handler; }
    void initRetweet(int index, const QVariant &record);
    void selectRetweet(bool retweet);
    bool isBusy() const { return mRunner.isBusy(); }

signals:
    void btnClick();
    void retweetSuccessed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void reTweetBtnClick();

private:
    int mIndex = 0;
    Tweet_Data_S mTweet;
    TweetActionHandler *mActions = nullptr;
    ChoiceButtons mButtons;
    ServiceActionRunner mRunner;
};
