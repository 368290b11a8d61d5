/*
 * Shows one tweet in a pop-up and maps the colour keys to actions that depend on the form type and
 * on whether the tweet is the signed-in user's. initDetail copies the record's flags, fills the
 * labels and relabels the help bar. The key handlers then either emit btnClick with the form to
 * open next, or, for a favourite, post it through mRunner and the action handler. While mRunner is
 * busy every key is dropped. After a successful favourite the stored tweet, star and help bar are
 * updated and the host gets the answer.
 */
#include "messagedetail.h"

#include "download.h"
#include "label.h"
#include "popupformtype.h"
#include "qcontentframe.h"
#include "qshortcutkey.h"
#include "showntext.h"
#include "tweetactionhandler.h"
#include "uilook.h"
#include "uimetrics.h"
#include "uistyle.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "net/signedinaccount.h"
#include "platform/remotekey.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int TitleHeight = 60;
const int ShortCutHeight = 50;
// Doubles the configured head-portrait size for the detail picture.
const int PhotoScale = 2;

// Captions of the help bar (I18N_SHORTCUT).
enum {
    ReturnText = 4,
    RetweetText = 9,
    FavoriteText = 10,
    UnfavoriteText = 11,
    ReplyText = 12,
    DeleteText = 13,
    FollowText = 15,
    UnfollowText = 16,
    ProfileText = 17,
    RetweetedText = 19
};

const char NameFormat[] = "<p style='margin:0px' align='left'><b>%1</b>%2</p>";
const char LineFormat[] = "<p style='margin:0px' align='left'>%1</p>";

QString shortCutText(int index)
{
    return QObject::tr(I18n::getString(I18N_SHORTCUT, index));
}

QLabel *textLabel(int pointSize)
{
    auto *label = new QLabel;
    QFont font = label->font();
    font.setPixelSize(UiMetrics::fontPx(pointSize));
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    ShownText::keepWidth(label);
    label->setStyleSheet("border-image:none; background-color: transparent; color: black;");
    return label;
}

} // namespace

