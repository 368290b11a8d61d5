// The time server's answer, as the main window reads it: only a genuine
// server answer is taken, and its transmit seconds come from bytes 40 to 43
// whatever the datagram holds.
#include "fuzzsupport.h"

#include "platform/ntppacket.h"

#include <QDateTime>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start(FuzzSupport::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const bool taken = NtpPacket::isServerAnswer(datagram);
    const quint32 seconds = NtpPacket::transmitSeconds(datagram);
    if (!taken)
        return 0;
    const int mode = data[0] & 0x07;
    if (size != 48 || mode != 4 || data[1] < 1 || data[1] > 15)
        FuzzSupport::fail("only a server's 48-byte answer is taken", QString::number(size));
    const quint32 sent = quint32(data[40]) << 24 | quint32(data[41]) << 16 | quint32(data[42]) << 8 | data[43];
    if (seconds != sent)
        FuzzSupport::fail("the transmit seconds are bytes 40 to 43", QString::number(seconds));
    const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(seconds) - NtpPacket::EpochOffset);
    if (!time.isValid() || time.toSecsSinceEpoch() != qint64(seconds) - NtpPacket::EpochOffset)
        FuzzSupport::fail("the time set is the time sent", time.toString(Qt::ISODate));
    return 0;
}
