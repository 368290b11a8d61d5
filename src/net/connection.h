#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>

class QNetworkAccessManager;
class QTimer;

// Network event reported by a connection to its owner.
enum CallbackType {
    CALLBACK_Error = 0,
    CALLBACK_ReadyRead = 1,
    CALLBACK_Finished = 2,
    CALLBACK_Progress = 3
};

using ConnectionCallback = void (*)(QString url, CallbackType type, int value);

// One HTTP request at a time: a GET reported through a plain callback, or a
// synchronous POST. Connections are made and released through the registry.
class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    explicit Connection(const QString &hostAndPort, QObject *parent = nullptr);
    ~Connection() override;

    bool setCallback(ConnectionCallback callback);
    int get(const QString &url);
    int post(const QString &url, const char *data, int length);
    int getAvailableSize();
    int readData(char *buffer, int length);
    int getErrorCode();
    void abort();

    // Meant for tests; otherwise SystemConfig::getFirstResponseTimeout().
    void setFirstResponseTimeout(int milliseconds);
    // Bounds on each later request: an answer longer than bytes is refused
    // (by its Content-Length before it is read, else once that many bytes
    // arrived), and a request not done within milliseconds is dropped as a
    // time-out. 0 means no bound.
    void setLimits(qint64 bytes, int milliseconds);
    // The last request was refused because its answer was too long.
    bool isTooLarge() const;
    // Only http and https addresses that name a host are fetched.
    static bool isFetchable(const QUrl &url);

    static Connection *createConnection();
    static Connection *createConnection(const QString &hostAndPort);
    static bool releaseConnection(Connection *connection);
    // Ends every request still on its way: its owner hears CALLBACK_Error
    // (NET_CANCELED) and releases the connection.
    static void clearConnections();
    // Connections made and not yet released: requests still on their way.
    static int openConnections();
    // A connection for the configured proxy, or without one.
    static Connection *createConfiguredConnection();

private slots:
    void init();
    void handleConnectTimeout();
    void handleSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    void handleError(QNetworkReply::NetworkError code);
    void handleDownloadProgress(qint64 received, qint64 total);
    void handleReadyRead();
    void handleFinishedData();
    void handleMetaDataChanged();
    void handleTotalTimeout();
    void setProxy();
    void returnCallback(CallbackType type, int value);

private:
    int startGet(const QUrl &url);
    bool connectReply();
    void disconnectReply();
    void releaseReply();
    void followRedirection(const QUrl &target);
    bool refuseOverLimit(qint64 bytes);
    void fail(int code, QNetworkReply::NetworkError networkError);
    void stopTimers();
    int mapPostResult();
    static int mapReplyError(int networkError);
    void noteRefusal(int networkError);

    QPointer<QNetworkAccessManager> mManager;
    QString mProxyHost;
    quint16 mProxyPort = 0;
    QNetworkProxy mProxy;
    int mError = 0;
    QNetworkReply *mReply = nullptr;
    QString mUrl;
    int mTimeout = 40000;
    QTimer *mTimer = nullptr;
    bool mResponded = false;
    ConnectionCallback mCallback = nullptr;
    int mRedirections = 0;
    qint64 mMaxBytes = 0;
    int mTotalTimeout = 0;
    QTimer *mTotalTimer = nullptr;
    bool mTooLarge = false;

    static QList<Connection *> mConnectionList;
};
