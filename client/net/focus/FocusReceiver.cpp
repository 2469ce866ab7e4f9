/*
 * Runs a state machine in which each stage names how many bytes it wants and where they go.
 * receive reads no further than the current stage's end, and stageDone then chooses the next
 * stage: a head leads to a reply, a stream type or a skip, and a stream type to properties, a unit
 * or a skip. A unit head grows in steps until the media position is known, then the media go to
 * the sink and what follows them is skipped. Partial reads keep their stage, so a packet may span
 * many calls.
 */
#include "client/net/focus/FocusReceiver.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"
#include "client/net/focus/FocusPacket.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr qint64 kScratchSize = 64 * 1024;
constexpr int kHead = FocusPacket::kHeadSize;
constexpr qint64 kUnitFixed = 11;           // channel, data type, unit size, flags, time stamp
constexpr qint64 kMaxUnit = 0x400000;
constexpr int kChannels = 16;
}

// The minimum of 512 payload bytes also covers the longest unit head, 11 + 5 + 1 + 4 + 1 + 255 =
// 277 bytes, so unitStep never has to grow the buffer.
FocusReceiver::FocusReceiver(Sink& sink, qsizetype capacity, bool playback)
    : m_sink(sink)
    , m_capacity(std::max<qsizetype>(capacity, kHead + 512))
    , m_playback(playback)
    , m_buffer(size_t(kHead + 512))
{
}

void FocusReceiver::reset()
{
    startOver();
    m_oversize = 0;
    m_failed = false;
    m_gap.record();
}

// Leaves the oversize count alone, since it has to survive from one packet to the next.
void FocusReceiver::startOver()
{
    m_stage = Stage::Head;
    m_have = 0;
    m_want = kHead;
    m_mediaTarget = nullptr;
    m_afterMedia = 0;
    m_held = false;
}

// With nothing to skip it goes straight to the next head, because a read of 0 bytes would end the
// round in receive.
void FocusReceiver::skip(qint64 n)
{
    m_stage = n > 0 ? Stage::Skip : Stage::Head;
    m_have = 0;
    m_want = n > 0 ? n : kHead;
}

char* FocusReceiver::target()
{
    switch (m_stage) {
    case Stage::Media:
        return m_mediaTarget + m_have;
    case Stage::Skip:
        // Skipped bytes overwrite each other at the start of the scratch buffer, which is why
        // receive caps each such read at its size.
        if (m_scratch.empty())
            m_scratch.resize(kScratchSize);
        return m_scratch.data();
    default:
        return m_buffer.data() + m_have;
    }
}

qint64 FocusReceiver::receive(const ReadFn& read, qint64 budget, int maxTurns)
{
    qint64 consumed = 0;
    m_stopRound = false;
    // m_want is 0 on a new receiver, so the first call sets up the head stage here.
    if (m_want == 0)
        startOver();
    // The held unit's head is still whole in the buffer, so unitStep can parse it again and repeat
    // the question to the sink before anything is read.
    if (m_held && !m_failed) {
        m_held = false;
        unitStep();
        if (m_held)
            return 0;
    }
    for (int turn = 0; turn < maxTurns && consumed < budget && !m_failed && !m_stopRound; ++turn) {
        qint64 ask = std::min(m_want - m_have, budget - consumed);
        if (m_stage == Stage::Skip)
            ask = std::min(ask, kScratchSize);
        const qint64 got = read(target(), ask);
        if (got <= 0)
            break;
        consumed += got;
        m_gap.taken(got);
        m_have += got;
        if (m_have == m_want)
            stageDone();
        // Checked after stageDone, so that a known head completed by this read has already
        // restarted the count.
        if (m_gap.exceeded() && !m_failed) {
            m_failed = true;
            m_sink.protocolError(QStringLiteral("No packet of a known code in %1 bytes").arg(kMaxGapBytes));
        }
    }
    return consumed;
}

void FocusReceiver::headDone()
{
    const WireReader r(m_buffer.data(), Endian::Big);
    m_code = r.u32(0);
    m_return = r.u32(4);
    m_size = r.u32(8);
    if (!(m_playback ? FocusPacket::isPlaybackReply(m_code) : FocusPacket::isLiveReply(m_code))) {
        if (!m_sink.loggedIn()) {
            m_sink.unknownBeforeLogin(m_code);
            m_stopRound = true;
        } else {
            qCDebug(lcNet) << "Can not find ProtoID =" << Qt::hex << m_code;
        }
        return skip(m_size);
    }
    m_gap.record(); // a packet of a known code, whatever its size turns out to bring
    // Stream packets pass the capacity check below, as their media never enter this buffer; only
    // the channel and data type are fetched first.
    if (m_code == FocusPacket::RSP_STREAM_MAIN) {
        if (m_size < 2)
            return skip(m_size);
        m_stage = Stage::StreamType;
        m_want = kHead + 2;
        return;
    }
    // Log pages may be larger than any other reply: the buffer grows for them and shrinks afterwards.
    const bool logPage = !m_playback && m_code == FocusPacket::RSP_LOG_LIST;
    if (logPage && m_size > kMaxLogList) {
        qCDebug(lcNet) << "FocusReceiver: device log page of" << m_size << "bytes skipped";
        return skip(m_size);
    }
    if (!logPage && kHead + m_size > m_capacity) {
        qCDebug(lcNet) << "FocusReceiver: packet" << Qt::hex << m_code << Qt::dec << "of" << m_size
                       << "bytes does not fit the buffer";
        if (++m_oversize >= kMaxOversize) {
            m_failed = true;
            m_sink.protocolError(QStringLiteral("Packets larger than the buffer"));
            return;
        }
        return skip(m_size);
    }
    m_oversize = 0;
    if (m_buffer.size() < size_t(kHead + m_size))
        m_buffer.resize(size_t(kHead + m_size));
    m_stage = Stage::Reply;
    m_want = kHead + m_size;
    // The 12 head bytes already fill the stage, and a further read would ask for 0 bytes.
    if (m_size == 0)
        stageDone();
}

