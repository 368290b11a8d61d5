#pragma once

#include <QObject>
#include <QString>

class DataHunter;
class ProfileFrame;
class TabbedLists;

// The profile of the user shown, from the users manager into the panel and
// the tabs' totals. Counts too old to trust are asked for once more, past
// the cache, when they leave the tweet tab empty.
class ProfileInfo : public QObject
{
    Q_OBJECT
public:
    ProfileInfo(DataHunter *hunter, ProfileFrame *panel, TabbedLists *tabs, QObject *parent);

    // Asks for userId's profile: true when it is cached, else infoArrived()
    // follows. An answer still awaited for another user is no longer wanted.
    bool request(const QString &userId);
    // No answer is awaited any more.
    void forget();
    // Panel and tabs for userId from the caches, every list starting over.
    void ship(const QString &userId);
    void shipDynamicInfo(const QString &userId);
    // After an empty tweet tab: the profile once more when its counts were
    // too old; countsArrived() follows.
    void askAgainIfStale(const QString &userId);

signals:
    void infoArrived(QString id, bool ok);
    void countsArrived();

private slots:
    void handleRequest(QString id, bool ok);

private:
    enum InfoRequest { NoInfoRequest, InfoRequested, ForceGetRequested };

    DataHunter *mHunter;
    ProfileFrame *mPanel;
    TabbedLists *mTabs;
    QString mUserId;
    bool mForceGet = false;
    InfoRequest mInfoRequest = NoInfoRequest;
};
