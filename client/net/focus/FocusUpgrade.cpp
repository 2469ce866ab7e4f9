/*
 * Checks a firmware file, packs it for sending and follows the recorder's answers. After start,
 * the stage moves from SendingFile through WritingMemory to Restarting as onWord receives words
 * that are not errors, and onClose then turns the closing connection into the last status. An
 * empty optional means there is nothing to report.
 */
#include "client/net/focus/FocusUpgrade.h"

#include "client/net/NetLog.h"
#include "client/net/focus/FocusPacket.h"

#include <QDebug>

namespace {
constexpr quint32 kErrorMask = 0xF00C0000;
constexpr quint32 kTransfer = 0x0A070008;
}

int FocusUpgrade::check(const QByteArray& file, int cameraCount)
{
    if (qint64(file.size()) > kMaxImageBytes)
        return kFileTooLarge;
    // Both marker bytes are read back from the end of the file, the farther at size - 5, so a
    // shorter file must be turned away first.
    if (file.size() < 5)
        return 106;
    switch (quint8(file[file.size() - 2])) {
    case 0x1F: case 0x22: case 0x25: case 0xAA: case 0xAB: case 0xAC: case 0xAD:
        break;
    default:
        return 106;
    }
    return quint8(file[file.size() - 5]) == cameraCount ? 0 : 105;
}

QString FocusUpgrade::fileName(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Without a separator lastIndexOf gives -1, so mid starts at 0 and the whole name is returned.
    return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

QByteArray FocusUpgrade::transfer(const QString& name, const QByteArray& file)
{
    const QByteArray latin = name.toLatin1().left(0xFFFE);
    // The 7 extra bytes are the 2-byte name length, the name's terminating zero and the 4-byte
    // file size. A 6-character name and a 1000-byte file give 1013.
    const qint64 size = qint64(latin.size()) + file.size() + 7;
    if (size > 0xFFFFFFFFLL)
        return {};
    QByteArray packet = FocusPacket::make(kTransfer, 0);
    // The head says nSize; the payload is appended rather than zero-filled first to spare a copy of the file.
    const quint32 nSize = quint32(size);
    // Overwrites the size that make set for an empty payload, high byte first: 1013 becomes 00 00
    // 03 F5.
    for (int i = 0; i < 4; ++i)
        packet[8 + i] = char(nSize >> (8 * (3 - i)));
    packet.reserve(qsizetype(FocusPacket::kHeadSize + size));
    const quint16 nameField = quint16(latin.size() + 1);
    packet.append(char(nameField >> 8)).append(char(nameField));
    packet.append(latin).append('\0');
    const quint32 fileSize = quint32(file.size());
    for (int i = 0; i < 4; ++i)
        packet.append(char(fileSize >> (8 * (3 - i))));
    packet.append(file);
    return packet;
}

std::optional<int> FocusUpgrade::onWord(quint32 word)
{
    // A word is an error when it has all the bits of the mask set, whatever its other bits are.
    const bool error = (word & kErrorMask) == kErrorMask;
    switch (m_stage) {
    case SendingFile:
        qCDebug(lcNet).noquote() << "UPGRADE_STATUS_SENDING_FILE Receive Packet = "
                                 << QString::number(word, 16).rightJustified(8, QLatin1Char('0'));
        break;
    case WritingMemory:
        qCDebug(lcNet).noquote() << "UPGRADE_STATUS_WRITING_MEM Receive Packet = "
                                 << QString::number(word, 16).rightJustified(8, QLatin1Char('0'));
        break;
    default:
        return std::nullopt;
    }
    if (error) {
        // A reported failure ends the run: a success word after it must not announce a transfer that failed.
        if (word >= 0xF00C0001 && word <= 0xF00C0005) {
            m_stage = None;
            // Codes 1 to 5 become statuses 100 to 104, so 0xF00C0003 gives 102. Other error words
            // leave the stage as it is.
            return int(100 + (word - 0xF00C0001));
        }
        return std::nullopt;
    }
    const Stage was = m_stage;
    m_stage = was == SendingFile ? WritingMemory : Restarting;
    if (word != 1)
        return std::nullopt;
    return was == SendingFile ? 5 : 6;
}

std::optional<int> FocusUpgrade::onClose()
{
    // A close at any earlier stage yields no status and leaves the stage alone; clearing it below
    // keeps a second close from reporting the restart again.
    if (m_stage != Restarting)
        return std::nullopt;
    m_stage = None;
    return kRestartedNotVerified;
}
