#pragma once

#include <QString>
#include <QWidget>

class OAuthUtil;
class OAuthView;
class QPopUpForm;
class QResizeEvent;
class QVBoxLayout;
class OAuthBusyIndicator;

// The authorisation screen: a spinner while the request token is fetched,
// then the service's sign-in page driven by the remote, with the input
// pop-up for its text fields. Construction starts the flow; the outcome is
// one of oauthFinished(), authorizeConnectTimeout() or authorizeCanceled(),
// reported exactly once.
class OAuthWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OAuthWidget(QWidget *parent = nullptr);
    ~OAuthWidget() override;

    // The user name typed into the page: the login ID of a new account.
    QString name() const;
    bool offlineAccess() const;
    QString accessToken() const;
    // The attempt failed because the service refused the TV's clock.
    bool clockRefused() const;

signals:
    void oauthFinished(bool ok);
    void authorizeConnectTimeout();
    void authorizeCanceled();

public slots:
    void startAuthorizate();
    void showAuthorizationView();
    void showInputDialog();
    void showWebView();
    void closeInputDialog();
    void getInput(QString text);
    void handleLoadingTimeout();
    void getAuthorizedResult(bool ok);
    void handlePageLoadFailed();
    void handleCancleOauth();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void removeProgress();
    // An attempt ends once: after its outcome nothing of the util or the
    // page reaches this screen any more.
    void stopListening();

    OAuthView *mView;
    OAuthUtil *mOAuthUtil;
    QVBoxLayout *mLayout;
    OAuthBusyIndicator *mProgress;
    QPopUpForm *mInputDialog = nullptr;
    QString mName;
};
