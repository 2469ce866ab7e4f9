/*
 * Builds and reads frame heads that mix both byte orders. frame() and liveFrame() append their
 * payload first and then let putHead() derive the two lengths from the finished size. liveFrames()
 * cuts a media frame into pieces and sends each through liveFrame().
 */
#include "tools/recsim/BrenikWire.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace BrenikWire {

Head parseHead(const char* bytes)
{
    const WireReader big(bytes, Endian::Big);
    const WireReader little(bytes, Endian::Little);
    Head head;
    head.length = big.u32(0);
    head.zero = big.u8(4);
    head.marker = big.u8(5);
    head.command = big.u8(6);
    head.result = big.u8(7);
    head.subCode = big.u8(8);
    // A total of 70000 (0x011170) arrives as the bytes 70 11 01.
    head.total = little.u16(9) | (quint32(little.u8(11)) << 16);
    return head;
}

namespace {

void putHead(QByteArray& bytes, quint8 command, quint8 result, quint8 subCode)
{
    // The payload must already be appended here, and the size must fit the 24-bit total.
    const quint32 total = quint32(bytes.size());
    WireWriter big(bytes.data(), Endian::Big);
    WireWriter little(bytes.data(), Endian::Little);
    big.u32(0, total - 4);
    big.u8(4, 0);
    big.u8(5, kMarker);
    big.u8(6, command);
    big.u8(7, result);
    big.u8(8, subCode);
    little.u16(9, quint16(total & 0xFFFF));
    little.u8(11, quint8(total >> 16));
}

}

QByteArray frame(quint8 command, const QByteArray& payload, quint8 result, quint8 subCode)
{
    QByteArray bytes(kHeadBytes, '\0');
    bytes.append(payload);
    putHead(bytes, command, result, subCode);
    return bytes;
}

QByteArray liveFrame(const LiveHead& head, const QByteArray& fragment)
{
    QByteArray bytes(kLiveHeadBytes, '\0');
    bytes.append(fragment);
    putHead(bytes, LiveData, Success, 0);
    WireWriter w(bytes.data(), Endian::Little);
    w.u8(12, head.kind);
    w.u8(14, head.channel);
    w.u8(15, head.pictureType);
    w.u32(16, head.dataSize);
    w.u32(20, head.offset);
    w.u32(24, head.timeOfDay);
    w.u32(28, head.date);
    w.u32(32, head.msCounter);
    w.u8(39, head.keyMark ? 1 : 0);
    // Byte 8 is the sub-code that putHead() has just zeroed, so this must come after it.
    w.u8(8, head.hundredths);
    w.u8(37, head.playSequence);
    return bytes;
}

QList<QByteArray> liveFrames(LiveHead head, const QByteArray& data, int fragmentBytes)
{
    QList<QByteArray> frames;
    head.dataSize = quint32(data.size());
    const qsizetype step = fragmentBytes > 0 ? fragmentBytes : std::max<qsizetype>(1, data.size());
    qsizetype at = 0;
    // Runs at least once, so empty data still gives one frame. With 2500 bytes and a limit of 1000
    // the offsets are 0, 1000 and 2000, and each head states 2500 as dataSize.
    do {
        head.offset = quint32(at);
        frames.append(liveFrame(head, data.mid(at, step)));
        at += step;
    } while (at < data.size());
    return frames;
}

}
