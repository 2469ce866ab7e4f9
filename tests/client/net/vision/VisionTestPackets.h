#pragma once

// Packets as a Vision camera sends them, built byte by byte for the tests.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace VisionTestPackets {

inline QByteArray Packet(std::uint32_t command, const QByteArray& payload)
{
    QByteArray out(11, '\0');
    out[0] = char(0x68);
    out[1] = char(0x76);
    qToLittleEndian<quint32>(command, out.data() + 3);
    qToLittleEndian<quint32>(quint32(payload.size()), out.data() + 7);
    return out + payload;
}

struct Media
{
    int resolution = 8;
    int codec = 0;
    bool pal = false;
    bool key = true;
    quint32 sizeHigh = 0; // bits 20-31 of the size word
    quint32 givenSize = 0;
};

inline QByteArray MediaHeader(const Media& m, int dataSize)
{
    QByteArray h(40, '\0');
    h[9] = char(m.resolution & 0x0F);
    h[18] = char(((m.codec & 3) << 5) | (m.pal ? 0x80 : 0));
    qToLittleEndian<quint32>((m.sizeHigh << 20) | (quint32(dataSize) & 0xFFFFF), h.data() + 20);
    h[28] = char(m.key ? 1 : 0);
    qToLittleEndian<quint32>(m.givenSize, h.data() + 32);
    return h;
}

// A data packet whose picture bytes all equal fill.
inline QByteArray Data(int dataSize, char fill, const Media& m = {})
{
    return Packet(0x104, MediaHeader(m, dataSize) + QByteArray(dataSize, fill));
}

inline QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

}
