/*
 * Converts between settings values and their packed bytes with shifts and masks, so the result
 * does not depend on the host's byte order. The functions keep no state, and callers supply arrays
 * and fields of the stated size.
 */
#include "fastrig_common/ByteFields.h"

#include <cstring>

namespace ByteFields {

void LongToBytes(quint32 value, unsigned char bytes[4])
{
    bytes[0] = (value >> 24) & 0xFF;
    bytes[1] = (value >> 16) & 0xFF;
    bytes[2] = (value >> 8) & 0xFF;
    bytes[3] = value & 0xFF;
}

quint32 BytesToLong(const unsigned char bytes[4])
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}

void WordToBytes(quint32 value, unsigned char bytes[2])
{
    bytes[0] = (value >> 8) & 0xFF;
    bytes[1] = value & 0xFF;
}

quint32 BytesToWord(const unsigned char bytes[2])
{
    // Bytes 0x12, 0x34 give 18 * 256 + 52 = 4660.
    return quint32(bytes[0]) * 256 + bytes[1];
}

quint32 SetBit(int bit, bool on, quint32 value)
{
    // The range check comes before the shift, because shifting by a negative or too large count is
    // undefined.
    if (bit < 0 || bit > 15)
        return value;
    const quint32 mask = 1u << bit;
    return on ? (value | mask) : (value & ~mask);
}

bool IsBitSet(int bit, quint32 value)
{
    return bit >= 0 && bit <= 15 && (value >> bit) & 1u;
}

QString PadNul(const QString &text, int width)
{
    // left() with a negative count would return the whole text, so such widths end here.
    if (width <= 0)
        return QString();
    QString out = text.left(width);
    out.append(QString(width - out.size(), QChar(0)));
    return out;
}

QByteArray PackText(const QString &text, int width)
{
    QByteArray out(width, '\0');
    const int n = qMin(int(text.size()), width);
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        out[i] = c < 256 ? char(c) : '?';
    }
    return out;
}

QString UnpackText(const char *field, int width)
{
    // The search stops at the width, so a full field without a NUL yields all its characters.
    const void *end = std::memchr(field, 0, width);
    const int n = end ? int(static_cast<const char *>(end) - field) : width;
    return QString::fromLatin1(field, n);
}

} // namespace ByteFields
