#pragma once

#include "localservice.h"
#include "testconfig.h"

// The local service with its demo world on 127.0.0.1, and a client
// configuration pointing at it (API and web hosts, the test CA, a database
// in the configuration's temporary folder).
class ServiceFixture
{
public:
    ServiceFixture();
    ~ServiceFixture();

    bool isRunning() const;
    LocalService &service();
    TestConfig &config();

    // Signs the demo account in as the authorisation flow would leave it.
    void signInDemo();
    // Keeps the demo account in the configured store, as a sign-in with
    // "remember me" would have, and leaves nobody signed in.
    void storeDemoAccount();
    // A client-side address on the API host, e.g. api("/1.1/x.json").
    QString api(const QString &path) const;

private:
    LocalService mService;
    TestConfig mConfig;
};