void FocusReceiver::stageDone()
{
    switch (m_stage) {
    case Stage::Head:
        return headDone();
    case Stage::Reply: {
        // The stage is set back before the sink runs, so the next head is already expected by
        // then. The payload is a view into m_buffer, valid only until the call returns, and the
        // buffer may shrink only after it.
        const quint32 code = m_code, result = m_return;
        const QByteArrayView payload(m_buffer.data() + kHead, m_size);
        startOver();
        m_sink.reply(code, result, payload);
        if (m_buffer.size() > size_t(m_capacity)) {
            m_buffer.resize(size_t(m_capacity));
            m_buffer.shrink_to_fit();
        }
        return;
    }
    case Stage::StreamType: {
        m_oversize = 0;
        if (m_return != FocusPacket::kSuccess) {
            m_sink.streamReport(quint8(m_buffer[kHead]), m_return);
            return skip(m_size - 2);
        }
        const int type = quint8(m_buffer[kHead + 1]);
        if (type == 0) {
            if (kHead + m_size > m_capacity)
                return skip(m_size - 2);
            if (m_buffer.size() < size_t(kHead + m_size))
                m_buffer.resize(size_t(kHead + m_size));
            m_stage = Stage::Properties;
            m_want = kHead + m_size;
            if (m_size == 2)
                stageDone();
            return;
        }
        if (type == 1) {
            m_stage = Stage::Unit;
            // The two bytes already read belong to the unit head, so m_have stays and reading goes
            // on behind them.
            m_want = kHead + std::min(kUnitFixed, m_size);
            if (m_size <= 2)
                stageDone();
            return;
        }
        if (type == 2)
            qCDebug(lcNet) << "Typeofdata MAIN_TYPE_OF_RESERVED_DATA pProtoHeaderData->nSize = " << m_size;
        else
            qCDebug(lcNet) << "Unknown Type";
        return skip(m_size - 2);
    }
    case Stage::Properties: {
        const QByteArrayView payload(m_buffer.data() + kHead, m_size);
        startOver();
        return m_sink.properties(payload);
    }
    case Stage::Unit:
        return unitStep();
    case Stage::Media:
        m_mediaTarget = nullptr;
        m_sink.mediaComplete();
        return skip(m_afterMedia);
    case Stage::Skip:
        return startOver();
    }
}

// The unit head has parts whose presence the bytes before them decide; each step asks for the next part.
void FocusReceiver::unitStep()
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data() + kHead);
    const qint64 have = m_want - kHead;   // payload bytes in the buffer
    // Raises the target without touching m_have, so the next read appends. The cap at the packet's
    // end keeps bytes of the next packet out of this head.
    auto more = [this](qint64 n) {
        const qint64 want = std::min<qint64>(m_want + n, kHead + m_size);
        if (want == m_want) { // the packet ended inside the unit head
            startOver();
            return;
        }
        m_want = want;
    };
    if (have < kUnitFixed)
        return startOver();
    // Flag 0x40 puts 5 more bytes before the option byte, a nonzero option byte adds 4, and the
    // next byte counts those that remain before the media. With all three absent the media start
    // at offset 13.
    const bool extended = p[6] & 0x40;
    const qint64 optionAt = kUnitFixed + (extended ? 5 : 0);
    if (have < optionAt + 1)
        return more(optionAt + 1 - have);
    const qint64 replicatedAt = optionAt + 1 + (p[optionAt] ? 4 : 0);
    if (have < replicatedAt + 1)
        return more(replicatedAt + 1 - have);
    const qint64 mediaAt = replicatedAt + 1 + p[replicatedAt];
    if (have < mediaAt)
        return more(mediaAt - have);

    const int channel = p[0];
    const qint64 unitSize = WireReader(p, Endian::Little).u32(2);
    const qint64 rest = m_size - mediaAt;
    // The unit size leaves out the first two bytes: a size of 1011 with media at 13 gives 1000.
    // The clamp turns a size smaller than the head into 0 and cuts one that runs past the packet.
    const qint64 length = std::clamp<qint64>(unitSize - mediaAt + 2, 0, rest);
    const quint8 flags = p[6];
    const quint32 timestamp = WireReader(p, Endian::Little).u32(7);
    char* to = nullptr;
    if (channel >= kChannels)
        qCDebug(lcNet) << "FocusReceiver: unit of channel" << channel << "dropped";
    else if (length > kMaxUnit)
        qCDebug(lcNet) << "Data Unit Size Error";
    else if (m_sink.holdMedia(channel, flags, timestamp, int(length))) {
        // Stage, m_have and m_want stay as they are, which lets the next receive take up this same
        // unit.
        m_held = true;
        m_stopRound = true;
        return;
    } else
        to = m_sink.mediaBuffer(channel, flags, timestamp, int(length));
    // The rest of the packet must still be read off, or the next head would be taken from the
    // middle of the media.
    if (!to)
        return skip(rest);
    m_stage = Stage::Media;
    m_mediaTarget = to;
    // From here m_have counts media bytes from the sink's pointer, no longer bytes of the packet.
    m_have = 0;
    m_want = length;
    m_afterMedia = rest - length;
    if (length == 0)
        stageDone();
}
