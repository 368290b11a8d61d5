#pragma once

#include "userpages.h"
#include "data/tweet_data_s.h"

#include <QList>

// A user's tweets, "Murmelo/Tweet_Item" a page, from his cached timeline.
// The list holds the smaller of the user's tweet count and the tweets the
// timeline download brought.
class UserTweetList : public UserPages
{
    Q_OBJECT
public:
    UserTweetList(DataHunter *hunter, QObject *parent);

    // Paints the current page again from the cache (after an action).
    void repaint();

protected:
    void load() override;
    void logResult(const QString &id, bool ok) const override;

private:
    QList<Tweet_Data_S> mTweets;
};
