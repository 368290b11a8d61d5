/*
 * Defines the shell globals. The offset table holds 34 entries, including some half- and
 * three-quarter-hour offsets.
 */
#include "appglobals.h"

bool NetworkCableStatus = true;
float TimeZone = 0;
bool IsSetTimeZone = false;

const float TimeZoneOffsets[TimeZoneCount] = {
    -12, -11, -10, -9, -8, -7, -6, -5, -4.5f, -4, -3.5f, -3, -2, -1, 0, 1, 2,
    3, 3.5f, 4, 4.5f, 5, 5.5f, 5.75f, 6, 6.5f, 7, 8, 9, 9.5f, 10, 11, 12, 13,
};
