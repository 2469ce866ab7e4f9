/*
 * Packs the description of one live picture into a fixed little-endian record and unpacks it
 * again. build and parse repeat the same offsets, so a field moved in one must move in the other.
 */
#include "plumosetup/LiveFrameRecord.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace LiveFrameRecord {

QByteArray build(const Fields& f)
{
    QByteArray record(kSize, '\0');
    WireWriter w(record.data(), Endian::Little);
    w.u32(0, 3);
    w.u32(4, kSize);
    w.u32(8, f.payloadLength);
    w.u16(12, f.channel);
    w.u16(14, f.width);
    w.u16(16, f.height);
    w.u16(18, 1);
    // The length is stored a second time; parse takes the one at byte 8.
    w.u32(20, f.payloadLength);
    w.u32(24, f.seconds);
    w.u16(28, f.milliseconds);
    // Only the lowest bit is kept, so a flag of 3 comes back from parse as 1.
    w.u8(30, f.flag & 1);
    w.u8(31, 0); // the picture starts at the data itself
    w.u8(32, 2);
    w.u8(33, f.keyCounter);
    w.u8(34, f.position);
    return record;
}

Fields parse(const QByteArray& record)
{
    Fields f;
    // A longer record is accepted and its extra bytes are ignored.
    if (record.size() < kSize)
        return f;
    WireReader r(record.constData(), Endian::Little);
    f.payloadLength = r.u32(8);
    f.channel = r.u16(12);
    f.width = r.u16(14);
    f.height = r.u16(16);
    f.seconds = r.u32(24);
    f.milliseconds = r.u16(28);
    f.flag = r.u8(30);
    f.keyCounter = r.u8(33);
    f.position = r.u8(34);
    return f;
}

}
