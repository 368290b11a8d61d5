#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSslError>
#include <QString>

class OAuthView;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrl;

// The three OAuth steps of a new sign-in: the request token, the viewer's
// authorisation on the sign-in page shown in the view, and the access token.
// Token requests go through the page's own network access manager, so that
// they share its cookies and its TLS trust.
class OAuthUtil : public QObject
{
    Q_OBJECT
public:
    explicit OAuthUtil(OAuthView *view, QObject *parent = nullptr);

    // "://" with the web site's host and "/": the callback page is told by it.
    static QString HomeUrl();

    void getRequestToken();
    void startUserAuthorizate();
    QString accessToken() const;
    // The last token step failed because the service refused its time
    // stamp: the TV's clock is wrong.
    bool isClockRefused() const;

    // The page-loading limit: started with the request-token step, stopped by
    // the first address change of the page, started again for the
    // access-token step.
    void startLoadingTimer();
    void stopLoadingTimer();
    // Ends the attempt: the token request in flight is dropped and nothing
    // the page does later is acted on or reported. The page itself goes on,
    // so that a Cancel pressed on it still reaches the service.
    void finish();
    // Gives up the attempt: finish(), and the page load ends too.
    void abort();

    // Meant for tests: the product always waits 50 s.
    static void setLoadingTimeout(int milliseconds);

signals:
    void authorized(bool ok);
    void requestFinished();
    void loadingPageTimeout();
    void cancleOauth();

public slots:
    void handleUrlChanged(const QUrl &url);
    void sslErrorHandler(QNetworkReply *reply, const QList<QSslError> &errors);
    void handleFinishedData(QNetworkReply *reply);
    void networkGet(const QString &url);
    void accessTokenGet(bool ok);

private:
    enum TokenType { RequestToken = 0, AccessToken = 1 };

    QNetworkAccessManager *manager() const;
    void releaseReply();
    void failStep(QNetworkReply *reply);
    void handleRequestToken();
    void handleAccessToken();
    bool isCallback(const QString &url) const;
    // Adds the "key=value" parts of text, split at "&", to mParams.
    void insertParams(const QString &text);

    QTimer *mLoadingTimer;
    QMap<QString, QString> mParams;
    OAuthView *mView;
    QString mRequestToken;
    QString mAccessToken;
    int mTokenType = RequestToken;
    // The token request in flight: only its reply is taken as the answer.
    QNetworkReply *mReply = nullptr;
    bool mClockRefused = false;

    static int mLoadingTimeout;
};
