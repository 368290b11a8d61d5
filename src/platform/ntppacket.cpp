#include "ntppacket.h"

namespace NtpPacket {

namespace {
const int PacketSize = 48;
const int TransmitSecondsAt = 40;
const int ServerMode = 4;
const int MaxStratum = 15;
// 2024-01-01 00:00:00 UTC. Every later time of the 32-bit NTP era (it ends
// in February 2036) also fits a 32-bit time_t.
const qint64 EarliestPlausibleTime = 1704067200LL;
} // namespace

QByteArray request(const QDateTime &now)
{
    QByteArray packet(PacketSize, '\0');
    packet[0] = 0x1B; // leap indicator 0, version 3, mode 3 (client)
    packet[1] = 0;    // stratum
    packet[2] = 4;    // poll
    packet[3] = static_cast<char>(0xFA); // precision -6
    packet[5] = 1;    // root delay 1.0 in 16.16
    packet[9] = 1;    // root dispersion 1.0 in 16.16
    const QDateTime ntpEpoch(QDate(1900, 1, 1), QTime(0, 0));
    const quint32 seconds = static_cast<quint32>(ntpEpoch.secsTo(now));
    for (int i = 0; i < 4; ++i)
        packet[TransmitSecondsAt + i] = static_cast<char>(seconds >> (24 - 8 * i));
    return packet;
}

bool isServerAnswer(const QByteArray &answer)
{
    if (answer.size() != PacketSize)
        return false;
    const int mode = static_cast<quint8>(answer[0]) & 0x07;
    const int stratum = static_cast<quint8>(answer[1]);
    return mode == ServerMode && stratum >= 1 && stratum <= MaxStratum;
}

quint32 transmitSeconds(const QByteArray &answer)
{
    const QByteArray tail = answer.right(8);
    quint32 seconds = 0;
    for (int i = 0; i < 4; ++i) {
        const quint32 byte = i < tail.size() ? static_cast<quint8>(tail[i]) : 0;
        seconds |= byte << (24 - 8 * i);
    }
    return seconds;
}

qint64 unixSeconds(const QByteArray &answer)
{
    return qint64(transmitSeconds(answer)) - EpochOffset;
}

bool isPlausibleTime(qint64 unixSeconds)
{
    return unixSeconds >= EarliestPlausibleTime;
}

} // namespace NtpPacket
