#pragma once

class Package;

// Turns one answer of the service into a new Package of records and stores
// it in *package; the caller owns it whatever the result. `data` need not be
// terminated. Returns 0, -1 (ERR_FAILED) for bad arguments or a type
// outside 1..9, or -98 (PARSE_FAILED) when the answer is not the JSON the
// type expects or a User record cannot be allocated; on -98 the package
// holds no records.
int parsePackage(int type, const char *data, int length, Package **package);