MessageDetail::MessageDetail(QWidget *parent)
    : QWidget(parent)
    , mRunner(this, ServiceActionRunner::WaitAndFailure)
    , mPhotoLabel(new Label)
    , mNameLabel(textLabel(SystemConfig::getMenuFontSize()))
    , mTextLabel(textLabel(SystemConfig::getMessageFontSize()))
    , mTimeLabel(textLabel(SystemConfig::getAppNormalFontSize()))
    , mShortCutKey(new QShortCutKey({SHORTCUT_RED, SHORTCUT_GREEN, SHORTCUT_BLUE, SHORTCUT_YELLOW, SHORTCUT_RETURN},
                                    {shortCutText(FavoriteText), shortCutText(RetweetText), shortCutText(ReplyText),
                                     shortCutText(DeleteText), shortCutText(ReturnText)},
                                    ShortCutHeight))
{
    // On a 1920×1080 screen this is 1600×771, since integer division drops the fraction.
    setFixedSize(SystemConfig::getScreenWidth() * 5 / 6, SystemConfig::getScreenHeight() * 5 / 7);
    setFocusPolicy(Qt::StrongFocus);
    auto *title = new QLabel(tr(I18n::getString(I18N_LABEL, 3)));
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::Bold);
    titleFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(UiLook::lineBoxHeight(TitleHeight, titleFont));
    title->setStyleSheet(UiStyle::panel(UiStyle::TitleImage, "white"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(title);
    // Stretch 1 gives the content all the height that the title, spacing and help bar leave.
    layout->addWidget(createContent(), 1);
    layout->addSpacing(UiMetrics::px(8));
    layout->addWidget(mShortCutKey);
}

QWidget *MessageDetail::createContent()
{
    const QSize photoSize = UiMetrics::px(SystemConfig::getHeadPortraitSize() * PhotoScale);
    mPhotoLabel->setFixedSize(photoSize);
    mPhotoLabel->setStyleSheet("border-image:none; background-color: transparent;");
    mTimeLabel->setTextFormat(Qt::RichText);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(UiMetrics::px(12));
    texts->addWidget(mNameLabel);
    texts->addWidget(mTextLabel);
    texts->addWidget(mTimeLabel);
    // The stretches push the texts and the picture to the top of the content frame.
    texts->addStretch(1);

    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(mPhotoLabel);
    photoColumn->addStretch(1);

    auto *content = new QContentFrame;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(UiMetrics::px(30), UiMetrics::px(24), UiMetrics::px(30), UiMetrics::px(18));
    layout->setSpacing(UiMetrics::px(24));
    layout->addLayout(photoColumn);
    layout->addLayout(texts, 1);
    return content;
}

void MessageDetail::initDetail(int32_t formType, int index, const QVariant &record)
{
    mFormType = formType;
    mIndex = index;
    // An invalid or other-typed QVariant gives a default-constructed Tweet_Data_S.
    mTweet = record.value<Tweet_Data_S>();
    mTweetId = mTweet.tweetId;
    mIsFavorited = mTweet.isFavorited;
    mIsFollowing = mTweet.isFollowing;
    mIsRetweeted = mTweet.isRetweeted;
    mIsProtected = mTweet.isProtected;
    const QString signedInId = SignedInAccount::userId();
    // An empty signed-in id never counts as own, even if the tweet's userId is empty too.
    mIsOwnTweet = !signedInId.isEmpty() && mTweet.userId == signedInId;
    // Only the friend form switches the keys to follow, profile and retweet.
    mIsFriendForm = formType == POPUP_FORM_FRIEND_MSG;
    showRecord();
    updateShortCut();
    setFocus();
}

QVariant MessageDetail::record() const
{
    return QVariant::fromValue(mTweet);
}

void MessageDetail::showRecord()
{
    mNameLabel->setText(QString(NameFormat).arg(ShownText::html(mTweet.name, ShownText::Name),
                                                " @" + ShownText::html(mTweet.screenName, ShownText::ScreenName)));
    mTextLabel->setText(QString(LineFormat).arg(ShownText::html(mTweet.text, ShownText::TweetText)));
    mTimeLabel->setText(QString("<font color='#606060'>%1</font>").arg(QString(LineFormat).arg(mTweet.createdTime)));
    mPhotoLabel->setFavorite(mIsFavorited);
    Download::showPhoto(mPhotoLabel, mTweet.photoUrl);
}

void MessageDetail::updateShortCut()
{
    static const char *const TypeNames[] = {"POPUP_FORM_TWEET_MSG", "POPUP_FORM_FRIEND_MSG", "POPUP_FORM_PROFILE_MSG"};
    // Only the three indexes from POPUP_FORM_TWEET_MSG onward are named in the log; any other type
    // logs an empty string.
    const int typeIndex = mFormType - POPUP_FORM_TWEET_MSG;
    qDebug() << "messageDetail updateShorCut" << (typeIndex >= 0 && typeIndex < 3 ? TypeNames[typeIndex] : "");
    // Every colour key is first enabled and shown, so states from an earlier record or form do not
    // carry over.
    for (ShortCutType key : {SHORTCUT_RED, SHORTCUT_GREEN, SHORTCUT_BLUE, SHORTCUT_YELLOW}) {
        mShortCutKey->setKeyDisabled(key, false);
        mShortCutKey->hideKey(key, false);
    }
    // Blue deletes the user's own tweet and replies to others, matching onBlueKey.
    mShortCutKey->setKeyText(SHORTCUT_BLUE, shortCutText(mIsOwnTweet ? DeleteText : ReplyText));
    if (!mIsFriendForm) {
        mShortCutKey->setKeyText(SHORTCUT_RED, shortCutText(mIsFavorited ? UnfavoriteText : FavoriteText));
        // On tweet forms an own tweet is not retweeted, so green replies; otherwise green is
        // retweet, disabled when canRetweet fails.
        if (mIsOwnTweet)
            mShortCutKey->setKeyText(SHORTCUT_GREEN, shortCutText(ReplyText));
        else
            setRetweetKey(SHORTCUT_GREEN);
        // Tweet forms use yellow for nothing, so it is hidden.
        mShortCutKey->hideKey(SHORTCUT_YELLOW, true);
        return;
    }
    mShortCutKey->setKeyText(SHORTCUT_RED, shortCutText(mIsFollowing ? UnfollowText : FollowText));
    mShortCutKey->setKeyText(SHORTCUT_GREEN, shortCutText(ProfileText));
    // A friend record with no tweet id has nothing to reply to or retweet, so blue and yellow are
    // hidden; onBlueKey and onYellowKey refuse them too.
    mShortCutKey->hideKey(SHORTCUT_BLUE, mTweetId.isEmpty());
    mShortCutKey->hideKey(SHORTCUT_YELLOW, mTweetId.isEmpty());
    setRetweetKey(SHORTCUT_YELLOW);
}

void MessageDetail::setRetweetKey(ShortCutType key)
{
    mShortCutKey->setKeyText(key, shortCutText(mIsRetweeted ? RetweetedText : RetweetText));
    // Once retweeted, or for a protected account, the key stays visible but disabled.
    mShortCutKey->setKeyDisabled(key, !canRetweet());
}

bool MessageDetail::canRetweet() const
{
    return !mIsRetweeted && !mIsProtected;
}

void MessageDetail::keyPressEvent(QKeyEvent *event)
{
    // While a favourite post is waiting, every key, Return included, is ignored.
    if (mRunner.isBusy())
        return;
    switch (event->key()) {
    case RemoteKey::Red:
        onRedKey();
        break;
    case RemoteKey::Green:
        onGreenKey();
        break;
    case RemoteKey::Blue:
        onBlueKey();
        break;
    case RemoteKey::Yellow:
        onYellowKey();
        break;
    case RemoteKey::Return:
        returnPressed();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // The focus stays on the detail and its help bar.
        break;
    default:
        // QWidget ignores the key, so it goes on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void MessageDetail::onRedKey()
{
    if (mIsFriendForm)
        followOrNotPressed(mFormType);
    else
        fovOrNotPressed(mFormType);
}

void MessageDetail::onGreenKey()
{
    if (mIsFriendForm)
        profilePressed();
    else if (mIsOwnTweet)
        replyPressed();
    else
        reTweetPressed();
}

void MessageDetail::onBlueKey()
{
    // On tweet forms the blue key is shown even without an id, yet pressing it then does nothing.
    if (mTweetId.isEmpty())
        return;
    if (mIsOwnTweet)
        deletePressed();
    else
        replyPressed();
}

void MessageDetail::onYellowKey()
{
    // reTweetPressed checks canRetweet again, so a disabled key stays without effect.
    if (mIsFriendForm && !mTweetId.isEmpty())
        reTweetPressed();
}

void MessageDetail::fovOrNotPressed(int32_t formType)
{
    Q_UNUSED(formType);
    // A press while a post is waiting is refused here as well as in keyPressEvent.
    if (mRunner.isBusy())
        return;
    if (!mActions) {
        qDebug() << "fovOrNotPressed no action handler: nothing posted";
        return;
    }
    // The request is the opposite of the current state: a favourited tweet is unfavourited.
    const bool favorite = !mIsFavorited;
    // The lambda captures locals, not this, and after the run nothing touches a member until
    // ownerGone has been checked.
    TweetActionHandler *actions = mActions;
    const Tweet_Data_S tweet = mTweet;
    QString answer;
    const ServiceActionRunner::Result result = mRunner.run(
        [actions, favorite, &tweet, &answer] { return actions->setFavorite(tweet, favorite, &answer); });
    // If the widget was deleted while waiting, return before touching any member.
    if (result.ownerGone)
        return;
    // The wait form, then any failure notice, had the focus: take it back.
    setFocus();
    const char *action = favorite ? "Favorited" : "UnFavorited";
    qDebug() << action << (result.succeeded() ? "post SUCCESS tweet id:" : "post FAILD tweet id:") << mTweetId;
    // On failure the flags, star and help bar keep the old state.
    if (!result.succeeded())
        return;
    // mTweet is updated too, so record() and later btnClick signals carry the new favourite state.
    mIsFavorited = favorite;
    mTweet.isFavorited = favorite;
    mPhotoLabel->setFavorite(favorite);
    updateShortCut();
    // The host receives the service's answer text along with the new state.
    emit changeFavoriteStatus(answer, favorite);
}

void MessageDetail::followOrNotPressed(int32_t formType)
{
    Q_UNUSED(formType);
    // changeFollowStatus is emitted before the confirm form opens; the follow itself is not posted
    // in this method.
    emit changeFollowStatus();
    // A followed user gets the unfollow confirmation; anyone else gets the follow one.
    emit btnClick(mIsFollowing ? POPUP_FORM_UNFOLLOW_CONFIRM : POPUP_FORM_FOLLOW_CONFIRM, mIndex, record());
}

void MessageDetail::profilePressed()
{
    emit profileClick(record());
}

void MessageDetail::reTweetPressed()
{
    // Retweet is refused without notice when already retweeted or protected, matching the disabled
    // key.
    if (canRetweet())
        emit btnClick(POPUP_FORM_MSG_RETWEET, mIndex, record());
}

void MessageDetail::replyPressed()
{
    emit btnClick(POPUP_FORM_INPUT_COUNT, mIndex, record());
}

void MessageDetail::deletePressed()
{
    emit btnClick(POPUP_FORM_MSG_DELETE, mIndex, record());
}

void MessageDetail::returnPressed()
{
    emit returnClick();
}
