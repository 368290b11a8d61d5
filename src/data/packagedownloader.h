#pragma once

#include "datacallbacks.h"
#include "packageproperty.h"
#include "net/connection.h"

#include <QHash>
#include <QString>

#include <memory>

// The one door through which the data layer fetches pages: a GET per
// request, parsed into a Package and delivered to the manager's callback on
// the GUI thread, exactly once per request that was sent.
//
// Downloads are tracked by URL (connection, property) and by property key
// (callback). A second download of the same property key replaces the
// waiting callback. A second download of the same URL cancels the earlier
// one, whose answer could not be told apart from the new one: the earlier
// callback receives NET_CANCELED before the new request is recorded.
class PackageDownloader
{
public:
    // 0 when the request was sent, -1 when no connection could be made or
    // the request could not be sent; then no callback follows.
    static int download(const QString &url, const PackageProperty &property, PackageCallback callback);
    // Registered with every connection; the value is not used.
    static void networkCallback(QString url, CallbackType type, int value);

private:
    friend class tst_PackageDownloader;

    static void handleDownloadFinished(const QString &url);
    static void handleDownloadError(const QString &url);
    static void deliver(const QString &url, int result, Package *package);
    // Reads and parses the finished answer of url.
    static int readPackage(Connection *connection, const QString &url, Package **package);
    static int readAnswer(Connection *connection, std::unique_ptr<char[]> *answer, int *length);
    // The connection of url, taken out of the hash; logged when there is none.
    static Connection *takeConnection(const QString &url, const char *caller);
    static void release(Connection *connection);

    static QHash<QString, Connection *> mDownlodingConnectionHash;
    static QHash<QString, PackageProperty> mDownlodingPropertyHash;
    static QHash<QString, PackageCallback> mDownlodingCallbackHash;
};
