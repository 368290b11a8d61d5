#pragma once

#include "ui/serviceactionrunner.h"

#include <QObject>
#include <QString>

#include <functional>

class ContentUIWidget;
class QPopUpForm;

// The signed-in user's own tweets on a list screen: a new tweet written in
// the post form, a reply and a delete. Each goes through the one action
// runner (wait form, failure notice for two seconds) and, when the service
// took it, its answer goes into the cached timelines. Keys wait on the
// screen while an action runs.
class TweetActions : public QObject
{
    Q_OBJECT
public:
    // The screen's help bar hides while the post form shows.
    explicit TweetActions(ContentUIWidget *screen);

    bool isBusy() const { return mRunner.isBusy(); }
    void openPostForm();
    ServiceActionRunner::Result reply(const QString &tweetId, const QString &text);
    ServiceActionRunner::Result remove(const QString &tweetId);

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

    ContentUIWidget *mScreen;
    QPopUpForm *mPostForm = nullptr;
    ServiceActionRunner mRunner;
};
