#pragma once

#include "servicefault.h"

// Every fault of the local service, each as the client meets it, named as
// the rows of the fault tests are.
struct NamedFault
{
    const char *name;
    ServiceFault::Kind kind;
    int status;
};

inline const NamedFault ServiceFaults[] = {
    {"delay", ServiceFault::Kind::Delay, 0},
    {"no-answer", ServiceFault::Kind::NoAnswer, 0},
    {"401", ServiceFault::Kind::Status, 401},
    {"404", ServiceFault::Kind::Status, 404},
    {"500", ServiceFault::Kind::Status, 500},
    {"empty", ServiceFault::Kind::EmptyBody, 0},
    {"truncated", ServiceFault::Kind::TruncatedJson, 0},
    {"malformed", ServiceFault::Kind::MalformedJson, 0},
    {"redirect-loop", ServiceFault::Kind::RedirectLoop, 0},
    {"drop", ServiceFault::Kind::DropConnection, 0},
};
