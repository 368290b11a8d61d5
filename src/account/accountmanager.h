#pragma once

#include <QPointer>
#include <QWidget>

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
    void showError(const char *text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool signInNewUser(const QString &name, const QString &code, const QString &token);
    bool signInStoredUser(const QString &name, const QString &code, const QString &token);

    // Pages handed to the main window live in its stack; they go with this screen.
    QPointer<OAuthWidget> mOAuthWidget;
    QPointer<LoginProgress> mLoginProgress;
    LoginPage *mLoginPage;
    QShortCutKey *mShortCutKey;
};
