/*
 * Joins head, payload and end mark in one buffer; the header is a by-value copy, so setting its
 * length from the payload leaves the caller's header unchanged.
 */
#include "client/net/velmar/PrtcFrame.h"

#include <QtEndian>

#include <cstring>

namespace PrtcFrame {

QByteArray build(PrtcHeader header, QByteArrayView payload)
{
    header.setPayloadLength(quint32(payload.size()));
    // Uninitialized is enough because the copies below cover every byte; an empty payload gives 32
    // + 0 + 4 = 36.
    QByteArray frame(PrtcHeader::kSize + payload.size() + PrtcHeader::kEndMarkSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(frame.data());
    std::memcpy(out, header.data(), PrtcHeader::kSize);
    if (!payload.isEmpty())
        std::memcpy(out + PrtcHeader::kSize, payload.data(), payload.size());
    qToLittleEndian<quint32>(PrtcHeader::kEndMark, out + PrtcHeader::kSize + payload.size());
    return frame;
}

}
