#pragma once

#include <cstdint>

// A message to the parent process: 88 bytes, the first field its type.
struct _NETWORK_MSG_T
{
    int32_t type;
    char payload[84];
};
static_assert(sizeof(_NETWORK_MSG_T) == 88, "the parent reads 88-byte messages");

namespace netcommon {

class Ipc
{
public:
    static Ipc *getInstance();
    virtual ~Ipc();

    int sendIpcMsg(_NETWORK_MSG_T *msg);
    bool requestExit(bool isSystemError);

private:
    Ipc() = default;

    static Ipc *mInstance;
};

} // namespace netcommon
