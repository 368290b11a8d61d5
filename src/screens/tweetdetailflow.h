#pragma once

#include "ui/popupformtype.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class ContentUIWidget;
class QPopUpForm;
class TweetActionHandler;

// The detail of a tweet chosen in a list and the second pop-up opened from
// it: the reply input, the retweet question and the delete confirmation.
// The flow keeps the tweet shown and goes back to its detail from the
// second pop-up; what the answers change is left to the screen, which gets
// them as signals. The pop-ups cover the screen's whole top-level container.
class TweetDetailFlow : public QObject
{
    Q_OBJECT
public:
    // screen is the content screen; its parent is the top-level container.
    // The screen's help bar hides while the detail shows. actions posts the
    // favourite and the retweet of the forms. formType is the detail's
    // form: the home and search lists' own, or the profile's.
    TweetDetailFlow(ContentUIWidget *screen, TweetActionHandler *actions, int32_t formType = POPUP_FORM_TWEET_MSG);

    void showDetail(int index, const QVariant &record);
    int currentIndex() const { return mCurIndex; }
    QVariant currentData() const { return mCurData; }

signals:
    void replyEntered(QString text);
    void deleteConfirmed();
    void favoriteChanged(QString answer, bool favorited);
    void retweeted();
    // The detail was left with Return: the screen takes the keys again.
    void detailClosed();
    void hideShortcut();

public slots:
    void showMesDetailAgain();

private slots:
    void showNextPopWin(int32_t formType, int index, QVariant record);
    void handleFavorite(QString answer, bool favorited);
    void retweetSuccessed();

private:
    void closeNextForm();

    ContentUIWidget *mScreen;
    TweetActionHandler *mActions;
    int32_t mFormType;
    QPopUpForm *mDetailForm = nullptr;
    QPointer<QPopUpForm> mNextForm;
    QVariant mCurData;
    int mCurIndex = 0;
};
