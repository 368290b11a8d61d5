#pragma once

#include <QObject>

class QPopUpForm;
class QWidget;

// The question before logging out, on a form made on its first use and
// kept, and what a yes leads to: the account signed out, all it loaded
// forgotten and the platform asked to end the application.
class LogoutQuestion : public QObject
{
    Q_OBJECT
public:
    // The question stands on screen, which stays disabled while it asks.
    explicit LogoutQuestion(QWidget *screen);

    void ask();
    void close();

    static void signOutAndExit();
    // Forgets everything the signed-in account loaded.
    static void clearAccountData();

signals:
    void confirmed();
    void cancelled();

private:
    QWidget *mScreen;
    QPopUpForm *mLogoutForm = nullptr;
};
