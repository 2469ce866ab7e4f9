/*
 * Turns byte strings into checksummed hex frames and back; Decode checks the form alone, and
 * callers test the sum separately through SumOk.
 */
#include "tools/recsim/FastrigSimWire.h"

namespace FastrigSimWire {

namespace {

int sumOf(const QByteArray &bytes, qsizetype count)
{
    int s = 0;
    for (qsizetype i = 0; i < count; ++i)
        s += static_cast<unsigned char>(bytes.at(i));
    return s & 0xFF;
}

bool upperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

QByteArray Encode(const QByteArray &bytes, int skew)
{
    QByteArray all = bytes;
    // A skew of 1 makes the sum one too high, so SumOk fails on the frame.
    all.append(char((sumOf(bytes, bytes.size()) + skew) & 0xFF));
    return 'X' + all.toHex().toUpper() + 'Y';
}

std::optional<QByteArray> Decode(const QByteArray &frame)
{
    if (frame.size() < 6 || frame.front() != 'X' || frame.back() != 'Y' || frame.size() % 2 != 0)
        return std::nullopt;
    const QByteArray digits = frame.mid(1, frame.size() - 2);
    // fromHex skips characters that are not hex digits, so they must be turned down here first.
    for (char c : digits)
        if (!upperHex(c))
            return std::nullopt;
    return QByteArray::fromHex(digits);
}

bool SumOk(const QByteArray &bytes)
{
    return !bytes.isEmpty() && sumOf(bytes, bytes.size() - 1) == static_cast<unsigned char>(bytes.back());
}

} // namespace FastrigSimWire
