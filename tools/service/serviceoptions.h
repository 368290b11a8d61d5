#pragma once

#include <QString>

// How to start the local service. Ports 0 pick free ones.
struct LocalServiceOptions
{
    // The world to load; empty: the demo world shipped in the data folder.
    QString worldFile;
    // Folder with server.pem and server.key; empty: the build's test CA folder.
    QString certDir;
    quint16 httpsPort = 0;
    quint16 httpPort = 0;
    quint16 ntpPort = 0;
    // Print every request (secrets masked) on the debug stream.
    bool verbose = false;
};

// The account tests sign in with, and a ready access token for it.
struct DemoAccount
{
    QString screenName;
    QString password;
    QString userId;
    QString accessToken;
    QString tokenSecret;
    QString consumerKey;
    QString consumerSecret;
};
