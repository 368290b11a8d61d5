#pragma once

#include <QByteArray>
#include <QString>

// The HTML pages of the service: the authorisation (sign-in) page and the
// pages the browser lands on afterwards. Laid out for a 1280x720 screen.
class WebPages
{
public:
    // The form posts back to /oauth/authorize; error is shown above it when set.
    static QByteArray signIn(const QString &requestToken, const QString &userName, const QString &error);
    static QByteArray denied();
    static QByteArray callbackLanding(bool withVerifier);
    static QByteArray invalidToken();

private:
    static QByteArray page(const QString &title, const QString &body);
};
