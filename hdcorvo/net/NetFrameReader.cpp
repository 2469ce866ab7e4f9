/*
 * Cuts a byte stream into frames by moving an offset through one buffer, and builds outgoing
 * frames in the same layout.
 */
#include "hdcorvo/net/NetFrameReader.h"

#include <QtEndian>

NetFrameReader::Result NetFrameReader::next(Frame *frame)
{
    if (m_bad)
        return Result::Bad;
    const qsizetype available = m_buffer.size() - m_offset;
    if (available < 4)
        return Result::NeedMore;
    const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + m_offset);
    // The length counts the two code bytes, so 2 means an empty payload and six bytes on the wire.
    if (length < 2 || length > MaxLength) {
        m_bad = true;
        return Result::Bad;
    }
    // The offset has not moved yet, so the same header is read again once more bytes are appended.
    if (available < 4 + qsizetype(length))
        return Result::NeedMore;
    const char *body = m_buffer.constData() + m_offset + 4;
    frame->code = qFromLittleEndian<quint16>(body);
    frame->payload = QByteArray(body + 2, length - 2);
    m_offset += 4 + length;
    // Compact only now and then, so a burst of small frames is not copied once per frame.
    if (m_offset == m_buffer.size() || m_offset > 1 << 20) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    return Result::Frame;
}

QByteArray NetFrameReader::encode(quint16 code, const QByteArray &payload)
{
    QByteArray out(6, '\0');
    qToLittleEndian<quint32>(quint32(payload.size() + 2), out.data());
    qToLittleEndian<quint16>(code, out.data() + 4);
    return out + payload;
}
