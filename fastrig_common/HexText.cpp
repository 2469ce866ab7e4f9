/*
 * Formats and parses fixed-width hexadecimal digits without locale or case handling. Parsing is
 * layered, words on bytes and bytes on single digits, so one bad digit makes the whole field
 * nullopt.
 */
#include "fastrig_common/HexText.h"

namespace HexText {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

QByteArray Byte(quint8 value)
{
    QByteArray out(2, '0');
    // 0x3C splits into 3 and 12, giving "3C".
    out[0] = kDigits[value >> 4];
    out[1] = kDigits[value & 0x0F];
    return out;
}

QByteArray Word(quint16 value)
{
    return Byte(quint8(value >> 8)) + Byte(quint8(value & 0xFF));
}

std::optional<int> Digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<quint8> ByteAt(QByteArrayView text, qsizetype pos)
{
    // Testing pos + 2 against the size keeps both digit reads inside the text.
    if (pos < 0 || pos + 2 > text.size())
        return std::nullopt;
    const auto hi = Digit(text[pos]);
    const auto lo = Digit(text[pos + 1]);
    if (!hi || !lo)
        return std::nullopt;
    return quint8(*hi * 16 + *lo);
}

std::optional<quint16> WordAt(QByteArrayView text, qsizetype pos)
{
    const auto hi = ByteAt(text, pos);
    // ByteAt checks its own bounds, so a text ending after two digits fails here.
    const auto lo = ByteAt(text, pos + 2);
    if (!hi || !lo)
        return std::nullopt;
    return quint16(*hi << 8 | *lo);
}

std::optional<int> DecimalAt(QByteArrayView text, qsizetype pos)
{
    if (pos < 0 || pos + 2 > text.size())
        return std::nullopt;
    const char a = text[pos], b = text[pos + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    // "12" reads as 12 here, where ByteAt would give 18.
    return (a - '0') * 10 + (b - '0');
}

} // namespace HexText
