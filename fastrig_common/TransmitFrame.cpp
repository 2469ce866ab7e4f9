/*
 * Builds the outgoing frames and takes incoming ones apart. Checksums are formed over the binary
 * bytes, not over their hexadecimal text. Parse() checks the form alone and sumMatches() the sum,
 * so a caller that needs a good checksum has to ask for it.
 */
#include "fastrig_common/TransmitFrame.h"

#include "fastrig_common/HexText.h"

namespace TransmitFrame {

quint8 Sum(QByteArrayView bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return quint8(sum & 0xFF);
}

QByteArray CommandFrame(quint8 command, quint16 modelCode, quint16 blockTotal, const QByteArray &password)
{
    QByteArray raw;
    raw.append(char(command));
    raw.append(char(modelCode >> 8)).append(char(modelCode & 0xFF));
    raw.append(char(blockTotal >> 8)).append(char(blockTotal & 0xFF));
    raw.append(char(quint8(password.size())));
    raw.append(password);
    QByteArray out("X");
    for (char c : raw)
        out += HexText::Byte(quint8(c));
    out += HexText::Byte(Sum(raw));
    out += 'Y';
    return out;
}

QByteArray EndFrame(quint16 blockTotal)
{
    // For 300 blocks, 0x012C, the sum is 16+01+2C = 43 and the frame X16012C43Y.
    const quint8 sum = quint8(0x16 + (blockTotal >> 8) + (blockTotal & 0xFF));
    return "X16" + HexText::Word(blockTotal) + HexText::Byte(sum) + "Y";
}

QByteArray LanguageRequestFrame()
{
    return QByteArrayLiteral("X3030Y");
}

QByteArray DataFrame(quint16 blockNumber, const QByteArray &blockText)
{
    // No checksum is added here, since the block text brings its own.
    return "X15" + HexText::Word(blockNumber) + blockText + "Y";
}

bool Parsed::sumMatches() const
{
    if (bytes.isEmpty())
        return false;
    // The last byte is the checksum itself and stays out of the sum; the cast drops carries above
    // 0xFF.
    const quint8 sum = quint8(command + Sum(QByteArrayView(bytes).first(bytes.size() - 1)));
    return sum == checksum();
}

std::optional<Parsed> Parse(QByteArrayView frame)
{
    // Six characters make the shortest frame: X, command, checksum, Y, as in X1717Y.
    if (frame.size() < 6 || frame.front() != 'X' || frame.back() != 'Y')
        return std::nullopt;
    const QByteArrayView body = frame.sliced(1, frame.size() - 2);
    if (body.size() % 2)
        return std::nullopt;
    Parsed out;
    for (qsizetype i = 0; i < body.size(); i += 2) {
        const auto b = HexText::ByteAt(body, i);
        if (!b)
            return std::nullopt;
        if (i == 0)
            out.command = *b;
        else
            out.bytes.append(char(*b));
    }
    return out;
}

} // namespace TransmitFrame
