#pragma once

#include "core/errorcode.h"

class Package;
class PackageProperty;

// Delivery of the package downloader; the callee owns the package (null
// unless the result is SUCCESS).
using PackageCallback = void (*)(PackageProperty &property, ErrorCode result, Package *package);
// Result of a manager's download; the caller then reads the manager again.
using DownloadCallback = void (*)(PackageProperty &property, ErrorCode result);
// Result of a check for newer tweets, with the number now pending.
using CheckCallback = void (*)(PackageProperty &property, ErrorCode result, int count);
