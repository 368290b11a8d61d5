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

} // namespace NtpPacket
