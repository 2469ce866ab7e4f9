/*
 * Keeps the head as raw wire bytes and converts each field on access, so data() can be copied into
 * a frame as it stands on any host.
 */
#include "client/net/velmar/PrtcHeader.h"

#include <QtEndian>

#include <cstring>

PrtcHeader::PrtcHeader()
{
    setU32(0, kStartMark);
}

PrtcHeader::PrtcHeader(quint16 type)
    : PrtcHeader()
{
    setType(type);
}

PrtcHeader PrtcHeader::fromBytes(const uchar* bytes)
{
    PrtcHeader header;
    // Overwrites the start mark set by the constructor, so hasStartMark() tests what was received;
    // the source must hold 32 readable bytes.
    std::memcpy(header.m_bytes.data(), bytes, kSize);
    return header;
}

quint16 PrtcHeader::u16(int offset) const
{
    return qFromLittleEndian<quint16>(m_bytes.data() + offset);
}

quint32 PrtcHeader::u32(int offset) const
{
    return qFromLittleEndian<quint32>(m_bytes.data() + offset);
}

void PrtcHeader::setU16(int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, m_bytes.data() + offset);
}

void PrtcHeader::setU32(int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, m_bytes.data() + offset);
}
