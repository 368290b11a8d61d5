#pragma once

#include "url.h"

// The three steps of the OAuth dance: request token, user authorisation on
// the service's sign-in page, access token.

class AuthRequestTokenUrl : public Url
{
public:
    QString toString() override;
    static QString baseUrl();
    static QString callbackUrl();
};

class AuthorizeUrl : public Url
{
public:
    explicit AuthorizeUrl(const QString &requestToken);
    QString toString() override;
    static QString baseUrl();

private:
    QString mRequestToken;
};

class AuthGetAccessTokenUrl : public Url
{
public:
    AuthGetAccessTokenUrl(const QString &requestToken, const QString &verifier);
    QString toString() override;
    static QString baseUrl();

private:
    QString mRequestToken;
    QString mVerifier;
};
