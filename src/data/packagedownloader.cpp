#include "packagedownloader.h"

#include "package.h"
#include "parsepackage.h"
#include "core/logmask.h"
#include "core/systemconfig.h"

#include <QDebug>
#include <memory>
#include <new>

namespace {

bool isLegacySearchHost(const QString &url)
{
    const QString prefix = SystemConfig::getSearchHostPrefix();
    return !prefix.isEmpty() && url.contains(prefix);
}

} // namespace

QHash<QString, Connection *> PackageDownloader::mDownlodingConnectionHash;
QHash<QString, PackageProperty> PackageDownloader::mDownlodingPropertyHash;
QHash<QString, PackageCallback> PackageDownloader::mDownlodingCallbackHash;

int PackageDownloader::download(const QString &url, const PackageProperty &property, PackageCallback callback)
{
    Connection *connection = Connection::createConfiguredConnection();
    if (!connection) {
        qDebug() << "failed to createConnection in PackageDownloader::download";
        return ERR_FAILED;
    }
    connection->setCallback(networkCallback);
    if (connection->get(url) != SUCCESS) {
        qDebug() << "failed to conn->get(" << LogMask::query(url) << ") in PackageDownloader::download";
        release(connection);
        return ERR_FAILED;
    }
    if (Connection *earlier = mDownlodingConnectionHash.take(url)) {
        qDebug() << "PackageDownloader::download cancels the earlier request of URL =" << LogMask::query(url);
        release(earlier);
        deliver(url, NET_CANCELED, nullptr);
    }
    mDownlodingConnectionHash.insert(url, connection);
    mDownlodingPropertyHash.insert(url, property);
    mDownlodingCallbackHash.insert(property.key(), callback);
    qDebug() << "PackageDownloader::download return SUCCESS";
    return SUCCESS;
}

void PackageDownloader::networkCallback(QString url, CallbackType type, int value)
{
    switch (type) {
    case CALLBACK_Finished:
        qDebug() << "networkCallback CALLBACK_Finished : URL = " << LogMask::query(url);
        handleDownloadFinished(url);
        break;
    case CALLBACK_Error:
        // Errors of the legacy search host are not reported to anyone.
        if (!isLegacySearchHost(url))
            handleDownloadError(url);
        qDebug() << "networkCallback CALLBACK_Error : URL = " << LogMask::query(url);
        break;
    case CALLBACK_ReadyRead:
        break;
    default:
        qDebug() << "networkCallback Unknown callback type:" << value << "; with URL = " << LogMask::query(url);
        break;
    }
}

void PackageDownloader::handleDownloadError(const QString &url)
{
    Connection *connection = takeConnection(url, "PackageDownloader::handleDownloadError");
    if (!connection)
        return;
    const int result = connection->getErrorCode();
    release(connection);
    deliver(url, result != SUCCESS ? result : int(NET_FAILED), nullptr);
}

void PackageDownloader::handleDownloadFinished(const QString &url)
{
    Connection *connection = takeConnection(url, "PackageDownloader::handleDownloadFinished");
    if (!connection)
        return;
    Package *package = nullptr;
    const int result = readPackage(connection, url, &package);
    release(connection);
    deliver(url, result, package);
}

int PackageDownloader::readPackage(Connection *connection, const QString &url, Package **package)
{
    // An error of the legacy search host was not reported when it happened:
    // its body is the service's error text, not a page. Every other answer
    // that ends here is judged by its body, also one the network layer only
    // called unknown content (a 4xx code it has no error of its own for).
    if (isLegacySearchHost(url)) {
        const int error = connection->getErrorCode();
        if (error != SUCCESS)
            return error;
    }
    std::unique_ptr<char[]> answer;
    int length = 0;
    int result = readAnswer(connection, &answer, &length);
    if (result != SUCCESS)
        return result;
    const PackageProperty property = mDownlodingPropertyHash.value(url);
    result = parsePackage(property.mType, answer.get(), length, package);
    if (result != SUCCESS)
        return result;
    (*package)->mUpdateTime = QDateTime::currentDateTime();
    (*package)->mSearchedStr = property.mSearchedStr;
    if (!(*package)->mErrorText.isEmpty())
        (*package)->mErrorStr = (*package)->mErrorText;
    return SUCCESS;
}

int PackageDownloader::readAnswer(Connection *connection, std::unique_ptr<char[]> *answer, int *length)
{
    const int size = connection->getAvailableSize();
    if (size < 1) {
        qDebug() << "NO DATA to read PackageDownloader::handleDownloadFinished";
        return NET_NO_DATA;
    }
    answer->reset(new (std::nothrow) char[size + 1]());
    if (!*answer) {
        qDebug() << "Out Of Memory in PackageDownloader::handleDownloadFinished";
        return OUT_OF_MEMORY;
    }
    *length = connection->readData(answer->get(), size);
    if (*length <= 0 || *length > size) {
        qDebug() << "PackageDownloader::handleDownloadFinished read" << *length << "of" << size << "bytes";
        return NET_FAILED;
    }
    return SUCCESS;
}

void PackageDownloader::deliver(const QString &url, int result, Package *package)
{
    // Taken out first: the callback may start a new download of the same
    // URL or key, whose entries must survive.
    PackageProperty property = mDownlodingPropertyHash.take(url);
    const PackageCallback callback = mDownlodingCallbackHash.take(property.key());
    if (result != SUCCESS) {
        delete package;
        package = nullptr;
    }
    if (!callback) {
        qDebug() << "PackageDownloader::deliver no callback waits for" << property.key() << "; result" << result;
        delete package;
        return;
    }
    callback(property, static_cast<ErrorCode>(result), package);
}

Connection *PackageDownloader::takeConnection(const QString &url, const char *caller)
{
    Connection *connection = mDownlodingConnectionHash.take(url);
    if (!connection)
        qDebug() << "No cached Connection for URL : " << LogMask::query(url) << " in" << caller;
    return connection;
}

void PackageDownloader::release(Connection *connection)
{
    // A released connection may still report its reply's end; with the
    // callback cleared that report cannot be taken for a newer download of
    // the same URL.
    connection->setCallback(nullptr);
    Connection::releaseConnection(connection);
}
