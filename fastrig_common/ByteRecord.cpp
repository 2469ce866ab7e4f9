/*
 * Gives bounds-checked access to one packed byte array. Accessors test their range with inside()
 * before touching m_bytes and leave number and text encoding to ByteFields; a failed test ends in
 * a zero or empty result, or in no write.
 */
#include "fastrig_common/ByteRecord.h"

#include "fastrig_common/ByteFields.h"

#include <cstring>

bool ByteRecord::Assign(QByteArrayView source)
{
    // The size is fixed at construction, and a source of another length would shift or truncate
    // fields.
    if (source.size() != m_bytes.size())
        return false;
    std::memcpy(m_bytes.data(), source.data(), source.size());
    return true;
}

quint8 ByteRecord::U8(int offset) const
{
    return inside(offset, 1) ? quint8(m_bytes[offset]) : 0;
}

void ByteRecord::SetU8(int offset, quint8 value)
{
    if (inside(offset, 1))
        m_bytes[offset] = char(value);
}

quint16 ByteRecord::Word(int offset) const
{
    // Each byte is checked on its own: in an 8-byte record Word(7) returns byte 7 as the high half
    // over a zero low half.
    return quint16(U8(offset) << 8 | U8(offset + 1));
}

void ByteRecord::SetWord(int offset, quint16 value)
{
    // Both bytes are checked first, so half a word is never written.
    if (!inside(offset, 2))
        return;
    SetU8(offset, quint8(value >> 8));
    SetU8(offset + 1, quint8(value & 0xFF));
}

quint32 ByteRecord::U32(int offset) const
{
    if (!inside(offset, 4))
        return 0;
    return ByteFields::BytesToLong(reinterpret_cast<const unsigned char *>(m_bytes.constData() + offset));
}

void ByteRecord::SetU32(int offset, quint32 value)
{
    if (inside(offset, 4))
        ByteFields::LongToBytes(value, reinterpret_cast<unsigned char *>(m_bytes.data() + offset));
}

QString ByteRecord::Text(int offset, int width) const
{
    return inside(offset, width) ? ByteFields::UnpackText(m_bytes.constData() + offset, width) : QString();
}

void ByteRecord::SetText(int offset, int width, const QString &text)
{
    // PackText returns exactly `width` bytes, so the NUL padding also wipes the rest of a longer
    // old text.
    if (inside(offset, width))
        SetBytes(offset, ByteFields::PackText(text, width));
}

QByteArray ByteRecord::Bytes(int offset, int length) const
{
    return inside(offset, length) ? m_bytes.mid(offset, length) : QByteArray();
}

void ByteRecord::SetBytes(int offset, QByteArrayView bytes)
{
    if (inside(offset, int(bytes.size())))
        std::memcpy(m_bytes.data() + offset, bytes.data(), bytes.size());
}

void ByteRecord::Fill(int offset, int length, quint8 value)
{
    if (inside(offset, length))
        std::memset(m_bytes.data() + offset, value, length);
}
