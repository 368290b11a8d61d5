#pragma once

#include <QByteArray>
#include <QDateTime>

// The SNTP exchange: our 48-byte client request and the server's answer.
namespace NtpPacket {

// Seconds between 1900-01-01 (NTP's epoch) and 1970-01-01.
constexpr qint64 EpochOffset = 2208988800LL;

QByteArray request(const QDateTime &now);
// A time server's answer: 48 bytes, mode 4 (server), stratum 1 to 15.
// Anything else (a short or padded datagram, another mode, a kiss-of-death
// with stratum 0, an unsynchronised server) carries no time to trust.
bool isServerAnswer(const QByteArray &answer);
// The server's transmit seconds since 1900 from the answer's last 8 bytes;
// bytes missing from a short answer count as zero.
quint32 transmitSeconds(const QByteArray &answer);
// The same time in seconds since 1970, kept in 64 bits: before 1970 it is
// negative, and before 1901 it does not fit a 32-bit time_t.
qint64 unixSeconds(const QByteArray &answer);
// Whether the clock may be set to this time. A time before this client was
// built comes from a zeroed or broken answer; set, it would throw the clock
// back decades (or, through a 32-bit time_t, forward into 2036).
bool isPlausibleTime(qint64 unixSeconds);

} // namespace NtpPacket
