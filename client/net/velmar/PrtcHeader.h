#pragma once

#include <QtGlobal>

#include <array>

// The 32-byte head of every PRTC frame. Fields are little-endian; a frame type uses some of the
// argument words as single bytes, so the accessors work on byte offsets of the frame.
class PrtcHeader
{
public:
    static constexpr int kSize = 32;
    static constexpr int kEndMarkSize = 4;
    static constexpr quint32 kStartMark = 0x43545250; // "PRTC"
    static constexpr quint32 kEndMark = 0x50444E45;   // "ENDP"

    PrtcHeader();
    explicit PrtcHeader(quint16 type);
    static PrtcHeader fromBytes(const uchar* bytes);

    bool hasStartMark() const { return u32(0) == kStartMark; }
    quint16 type() const { return u16(4); }
    quint8 sequence() const { return m_bytes[6]; }
    quint8 parameter() const { return m_bytes[7]; }
    quint32 payloadLength() const { return u32(8); }
    // Payload plus end mark: what follows the head on the wire.
    quint64 bodyLength() const { return quint64(payloadLength()) + kEndMarkSize; }

    void setType(quint16 type) { setU16(4, type); }
    void setSequence(quint8 sequence) { m_bytes[6] = sequence; }
    void setParameter(quint8 parameter) { m_bytes[7] = parameter; }
    void setPayloadLength(quint32 length) { setU32(8, length); }

    // Offsets are frame offsets (0..31).
    quint8 u8(int offset) const { return m_bytes[offset]; }
    quint16 u16(int offset) const;
    quint32 u32(int offset) const;
    void setU8(int offset, quint8 value) { m_bytes[offset] = value; }
    void setU16(int offset, quint16 value);
    void setU32(int offset, quint32 value);

    const uchar* data() const { return m_bytes.data(); }
    uchar* data() { return m_bytes.data(); }

private:
    std::array<uchar, kSize> m_bytes {};
};
