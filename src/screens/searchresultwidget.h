#pragma once

#include "contentuiwidget.h"
#include "ui/serviceactionrunner.h"

#include <QString>

class PagedList;
class QLabel;
class TweetList;
class TweetPager;

// The tweets the service finds for a search text, one page at a time, as
// the home timeline shows its tweets: "More Tweets" after the last page,
// the notice of new results found by the poller, and the detail of a tweet
// with the actions from it. After an action the focus goes back to the
// tweet it came from, on the page shown. A search the service refuses, or
// one that finds nothing, says so in red instead of the list.
class SearchResultWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit SearchResultWidget(QWidget *parent = nullptr);
    ~SearchResultWidget() override;

    // The text to search for, set before the main screen shows the screen.
    void setSearchText(const QString &text);
    QString searchText() const { return mSearchText; }
    QString title() const;

    bool isLoaded() override;
    void initContents() override;
    void onYellowKey() override;
    void onGreenKey() override;
    bool onReturnKey() override;

    void startCheckTweetArrived();
    void stopCheckTweetArrived();

private slots:
    void paintTweets(int start);
    void handleResultTweetsCB(QString id, bool ok);
    void postReply(ServiceActionRunner::Result result);
    void refreshAllTweets();
    void focusCurrentItem();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool loadTweets();
    void showMessage(const QString &text);

    QLabel *mTitleLabel;
    QString mTitleFormat;
    QLabel *mMessageLabel;
    TweetList *mTweets;
    TweetPager *mPages;
    PagedList &mList;
    QString mSearchText;
    QString mErrorText;
};
