#pragma once

#include <QStringList>
#include <QWidget>

class AccountListWidget;
class AccountScrollArea;
class QToolButton;

// The account panel: the stored login IDs, "New" and "Exit". OK on an
// account signs in with it, its Delete button removes it after a
// confirmation, "New" starts an authorisation, "Exit" leaves the client.
class LoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);

    void initAccountList();
    void loginWithStoredCode(const QString &name);
    bool hasUserId(const QString &userId) const;
    bool hasAccount(const QString &name) const;
    // False when the store could not be opened when the list was read.
    bool isStoreAvailable() const { return mStoreAvailable; }

signals:
    void oauthStarted();
    void loginSucessed();
    void exitApp();
    // A stored account whose row could not be read.
    void loginFailed();

public slots:
    void handleSelectIndex();
    void handleDeleteAccount();
    void handleDelCancel();
    void popupConfirmDialog();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *createButton(int textIndex);
    QWidget *createConfirmOverlay();
    void closeConfirmOverlay();
    void readAccounts();

    QStringList mAccounts;
    QStringList mUserIds;
    bool mStoreAvailable = true;
    QToolButton *mNewButton;
    QToolButton *mExitButton;
    AccountListWidget *mListWidget;
    AccountScrollArea *mScrollArea;
    QWidget *mConfirmOverlay = nullptr;
};
