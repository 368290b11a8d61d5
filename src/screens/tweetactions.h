#pragma once

#include "ui/serviceactionrunner.h"
#include "ui/tweetactionhandler.h"

#include <QObject>
#include <QString>

#include <functional>

class ContentUIWidget;
class QPopUpForm;

// Every action on a tweet from a list screen, and the only place that posts
// one and writes its outcome into the caches and counts: a new tweet written
// in the post form, a reply and a delete (each through the screen's action
// runner: wait form, failure notice for two seconds), and the favourite and
// retweet that the detail and the retweet question run through the
// TweetActionHandler they are handed. Keys wait on the screen while an
// action runs.
class TweetActions : public QObject, public TweetActionHandler
{
    Q_OBJECT
public:
    // The screen's help bar hides while the post form shows.
    explicit TweetActions(ContentUIWidget *screen);

    bool isBusy() const { return mRunner.isBusy(); }
    void openPostForm();
    ServiceActionRunner::Result reply(const QString &tweetId, const QString &text);
    ServiceActionRunner::Result remove(const QString &tweetId);

    int setFavorite(const Tweet_Data_S &tweet, bool favorite, QString *answer) override;
    int retweet(const Tweet_Data_S &tweet) override;

signals:
    void postFormCancelled();
    // A tweet from the post form was sent (or refused: result says so).
    void posted(ServiceActionRunner::Result result);
    void hideShortcut();
    void showShortcut();

private slots:
    void cancelTweet();
    void postNewTweet(QString text);

private:
    ServiceActionRunner::Result run(const std::function<int(QString *answer)> &action, int kind);
    bool updataTweetList(const QString &answer, int kind);

    ContentUIWidget *mScreen;
    QPopUpForm *mPostForm = nullptr;
    ServiceActionRunner mRunner;
};
