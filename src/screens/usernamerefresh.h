#pragma once

#include "core/errorcode.h"

#include <QObject>
#include <QPointer>

class PackageProperty;

// Reads the signed-in user's name and id afresh from the service once the
// main screen is up, retrying a few times after a failure. A refusal of
// the account's token or of the TV's clock is told instead of retried.
class UserNameRefresh : public QObject
{
    Q_OBJECT
public:
    explicit UserNameRefresh(QObject *parent = nullptr);

    // The users manager's answer.
    static void handleUpdateResult(PackageProperty &property, ErrorCode error);

signals:
    // The service refuses the signed-in account's token (access revoked).
    void accountRefused();
    // The service refuses the requests' time stamps: the TV's clock is wrong.
    void clockRefused();

public slots:
    // The first request, with every retry still to come.
    void start();
    void requestUpdateName();

private:
    // Retries left.
    static int mUpdatedName;
    // The answer comes through a plain callback: it reaches the refresh
    // only while there is one.
    static QPointer<UserNameRefresh> mInstance;
};
