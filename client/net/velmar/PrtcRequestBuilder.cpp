/*
 * Turns each client request into a finished frame: head() sets type and number, the method fills
 * argument fields by frame offset, and PrtcFrame::build() adds payload, length and end mark. The
 * shared state is the 8-bit counter, which wraps from 255 to 0. Methods using next() start a new
 * number, and those passing m_counter repeat the current one, so answersLastRequest() keeps
 * accepting replies to the last numbered request.
 */
#include "client/net/velmar/PrtcRequestBuilder.h"

#include "client/net/velmar/PrtcFrame.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcLoginDigest.h"
#include "client/net/velmar/PrtcPtzCommand.h"
#include "client/net/velmar/PrtcText.h"
#include "client/net/WireWriter.h"

#include <algorithm>
#include <cstring>

namespace {

PrtcHeader head(quint16 type, quint8 sequence)
{
    PrtcHeader header(type);
    header.setSequence(sequence);
    return header;
}

}

QByteArray PrtcRequestBuilder::login(const QString& user, const QByteArray& digest)
{
    // Restarts numbering for the session: login itself carries 0, and the first numbered request
    // after it carries 1.
    m_counter = 0;
    // Two equal fields, user name then digest; the zero fill pads whatever a short digest leaves
    // open.
    QByteArray payload(2 * PrtcText::kFieldBytes, '\0');
    auto* data = reinterpret_cast<uchar*>(payload.data());
    PrtcText::writeField(data, user);
    std::memcpy(data + PrtcText::kFieldBytes, digest.constData(),
                std::min<qsizetype>(digest.size(), PrtcLoginDigest::kDigestBytes));
    QByteArray frame = PrtcFrame::build(head(VLM_COMM_REQ_LOGIN, 0), payload);
    // build() has already copied the payload, so clearing this working copy does not touch the
    // frame.
    payload.fill('\0');
    return frame;
}

