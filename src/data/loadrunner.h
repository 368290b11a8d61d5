#pragma once

#include "datacallbacks.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QTimer;

// The new-tweet poller of one screen: every mInterval ms it asks the tweets
// manager whether newer tweets exist for the home timeline or for a search,
// checks every 500 ms whether the answer has come, and then emits
// newDataArrived with the number of tweets now pending (0 too).
//
// Answers are kept per kind, so that the home poller and the search poller
// never take each other's answer. After stop() nothing is emitted until the
// poller is started again and a new check answers. GUI thread only.
class LoadRunner : public QObject
{
    Q_OBJECT
public:
    explicit LoadRunner(QObject *parent = nullptr);

    // HOME_TIMELINE (the default) or SEARCHED_TWEETS.
    void setType(int type);
    void setSearchText(const QString &text);
    bool start();
    // Asks at once, besides the period (a timeline restored from the TV).
    void checkNow();
    // Tests only: a shorter poll period, taken at once by a running poller.
    void setInterval(int milliseconds);
    // Tests and benchmarks only: a shorter wait between looks for the
    // answer, so that a poll period scaled down below 500 ms still lets the
    // answer through before the next poll restarts the wait.
    void setCheckInterval(int milliseconds);
    // False when the poller was never started.
    bool stop();

    // The tweets manager's check callback.
    static void checkNewTweetCallback(PackageProperty &property, ErrorCode error, int count);

signals:
    void newDataArrived(int count);
    // Each answered check: false when the service could not be reached
    // (refused, no such host, timed out), true when it answered.
    void serviceReached(bool reached);

private slots:
    void loadNewTweets();
    void checkResult();

private:
    friend class tst_LoadRunner;

    int requestCheck();
    void resetAnswer();

    QTimer *mLoadTimer = nullptr;
    QTimer *mCheckTimer = nullptr;
    int mInterval = 30000;
    int mCheckInterval;
    int mType;
    QString mSearchText;

    // By package type: the tweets found by the last answer, and the types
    // whose manager has answered since their last poll.
    static QHash<int, int> mNewDataCount;
    static QHash<int, int> mCheckErrors;
    static QSet<int> mCallbackResponded;
};
