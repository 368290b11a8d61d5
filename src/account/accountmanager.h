#pragma once

#include <QPointer>
#include <QWidget>

class ErrorDialog;
class LoginPage;
class LoginProgress;
class OAuthWidget;
class QKeyEvent;
class QResizeEvent;
class QShortCutKey;

// The account screen, the client's first page. It lists the stored
// accounts, runs the authorisation of a new one and shows its errors.
// Pages of its own (authorisation, wait page) are handed to the main window
// through showNewWidget(); loginFinished() says that an account is signed in.
class AccountManager : public QWidget
{
    Q_OBJECT
public:
    explicit AccountManager(QWidget *parent = nullptr);
    ~AccountManager() override;

signals:
    void showNewWidget(QWidget *widget);
    void loginFinished();

public slots:
    void onReturnClicked();
    void authorizeResult(bool ok);
    void startAuthorize();
    void startLoading();
    void handleAuthorizeTimeOut();
    void handleAuthorizeCancel();

public:
    // Back on this screen with an error box over it.
    ErrorDialog *showError(const char *text, int titlePrompt = 0);
    // The service refused the TV's clock: back here, told so.
    void showClockWrong();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Each returns whether the account was kept in the store.
    bool keepNewUser(const QString &name, const QString &code, const QString &token);
    bool keepStoredUser(const QString &name, const QString &code, const QString &token);
    // Signed in, but the account is not in the store: says so, then goes on.
    void signInForSessionOnly(const QString &name, const QString &token, const QString &secret);

    // Pages handed to the main window live in its stack; they go with this screen.
    QPointer<OAuthWidget> mOAuthWidget;
    QPointer<LoginProgress> mLoginProgress;
    LoginPage *mLoginPage;
    QShortCutKey *mShortCutKey;
    bool mStoreNoticeShown = false;
};
