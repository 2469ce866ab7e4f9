#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The installer's frame: "X", the command byte and its fields as upper-case hexadecimal, a checksum byte (the low
// byte of the sum of every byte from the command on) and "Y". Serial links put one line feed in front; that is the
// link's business, not the frame's.
namespace TransmitFrame {

enum Command : quint8 {
    ReadRequest = 0x01,
    ReadReady = 0x02,
    ReadRefused = 0x03,
    ReadEnd = 0x05,
    WriteStart = 0x11,
    WriteReady = 0x12,
    WriteRefused = 0x13,
    WriteConfirm = 0x14,
    DataBlock = 0x15,
    WriteEnd = 0x16,
    WriteDone = 0x17,
    WriteFailed = 0x18,
    LanguageRequest = 0x30,
    LanguageList = 0x31,
};

// Low byte of the sum of the bytes.
quint8 Sum(QByteArrayView bytes);

// A command frame (read request, write start, write confirmation): model code, block total, the password's length
// and its bytes (already padded to the profile's width), checksum.
QByteArray CommandFrame(quint8 command, quint16 modelCode, quint16 blockTotal, const QByteArray &password);
// The end of a write: block total and checksum.
QByteArray EndFrame(quint16 blockTotal);
// The request for the recorder's language list, X3030Y.
QByteArray LanguageRequestFrame();
// A data frame: "X15", the block number and the block text (address, length, data, checksum), "Y".
QByteArray DataFrame(quint16 blockNumber, const QByteArray &blockText);

// A frame taken apart. bytes holds every byte after the command, the checksum last.
struct Parsed
{
    quint8 command = 0;
    QByteArray bytes;
    quint8 checksum() const { return quint8(bytes.isEmpty() ? 0 : bytes.back()); }
    // The checksum matches the sum over the command and every other byte.
    bool sumMatches() const;
};

// Strict reading of one frame "X ... Y": an even number (at least four) of upper-case hexadecimal digits between
// them and nothing else. Anything else is refused.
std::optional<Parsed> Parse(QByteArrayView frame);

} // namespace TransmitFrame
