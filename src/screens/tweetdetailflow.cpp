/*
 * Runs the popups around one tweet of a list screen. showDetail opens a reused detail form; any
 * follow-up form it asks for (reply input, delete question, retweet question) takes its place as a
 * fresh form in mNextForm. Going back from a follow-up closes it and reopens the detail from the
 * stored index and record, so mCurIndex and mCurData must stay current. Favourite and retweet
 * update that record, so the reopened detail shows the new state. Reply and delete run through
 * TweetActions and report to the screen with replied and removed.
 */
#include "tweetdetailflow.h"

#include "contentuiwidget.h"
#include "tweetactions.h"
#include "data/tweet_data_s.h"
#include "ui/qpopupform.h"

#include <QDebug>

TweetDetailFlow::TweetDetailFlow(ContentUIWidget *screen, int32_t formType)
    : QObject(screen)
    , mScreen(screen)
    , mActions(new TweetActions(screen))
    , mFormType(formType)
{
    connect(this, &TweetDetailFlow::hideShortcut, screen, &ContentUIWidget::hideShortcut);
    connect(this, &TweetDetailFlow::showShortcut, screen, &ContentUIWidget::showShortcut);
    // Closing the detail brings the help bar back without any other step.
    connect(this, &TweetDetailFlow::detailClosed, screen, &ContentUIWidget::showShortcut);
}

void TweetDetailFlow::showDetail(int index, const QVariant &record)
{
    mCurIndex = index;
    mCurData = record;
    // The detail form is created once, so its connections are made only once.
    if (!mDetailForm) {
        mDetailForm = new QPopUpForm(mFormType, mScreen->popupAnchor());
        mDetailForm->setActionHandler(mActions);
        connect(mDetailForm, &QPopUpForm::sendIndex, this, &TweetDetailFlow::showNextPopWin);
        connect(mDetailForm, &QPopUpForm::changeFavStatus, this, &TweetDetailFlow::postFavOrNot);
        connect(mDetailForm, &QPopUpForm::returnPopUpForm, this, &TweetDetailFlow::detailClosed);
    }
    // The record is set before initForm, so the form builds itself from the new tweet.
    mDetailForm->setData(index, record);
    mDetailForm->initForm();
    emit hideShortcut();
    mDetailForm->show();
}

void TweetDetailFlow::showNextPopWin(int32_t formType, int index, QVariant record)
{
    qDebug() << "showNextPopWin";
    // The detail is hidden, not closed, so that showDetail can show it again.
    mDetailForm->hide();
    // Only one follow-up form exists at a time; the previous one is removed before the new one is
    // made.
    closeNextForm();
    mNextForm = new QPopUpForm(formType, mScreen->popupAnchor());
    qDebug() << mScreen->metaObject()->className() << "showNextPopWin formType: " << formType;
    QPopUpForm *form = mNextForm;
    form->setActionHandler(mActions);
    connect(form, &QPopUpForm::returnPopUpForm, this, &TweetDetailFlow::showMesDetailAgain);
    connect(form, &QPopUpForm::retweetOK, this, &TweetDetailFlow::retweetSuccessed);
    connect(form, &QPopUpForm::editFinished, this, &TweetDetailFlow::postReply);
    connect(form, &QPopUpForm::clickConfirm, this, &TweetDetailFlow::postDelete);
    // No to the delete question goes back to the tweet, as Return does elsewhere.
    connect(form, &QPopUpForm::cancelClick, this, &TweetDetailFlow::showMesDetailAgain);
    // Input forms are initialised first and then given the record as their default text; the other
    // forms get the record as data before initForm.
    if (formType == POPUP_FORM_INPUT || formType == POPUP_FORM_INPUT_COUNT) {
        form->initForm();
        form->setEditDefault(record);
    } else {
        form->setData(index, record);
        form->initForm();
    }
    form->show();
}

void TweetDetailFlow::showMesDetailAgain()
{
    closeNextForm();
    showDetail(mCurIndex, mCurData);
}

void TweetDetailFlow::closeNextForm()
{
    if (!mNextForm)
        return;
    // The form may be inside the handler that brought us here.
    mNextForm->close();
    // deleteLater is used so that a form whose signal is still being handled is not freed while
    // that handler runs.
    mNextForm->deleteLater();
    mNextForm = nullptr;
}

QString TweetDetailFlow::currentTweetId() const
{
    // A record that holds no Tweet_Data_S gives a default-constructed value, so the id is an empty
    // string.
    return mCurData.value<Tweet_Data_S>().tweetId;
}

void TweetDetailFlow::postReply(QString text)
{
    emit showShortcut();
    // replying is emitted before the call, which waits until the service answers.
    emit replying();
    const ServiceActionRunner::Result result = mActions->reply(currentTweetId(), text);
    if (result.ownerGone)
        return;
    qDebug() << "Post reply!!" << mCurIndex;
    emit replied(result);
}

void TweetDetailFlow::postDelete()
{
    emit showShortcut();
    const ServiceActionRunner::Result result = mActions->remove(currentTweetId());
    if (result.ownerGone)
        return;
    qDebug() << "Post delete!!" << mCurIndex;
    emit removed(result);
}

// The favourite was posted and cached by the detail's action handler.
void TweetDetailFlow::postFavOrNot(QString answer, bool favorited)
{
    Q_UNUSED(answer);
    // Only the stored copy changes here; the detail shows it the next time showDetail runs.
    Tweet_Data_S record = mCurData.value<Tweet_Data_S>();
    record.isFavorited = favorited;
    mCurData = QVariant::fromValue(record);
    qDebug() << "Post fav!!" << mCurIndex;
    emit tweetChanged();
}

void TweetDetailFlow::retweetSuccessed()
{
    Tweet_Data_S record = mCurData.value<Tweet_Data_S>();
    record.isRetweeted = true;
    mCurData = QVariant::fromValue(record);
    // The record is marked before the detail reopens, so the reopened detail already shows the
    // retweet.
    showMesDetailAgain();
    qDebug() << "Post retweet!!" << mCurIndex;
    emit tweetChanged();
}
