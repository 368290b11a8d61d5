/*
 * Sends a signed request as one synchronous POST and judges the answer. The text is split at its
 * "?" into URL and form body, a configured connection posts the body, and the whole available
 * answer is read. The answer is handed to the caller and is accepted only if it parses as a JSON
 * object. The guard releases the connection on every return after it is created.
 */
#include "postrequest.h"

#include "connection.h"
#include "core/errorcode.h"
#include "core/logmask.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <memory>
#include <new>

namespace {

// Releases the connection on every way out of postRequest.
struct ConnectionGuard
{
    Connection *connection;
    ~ConnectionGuard() { Connection::releaseConnection(connection); }
};

} // namespace

int checkReply(const QString &text)
{
    // A whole object only: an answer cut short or garbled that merely opens
    // with a brace is no proof that the service did what was asked.
    QJsonParseError error;
    // Both tests are needed: "[1]" parses without error yet is not an object, and a cut-off
    // {"id":1 fails to parse.
    if (QJsonDocument::fromJson(text.toUtf8(), &error).isObject() && error.error == QJsonParseError::NoError)
        return SUCCESS;
    qDebug() << "Error: operation rejected by server!";
    return ERR_FAILED;
}

int postRequest(const QString &request, QString *reply)
{
    const QStringList parts = request.split(QLatin1Char('?'));
    // Exactly one "?" is needed; an empty text or a second "?" is refused before any connection
    // exists.
    if (parts.size() != 2)
        return ERR_FAILED;
    Connection *connection = Connection::createConfiguredConnection();
    if (!connection) {
        qDebug() << "Failed to allocate a connection!";
        return ERR_FAILED;
    }
    ConnectionGuard guard{connection};
    const QByteArray body = parts.at(1).toLatin1();
    const int result = connection->post(parts.at(0), body.constData(), body.size());
    if (result != SUCCESS) {
        qDebug() << "Network Error!";
        return result;
    }
    const int size = connection->getAvailableSize();
    if (size == ERR_FAILED) {
        qDebug() << "Error occurs when getAvailable";
        return ERR_FAILED;
    }
    // One extra zeroed byte is allocated; exactly size bytes must then be read.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size + 1]());
    if (!buffer) {
        qDebug() << "Failed to allocate memory!";
        return OUT_OF_MEMORY;
    }
    if (connection->readData(buffer.get(), size) != size) {
        qDebug() << "Error occurs when readData";
        return ERR_FAILED;
    }
    const QString text = QString::fromUtf8(buffer.get(), size);
    qDebug() << "outBuf" << text;
    // The answer is handed over before it is checked, so the text of a refusal still reaches the
    // caller.
    if (reply)
        *reply = text;
    return checkReply(text);
}
