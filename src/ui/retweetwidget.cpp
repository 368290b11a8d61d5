/*
 * Builds the retweet question: a dark panel with the question text and two choice buttons, Retweet
 * and Cancel, above the select help bar. initRetweet stores the record that Retweet will post, and
 * selectRetweet picks the button that starts selected. Keys move the selection through
 * ChoiceButtons; OK on Retweet posts through the ServiceActionRunner, and any other OK or Return
 * emits btnClick. On success the stored tweet is marked retweeted and retweetSuccessed is emitted.
 */
#include "retweetwidget.h"

#include "qshortcutkey.h"
#include "tweetactionhandler.h"
#include "uimetrics.h"
#include "uistyle.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// At 720 lines.
const QSize ButtonSize(180, 60);

QString buttonText(int index)
{
    return QObject::tr(I18n::getString(I18N_BUTTON, index));
}

} // namespace

reTweetWidget::reTweetWidget(QWidget *parent)
    : QWidget(parent)
    , mButtons(this)
    , mRunner(this, ServiceActionRunner::WaitAndFailure)
{
    // Five sixths of the screen width and five sevenths of its height: on a 1280 by 720 screen
    // that is 1066 by 514.
    setFixedSize(SystemConfig::getScreenWidth() * 5 / 6, SystemConfig::getScreenHeight() * 5 / 7);
    setFocusPolicy(Qt::StrongFocus);
    auto *frame = new QFrame;
    frame->setStyleSheet(UiStyle::panel(UiStyle::ContentImage, "black"));
    auto *question = new QLabel(tr(I18n::getString(I18N_LABEL, 4)));
    question->setStyleSheet("border-image:none; background-color: transparent;");
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    QFont font = question->font();
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getMenuFontSize()));
    question->setFont(font);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(UiMetrics::px(60));
    buttons->addStretch(1);
    // Retweet is choice 0 and Cancel choice 1, the order that selectRetweet and the key handler
    // rely on.
    QPushButton *retweet = mButtons.add(buttonText(0), UiMetrics::px(ButtonSize), frame);
    QPushButton *cancel = mButtons.add(buttonText(5), UiMetrics::px(ButtonSize), frame);
    connect(retweet, &QPushButton::clicked, this, &reTweetWidget::reTweetBtnClick);
    connect(cancel, &QPushButton::clicked, this, &reTweetWidget::btnClick);
    buttons->addWidget(retweet);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(UiMetrics::px(40), UiMetrics::px(40), UiMetrics::px(40), UiMetrics::px(60));
    frameLayout->addWidget(question, 1);
    frameLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame);
    layout->addWidget(QShortCutKey::createSelectBar());
}

void reTweetWidget::initRetweet(int index, const QVariant &record)
{
    mIndex = index;
    mTweet = record.value<Tweet_Data_S>();
}

void reTweetWidget::selectRetweet(bool retweet)
{
    mButtons.select(retweet ? 0 : 1);
}

void reTweetWidget::keyPressEvent(QKeyEvent *event)
{
    // While a post waits in the runner's nested event loop every key is dropped, so a second press
    // can neither start a second post nor close the form under the first.
    if (mRunner.isBusy())
        return;
    const int key = event->key();
    // A key that ChoiceButtons takes as a move ends here, and so do Up and Down, so that none of
    // them reaches the parent.
    if (mButtons.moveSelection(key) || key == Qt::Key_Up || key == Qt::Key_Down)
        return;
    if (key != RemoteKey::Ok && key != RemoteKey::Return) {
        QWidget::keyPressEvent(event);
        return;
    }
    // OK with Retweet selected posts; OK on Cancel and Return both leave through btnClick.
    if (key == RemoteKey::Ok && mButtons.selected() == 0)
        reTweetBtnClick();
    else
        emit btnClick();
}

void reTweetWidget::reTweetBtnClick()
{
    if (mRunner.isBusy())
        return;
    if (!mActions) {
        qDebug() << "reTweetBtnClick no action handler: nothing posted";
        return;
    }
    // The handler and a copy of the tweet are taken before the run, so the action needs nothing of
    // this widget, which may be deleted while it waits.
    TweetActionHandler *actions = mActions;
    const Tweet_Data_S tweet = mTweet;
    const ServiceActionRunner::Result result = mRunner.run([actions, &tweet] { return actions->retweet(tweet); });
    // The widget was deleted during the post: nothing of it may be touched, not even the focus.
    if (result.ownerGone)
        return;
    // The runner has already shown the failure notice; the focus comes back here so the next key
    // reaches this form.
    if (!result.succeeded()) {
        qDebug() << "reTweetBtnClick post retweet FAILED";
        setFocus();
        return;
    }
    qDebug() << "reTweetBtnClick post retweet SUCCESS";
    mTweet.isRetweeted = true;
    // The host may close this form on the signal: take the focus first.
    setFocus();
    emit retweetSuccessed();
}
