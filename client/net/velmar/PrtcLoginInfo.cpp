/*
 * Turns the recorder's login reply into a PrtcLoginInfo. The result code comes from the head, the
 * rest from the payload through a reader that checks each offset against the received size, so a
 * short reply gives zeros and empty titles. The rights word and firmware are stored as received
 * and converted only when asked for.
 */
#include "client/net/velmar/PrtcLoginInfo.h"

#include "client/net/velmar/PrtcText.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Reads frame offsets of the reply; the payload starts at frame offset 32.
class ReplyReader
{
public:
    // Holds a view, so the payload must outlive the reader; offsets passed in must be 32 or more,
    // as only the upper end is checked.
    explicit ReplyReader(QByteArrayView payload) : m_payload(payload) {}

    quint8 u8(int frameOffset) const
    {
        const qsizetype at = frameOffset - PrtcHeader::kSize;
        return at + 1 <= m_payload.size() ? quint8(m_payload[at]) : 0;
    }
    quint32 u32(int frameOffset) const
    {
        const qsizetype at = frameOffset - PrtcHeader::kSize;
        // All four bytes must be present: the word at frame offset 44 sits at payload offset 12
        // and needs a payload of at least 16 bytes.
        if (at + 4 > m_payload.size())
            return 0;
        return qFromLittleEndian<quint32>(m_payload.data() + at);
    }
    QString text(int frameOffset) const
    {
        const qsizetype at = frameOffset - PrtcHeader::kSize;
        if (at >= m_payload.size())
            return {};
        return PrtcText::readField(reinterpret_cast<const uchar*>(m_payload.data()) + at, m_payload.size() - at);
    }

private:
    QByteArrayView m_payload;
};

quint8 capped(quint8 count)
{
    return std::min<quint8>(count, PrtcLoginInfo::kMaxEntries);
}

}

quint32 PrtcLoginInfo::firmwareOrdered() const
{
    // Bytes 1, 2, 3, 4 on the wire are stored as 0x04030201 and come out here as 0x01020304.
    return qbswap(firmware);
}

quint32 PrtcLoginInfo::userRights() const
{
    if (!(rightsWord & 0x04))
        return 0;
    // Each recorder bit maps to an unrelated client bit: a word of 0x0D gives 0x40 + 0x400 + 0x200
    // = 0x640.
    quint32 rights = 0x40; // remote live
    if (rightsWord & 0x01)
        rights |= 0x400; // PTZ
    if (rightsWord & 0x02)
        rights |= 0x100; // search
    if (rightsWord & 0x08)
        rights |= 0x200; // backup
    if (rightsWord & 0x10)
        rights |= 0x80; // setup
    return rights;
}

PrtcLoginInfo PrtcLoginInfo::parse(const PrtcHeader& header, QByteArrayView payload)
{
    const ReplyReader reply(payload);
    PrtcLoginInfo info;
    info.result = header.u32(12);
    // A refused login keeps every other field at its default, so callers must look at result
    // first.
    if (info.result != Accepted)
        return info;
    info.cameraCount = capped(reply.u8(40));
    info.audioCount = capped(reply.u8(41));
    info.pal = reply.u8(42) == 1;
    info.deviceValue = reply.u8(43);
    info.firmware = reply.u32(44);
    info.sensorCount = capped(reply.u8(61));
    info.alarmCount = capped(reply.u8(62));
    info.rightsWord = reply.u32(64);
    info.videoPresent = reply.u32(68);
    info.ptzMask = reply.u32(72);
    // Runs on the capped count and appends even when the text is absent, so titles has exactly
    // cameraCount entries.
    for (int i = 0; i < info.cameraCount; ++i)
        info.titles.append(reply.text(80 + PrtcText::kFieldBytes * i));
    return info;
}
