#pragma once

// Result of every manager operation and callback: 0 or a negative code.
enum ErrorCode {
    SUCCESS = 0,
    ERR_FAILED = -1,
    DATA_EXPIRED = -86,
    NET_FAILED = -87,
    NET_NO_DATA = -88,
    NET_REJECTED = -89,
    NET_TIMEOUT = -90,
    NET_CANCELED = -91,
    NET_REFUSED = -92,
    NET_HOST_NOT_FOUND = -93,
    DATA_DOWNLOADING = -94,
    INVALID_PARAMETER = -95,
    NO_MORE_DATA = -96,
    OUT_OF_MEMORY = -97,
    PARSE_FAILED = -98
};

// Whether code says the service could not be reached at all (as opposed to
// an answer that refused or failed the request).
inline bool isServiceUnreachable(int code)
{
    return code == NET_REFUSED || code == NET_HOST_NOT_FOUND || code == NET_TIMEOUT;
}
