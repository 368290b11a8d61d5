#pragma once

#include "httpresponse.h"

#include <functional>

class FaultTable;
class RequestLog;
class ServiceRequest;
class SntpServer;

// The service's control panel on the web host, for tests in other processes:
//   POST /_admin/fault   {"path": "/1.1/", "kind": "delay", "delay_ms": 500,
//                         "status": 503, "body": "..", "location": "..", "times": 1}
//   POST /_admin/clear-faults
//   POST /_admin/ntp     {"short": true}
//   POST /_admin/reset   faults, log and the world back to their start
//   GET  /_admin/log     the request log as JSON
class AdminEndpoint
{
public:
    AdminEndpoint(FaultTable *faults, RequestLog *log, SntpServer *sntp, std::function<void()> reset);

    HttpResponse handle(const ServiceRequest &request);

private:
    HttpResponse addFault(const QByteArray &body);

    FaultTable *mFaults;
    RequestLog *mLog;
    SntpServer *mSntp;
    std::function<void()> mReset;
};
