#pragma once

#include <QByteArray>
#include <QString>

// The field kinds of the installers' settings: 32-bit numbers and 16-bit channel masks most significant byte
// first, and fixed-width texts of one Latin-1 byte a character, NUL-padded.
namespace ByteFields {

// Bits 31..24 into the first byte ... bits 7..0 into the fourth.
void LongToBytes(quint32 value, unsigned char bytes[4]);
quint32 BytesToLong(const unsigned char bytes[4]);

// The low 16 bits, high byte first; higher bits are dropped.
void WordToBytes(quint32 value, unsigned char bytes[2]);
quint32 BytesToWord(const unsigned char bytes[2]);

// value with bit number `bit` (0..15) set or cleared; other bits unchanged. Another bit number leaves value as is.
quint32 SetBit(int bit, bool on, quint32 value);
bool IsBitSet(int bit, quint32 value);

// The text followed by NULs up to `width` characters; a longer text is cut to the width.
QString PadNul(const QString &text, int width);

// A fixed-width text field: the text's Latin-1 bytes, cut to the width and NUL-padded. Characters outside
// Latin-1 become "?".
QByteArray PackText(const QString &text, int width);
// The field's bytes as text up to the first NUL.
QString UnpackText(const char *field, int width);

} // namespace ByteFields
