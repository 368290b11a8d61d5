#pragma once

#include "ui/popupformtype.h"
#include "ui/serviceactionrunner.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class ContentUIWidget;
class QPopUpForm;
class TweetActions;

// The detail of a tweet chosen in a list and the second pop-up opened from
// it: the reply input, the retweet question and the delete confirmation.
// The flow keeps the tweet shown, goes back to its detail from the second
// pop-up and runs what the viewer chose through the screen's TweetActions;
// the screen hears of the outcome as signals. The pop-ups cover the
// screen's whole top-level container.
class TweetDetailFlow : public QObject
{
    Q_OBJECT
public:
    // screen is the content screen; its parent is the top-level container.
    // The screen's help bar hides while the detail shows. formType is the
    // detail's form: the home and search lists' own, or the profile's.
    explicit TweetDetailFlow(ContentUIWidget *screen, int32_t formType = POPUP_FORM_TWEET_MSG);

    TweetActions *actions() const { return mActions; }
    void showDetail(int index, const QVariant &record);
    int currentIndex() const { return mCurIndex; }
    QVariant currentData() const { return mCurData; }

signals:
    // A reply is about to be posted.
    void replying();
    // The reply or the delete ran (result tells whether the service took
    // it); never emitted once the screen is gone.
    void replied(ServiceActionRunner::Result result);
    void removed(ServiceActionRunner::Result result);
    // A favourite or a retweet changed the tweet; its detail stays open.
    void tweetChanged();
    // The detail was left with Return: the screen takes the keys again.
    void detailClosed();
    void hideShortcut();
    void showShortcut();

public slots:
    void showMesDetailAgain();

private slots:
    void showNextPopWin(int32_t formType, int index, QVariant record);
    void postReply(QString text);
    void postDelete();
    void postFavOrNot(QString answer, bool favorited);
    void retweetSuccessed();

private:
    void closeNextForm();
    QString currentTweetId() const;

    ContentUIWidget *mScreen;
    TweetActions *mActions;
    int32_t mFormType;
    QPopUpForm *mDetailForm = nullptr;
    QPointer<QPopUpForm> mNextForm;
    QVariant mCurData;
    int mCurIndex = 0;
};
