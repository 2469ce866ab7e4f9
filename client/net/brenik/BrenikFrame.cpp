/*
 * Builds frames with a valid head and reads little-endian fields out of received ones. The u8, u16
 * and u32 readers check their position against the view and give 0 outside it, while lengthBig and
 * length24 do not check and need 4 and 12 bytes.
 */
#include "client/net/brenik/BrenikFrame.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

#include <algorithm>

namespace BrenikFrame {

QByteArray make(quint8 command, int length, quint8 subCode)
{
    length = std::clamp(length, kHeadSize, int(kMaxLength));
    QByteArray frame(length, '\0');
    WireWriter big(frame.data(), Endian::Big);
    // The big-endian length leaves out its own four bytes: a 36-byte frame carries 32 here and 36
    // in the 24-bit field below.
    big.u32(0, quint32(length - 4));
    WireWriter w(frame.data(), Endian::Little);
    w.u8(5, kMarker);
    w.u8(6, command);
    w.u8(8, subCode);
    w.u16(9, quint16(length));
    w.u8(11, quint8(length >> 16));
    return frame;
}

quint32 lengthBig(QByteArrayView f)
{
    return WireReader(f.data(), Endian::Big).u32(0);
}

quint32 length24(QByteArrayView f)
{
    const WireReader r(f.data(), Endian::Little);
    return r.u16(9) | quint32(r.u8(11)) << 16;
}

quint8 u8(QByteArrayView f, qsizetype at)
{
    return at >= 0 && at < f.size() ? quint8(f[at]) : 0;
}

quint16 u16(QByteArrayView f, qsizetype at)
{
    return at >= 0 && at + 2 <= f.size() ? WireReader(f.data(), Endian::Little).u16(int(at)) : 0;
}

quint32 u32(QByteArrayView f, qsizetype at)
{
    return at >= 0 && at + 4 <= f.size() ? WireReader(f.data(), Endian::Little).u32(int(at)) : 0;
}

}
