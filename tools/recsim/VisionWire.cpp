/*
 * Packs and unpacks the simulator's packets as little-endian fields at fixed byte offsets. Both
 * dataPacket() and eventPacket() build a payload and hand it to packet(), which puts the common
 * header in front. Incoming headers go through parseHead(), which judges only the magic and leaves
 * length limits to its caller.
 */
#include "tools/recsim/VisionWire.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace VisionWire {

// The caller must have at least kHeadBytes bytes at hand; no length is passed to check.
Head parseHead(const char* bytes)
{
    const WireReader r(bytes, Endian::Little);
    return Head {r.u16(0) == 0x7668, r.u32(3), r.u32(7)};
}

QByteArray packet(quint32 command, const QByteArray& payload)
{
    QByteArray bytes(kHeadBytes, '\0');
    WireWriter w(bytes.data(), Endian::Little);
    w.u16(0, 0x7668);
    w.u8(2, 5);
    w.u32(3, command);
    // Counts the payload alone: a 4-byte result makes a 15-byte packet with length 4.
    w.u32(7, quint32(payload.size()));
    return bytes + payload;
}

QByteArray dataPacket(const Media& media, const QByteArray& data)
{
    QByteArray head(kMediaHeadBytes, '\0');
    WireWriter w(head.data(), Endian::Little);
    w.u8(9, media.resolutionCode & 0x0F);
    // Codec in bits 5-6, PAL in bit 7: H264 gives 0x20, and 0xA0 with PAL.
    w.u8(18, quint8(((media.codec & 3) << 5) | (media.pal ? 0x80 : 0)));
    w.u32(20, quint32(data.size()) & 0xFFFFF); // bits 20-31 zero: video
    w.u8(28, media.key ? 1 : 0);
    // Width in the upper half, height in the lower: 1920x1080 becomes 0x07800438. The mask keeps
    // the height out of the width's bits.
    w.u32(32, quint32(media.size.width()) << 16 | quint32(media.size.height() & 0xFFFF));
    return packet(RspData, head + data);
}

QByteArray eventPacket(quint32 type, quint32 value)
{
    QByteArray payload(8, '\0');
    WireWriter w(payload.data(), Endian::Little);
    w.u32(0, type);
    w.u32(4, value);
    return packet(EventNotify, payload);
}

QSize sizeOf(int code, bool pal)
{
    switch (code) {
    case 1: return {1920, 1080};
    case 2: return {1280, 1024};
    case 3: return {1280, 720};
    case 4: case 14: return {720, pal ? 576 : 480};
    case 5: case 12: return {720, pal ? 288 : 240};
    case 6: return {352, pal ? 288 : 240};
    case 7: return {176, pal ? 144 : 120};
    case 8: return {640, 480};
    case 9: return {320, 240};
    case 10: return {160, 120};
    case 15: return {1600, 1200};
    default: return {};
    }
}

}
