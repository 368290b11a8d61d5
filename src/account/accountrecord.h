#pragma once

#include <QString>

// One row of the account table, in column order.
struct AccountRecord
{
    QString usermail;
    QString password;
    QString name;
    QString nsid;
    QString token;
    QString secret;
    QString login;
};
