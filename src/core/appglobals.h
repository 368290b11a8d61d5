#pragma once

// Process-wide state of the application shell, touched only on the GUI thread.

// Network cable plugged in; written by MainWidget, read before every request.
extern bool NetworkCableStatus;
// Offset in hours added to every service time stamp.
extern float TimeZone;
// The parent process has sent a time zone.
extern bool IsSetTimeZone;

constexpr int TimeZoneCount = 34;
// Offset in hours of each time-zone index the parent process can send.
extern const float TimeZoneOffsets[TimeZoneCount];