// The three masks travel in the head alone, with no payload. Taking a new number means media
// frames still arriving under the old one no longer match.
QByteArray PrtcRequestBuilder::liveStream(quint32 videoMask, quint32 audioMask, quint32 secondStreamMask)
{
    PrtcHeader header = head(VLM_COMM_REQ_LIVE_STREAM, next());
    header.setU32(12, videoMask);
    header.setU32(16, audioMask);
    header.setU32(20, secondStreamMask);
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::ptz(const PrtcPtzCommand& command)
{
    // Moves and stops from PrtcPtzControl are numbered, presets are not; a preset therefore goes
    // out under the number already in use.
    PrtcHeader header = head(VLM_COMM_REQ_PTZ, command.numbered ? next() : m_counter);
    header.setParameter(command.group);
    header.setU8(12, command.channel);
    header.setU32(16, command.code);
    header.setU32(20, command.speed);
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::alarmOut(quint8 output, bool on)
{
    // Reuses the current number, so switching an output does not make running media look outdated.
    PrtcHeader header = head(VLM_COMM_REQ_ALARM_OUT, m_counter);
    header.setU8(12, output);
    header.setU8(13, on ? 1 : 0);
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::setupInfo()
{
    return PrtcFrame::build(head(VLM_COMM_REQ_SETUP_INFO, m_counter));
}

QByteArray PrtcRequestBuilder::setupWrite(QByteArrayView image)
{
    // The image becomes the payload unchanged, and build() derives the length field from its size.
    return PrtcFrame::build(head(VLM_COMM_REQ_SETUP_WRITE, m_counter), image);
}

QByteArray PrtcRequestBuilder::dvrStatus()
{
    return PrtcFrame::build(head(VLM_COMM_REQ_DVR_STATUS, m_counter));
}

QByteArray PrtcRequestBuilder::keepAlive()
{
    return PrtcFrame::build(head(VLM_COMM_REQ_KEEP_ALIVE, m_counter));
}

QByteArray PrtcRequestBuilder::audioOpen()
{
    return PrtcFrame::build(head(VLM_COMM_REQ_AUDIO_OPEN, m_counter));
}

QByteArray PrtcRequestBuilder::audioData(QByteArrayView block)
{
    // Consecutive audio blocks carry the same number, so it cannot be used to tell them apart or
    // order them.
    return PrtcFrame::build(head(VLM_COMM_REQ_AUDIO_DATA, m_counter), block);
}

QByteArray PrtcRequestBuilder::audioClose()
{
    return PrtcFrame::build(head(VLM_COMM_REQ_AUDIO_CLOSE, m_counter));
}

QByteArray PrtcRequestBuilder::playLogin()
{
    // Raises the counter, so replies to earlier numbered requests stop matching once this frame is
    // built.
    return PrtcFrame::build(head(VLM_COMM_REQ_PLAY_LOGIN, next()));
}

QByteArray PrtcRequestBuilder::playInfo()
{
    return PrtcFrame::build(head(VLM_COMM_REQ_PLAY_INFO, next()));
}

QByteArray PrtcRequestBuilder::monthOfDay(quint16 year, quint8 month)
{
    PrtcHeader header = head(VLM_COMM_REQ_MONTH_OF_DAY, next());
    // The year takes bytes 12 and 13, low byte first, and the month byte 14: 2024 is sent as E8
    // 07.
    header.setU16(12, year);
    header.setU8(14, month);
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::dayOfHour(quint16 year, quint8 month, quint8 day)
{
    PrtcHeader header = head(VLM_COMM_REQ_DAY_OF_HOUR, next());
    header.setU16(12, year);
    header.setU8(14, month);
    // Follows the year and month laid out as in monthOfDay(), filling the last byte of the same
    // word.
    header.setU8(15, day);
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::playControl(quint8 subCode, quint32 value)
{
    PrtcHeader header = head(VLM_COMM_REQ_PLAY_CONTROL, next());
    // The sub-code goes into head byte 7 and its value into the word at 12; each call takes a new
    // number, even when both repeat.
    header.setParameter(subCode);
    header.setU32(12, value);
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::logList(quint8 days, quint32 firstSecond, quint64 kindMask)
{
    PrtcHeader header = head(VLM_COMM_REQ_LOG_LIST, m_counter);
    header.setParameter(days);
    header.setU32(12, firstSecond);
    // The 64-bit mask is sent as two words, low half first: 0x0000000500000003 puts 3 at offset 16
    // and 5 at offset 20.
    header.setU32(16, quint32(kindMask));
    header.setU32(20, quint32(kindMask >> 32));
    return PrtcFrame::build(header);
}

QByteArray PrtcRequestBuilder::upgradeInfo(quint32 headerWord, const std::array<quint32, 4>& kindSizes)
{
    // 20 bytes hold the header word and four sizes. Offsets here count from the payload, not the
    // frame, so the sizes land at 4, 8, 12 and 16.
    QByteArray payload(20, '\0');
    WireWriter w(payload.data(), Endian::Little);
    w.u32(0, headerWord);
    for (int i = 0; i < 4; ++i)
        w.u32(4 + 4 * i, kindSizes[size_t(i)]);
    return PrtcFrame::build(head(VLM_COMM_REQ_UPGRADE_INFO, m_counter), payload);
}

QByteArray PrtcRequestBuilder::upgradeData(quint8 partKind, QByteArrayView block)
{
    PrtcHeader header = head(VLM_COMM_REQ_UPGRADE_DATA, m_counter);
    // The part kind travels in the head, leaving the payload as the bare block; no block offset is
    // sent, so blocks must be sent in order.
    header.setParameter(partKind);
    return PrtcFrame::build(header, block);
}

QByteArray PrtcRequestBuilder::upgradeEnd()
{
    // Carries no payload and the same number as the upgrade frames before it, unless a numbered
    // request came in between.
    return PrtcFrame::build(head(VLM_COMM_REQ_UPGRADE_END, m_counter));
}
