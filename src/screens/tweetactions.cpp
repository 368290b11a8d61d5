#include "tweetactions.h"

#include "contentuiwidget.h"
#include "tweetchange.h"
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
    mScreen->setFocus();
    const ServiceActionRunner::Result result = mRunner.run([&action, &answer] { return action(&answer); });
    if (result.succeeded() && TweetChange::apply(answer, kind))
        qDebug() << "update tweet list SUCESS!! kind" << kind;
    if (result.succeeded())
        TweetChange::countOwnTweet(kind);
    return result;
}
