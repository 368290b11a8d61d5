/*
 * Carries out the signed-in user's actions on tweets and keeps the caches in step with them. Post,
 * reply and delete go through run(), which waits on the ServiceActionRunner; on success it applies
 * the returned tweet to the caches and adjusts the user's tweet count. Favourite and retweet are
 * called by the popup forms through the handler interface and write to the caches directly. The
 * post form is created once and reused, and the hideShortcut and showShortcut signals are
 * forwarded to the screen.
 */
#include "tweetactions.h"

#include "contentuiwidget.h"
#include "tweetchange.h"
#include "core/errorcode.h"
#include "data/tweetsmanager.h"
#include "net/murmeloapi.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"

#include <QDebug>

TweetActions::TweetActions(ContentUIWidget *screen)
    : QObject(screen)
    , mScreen(screen)
    , mRunner(screen->popupAnchor(), ServiceActionRunner::WaitAndFailure)
{
    connect(this, &TweetActions::hideShortcut, screen, &ContentUIWidget::hideShortcut);
    connect(this, &TweetActions::showShortcut, screen, &ContentUIWidget::showShortcut);
}

void TweetActions::openPostForm()
{
    // No post form opens while an action is still running.
    if (isBusy())
        return;
    if (!mPostForm) {
        mPostForm = new QPopUpForm(POPUP_FORM_INPUT_COUNT, mScreen->popupAnchor());
        connect(mPostForm, &QPopUpForm::returnPopUpForm, this, &TweetActions::cancelTweet);
        connect(mPostForm, &QPopUpForm::editFinished, this, &TweetActions::postNewTweet);
    }
    mPostForm->initForm();
    emit hideShortcut();
    mPostForm->show();
}

void TweetActions::cancelTweet()
{
    mPostForm->close();
    emit showShortcut();
    emit postFormCancelled();
}

void TweetActions::postNewTweet(QString text)
{
    mPostForm->close();
    emit showShortcut();
    const ServiceActionRunner::Result result =
        run([text](QString *answer) { return Api::postTweet(text, answer); }, TweetChange::NEW_TWEET);
    // ownerGone means the screen went away during the wait, so nothing is emitted.
    if (!result.ownerGone)
        emit posted(result);
}

ServiceActionRunner::Result TweetActions::reply(const QString &tweetId, const QString &text)
{
    return run([tweetId, text](QString *answer) { return Api::replyTweet(tweetId, text, answer); },
               TweetChange::REPLY);
}

ServiceActionRunner::Result TweetActions::remove(const QString &tweetId)
{
    return run([tweetId](QString *answer) { return Api::deleteTweet(tweetId, answer); }, TweetChange::DELETE);
}

ServiceActionRunner::Result TweetActions::run(const std::function<int(QString *answer)> &action, int kind)
{
    QString answer;
    // Moving the focus to the screen makes keys pressed during the wait land there.
    mScreen->setFocus();
    // answer is filled through the captured reference before mRunner.run returns, and it is read
    // right after that.
    const ServiceActionRunner::Result result = mRunner.run([&action, &answer] { return action(&answer); });
    if (result.succeeded()) {
        updataTweetList(answer, kind);
        // The count changes even when the answer held no tweet to apply, because the service took
        // the action.
        TweetChange::countOwnTweet(kind);
    }
    return result;
}

// Runs inside the form's action runner: the caches change before the form
// hears of the answer, and even when the form is gone meanwhile.
int TweetActions::setFavorite(const Tweet_Data_S &tweet, bool favorite, QString *answer)
{
    const int code = favorite ? Api::favoriteTweet(tweet.tweetId, answer) : Api::unfavoriteTweet(tweet.tweetId, answer);
    if (code != SUCCESS)
        return code;
    const int kind = favorite ? TweetChange::FAV_TWEET : TweetChange::UNFAV_TWEET;
    // When the answer carried the tweet, the caches were already updated from it.
    if (updataTweetList(*answer, kind))
        return code;
    // The service took it but told no tweet: the record shown says which.
    if (favorite)
        TweetsManager::favoriteTweet(tweet.userId, tweet.tweetId);
    else
        TweetsManager::unfavoriteTweet(tweet.userId, tweet.tweetId);
    return code;
}

int TweetActions::retweet(const Tweet_Data_S &tweet)
{
    const int code = Api::retweet(tweet.tweetId);
    // The retweet call returns no answer text, so the cache is marked from the record that is
    // shown.
    if (code == SUCCESS)
        TweetsManager::retweetTweet(tweet.userId, tweet.tweetId);
    return code;
}

bool TweetActions::updataTweetList(const QString &answer, int kind)
{
    // The result goes back to the caller, and setFavorite uses it to decide whether to mark the
    // cache itself.
    const bool applied = TweetChange::apply(answer, kind);
    if (applied)
        qDebug() << "update tweet list SUCESS!! kind" << kind;
    return applied;
}
