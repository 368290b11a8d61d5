#pragma once

#include <QObject>
#include <QString>

class ItemContainer;
class LoadRunner;
class QWidget;

// The poller of a tweet list and the "n new Tweets" notice of its
// container: the poller is made on the first start(), each answer shows the
// count on the notice (a count of 0 hides it) while the screen is visible,
// and OK on the notice asks the screen to merge.
class NewTweetsWatcher : public QObject
{
    Q_OBJECT
public:
    // type is the poller's package type (home timeline or search results).
    NewTweetsWatcher(QWidget *screen, ItemContainer *container, int type);

    void setSearchText(const QString &text);
    void start();
    // Starts and asks at once.
    void checkNow();
    void stop();
    void hideNotice();
    bool isStarted() const { return mLoadRunner != nullptr; }

signals:
    // OK on the notice: the screen merges the new tweets.
    void refreshRequested();
    // Each answered check: whether the service could be reached.
    void serviceReached(bool reached);

private slots:
    void handleTweetArrived(int count);

private:
    QWidget *mScreen;
    ItemContainer *mContainer;
    int mType;
    QString mSearchText;
    LoadRunner *mLoadRunner = nullptr;
};
