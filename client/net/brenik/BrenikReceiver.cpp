/*
 * Cuts a byte stream into frames with a state machine that survives short reads. receive() asks
 * need() how much the current stage lacks, reads it to target(), and calls stageDone() once the
 * stage is full, which picks the next stage or hands the frame to the sink. Start, Head, Reply and
 * StreamHead fill one buffer from its first byte, while stream data goes directly into memory the
 * sink supplies. Skip and Drain read into a scratch area whose content is thrown away.
 */
#include "client/net/brenik/BrenikReceiver.h"

#include "client/net/NetLog.h"
#include "client/net/brenik/BrenikCommand.h"
#include "client/net/brenik/BrenikFrame.h"

#include <algorithm>

namespace {
constexpr qint64 kScratchSize = 64 * 1024;
// The marker is byte 5, so six bytes are the least that can be judged.
constexpr int kMarkerBytes = 6;
}

BrenikReceiver::BrenikReceiver(Sink& sink, qsizetype capacity)
    : m_sink(sink)
    , m_capacity(std::max<qsizetype>(capacity, kStreamHeadSize))
    , m_buffer(kStreamHeadSize)
{
}

void BrenikReceiver::reset()
{
    startOver();
    m_streamTarget = nullptr;
    m_gap.record();
}

qint64 BrenikReceiver::need() const
{
    switch (m_stage) {
    case Stage::Start:
        // startOver() leaves m_want alone, so Start has to use its own fixed size.
        return kMarkerBytes - m_have;
    case Stage::Drain:
        return kScratchSize;
    default:
        return m_want - m_have;
    }
}

char* BrenikReceiver::target()
{
    switch (m_stage) {
    case Stage::StreamData:
        return m_streamTarget + m_have;
    case Stage::Skip:
    case Stage::Drain:
        if (m_scratch.empty())
            m_scratch.resize(kScratchSize);
        return m_scratch.data();
    default:
        return m_buffer.data() + m_have;
    }
}

void BrenikReceiver::skip(qint64 n)
{
    // A skip of zero bytes goes directly to Start; as a stage it would ask for zero bytes, and
    // receive() stops on a read that returns none.
    m_have = 0;
    m_want = n;
    m_stage = n > 0 ? Stage::Skip : Stage::Start;
}

qint64 BrenikReceiver::receive(const ReadFn& read, qint64 budget, int maxTurns)
{
    qint64 consumed = 0;
    for (int turn = 0; turn < maxTurns && consumed < budget && !m_gap.exceeded(); ++turn) {
        qint64 ask = std::min(need(), budget - consumed);
        // A skipped frame can be longer than the scratch area, and each read starts at the area's
        // beginning, so a single read must not exceed it.
        if (m_stage == Stage::Skip)
            ask = std::min(ask, kScratchSize);
        const qint64 got = read(target(), ask);
        if (got <= 0)
            break;
        consumed += got;
        m_gap.taken(got);
        if (m_stage == Stage::Drain)
            continue;
        m_have += got;
        if (m_stage == Stage::Skip) {
            if (m_have == m_want) {
                m_gap.record(); // a frame whose head held, read off whole
                startOver();
            }
        } else if (need() == 0) {
            stageDone();
        }
    }
    if (m_stage == Stage::Drain)
        startOver(); // what the socket held is gone; the next notification starts afresh
    return consumed;
}

void BrenikReceiver::stageDone()
{
    const QByteArrayView head(m_buffer.data(), qsizetype(m_buffer.size()));
    switch (m_stage) {
    case Stage::Start: {
        const quint8 marker = quint8(m_buffer[5]);
        if (marker == BrenikFrame::kMarker) {
            m_stage = Stage::Head;
            m_want = BrenikFrame::kHeadSize;
        } else if (marker == 0x01 && BrenikFrame::lengthBig(head) == 2) {
            m_gap.record();
            startOver(); // a six-byte frame of its own
        } else {
            qCDebug(lcNet) << "BrenikReceiver: marker" << Qt::hex << marker << "drops what the socket holds";
            if (marker != 0x01)
                m_sink.streamBroken();
            m_stage = Stage::Drain;
        }
        return;
    }
    case Stage::Head: {
        const quint32 total = BrenikFrame::length24(head);
        // A long frame cannot say its length in the 16 bits its sender fills: 0xFFFC defers to the 24-bit total.
        const bool longFrame = BrenikFrame::lengthBig(head) == 0xFFFC;
        // The 16-bit length leaves out four bytes that the total counts: 36 goes with a total of
        // 40. A head that fails these tests is dropped without m_gap.record(), so its bytes still
        // count towards the overrun.
        if (!BrenikCommandTable::isKnown(BrenikFrame::command(head))
            || (!longFrame && !m_lenient && BrenikFrame::lengthBig(head) + 4 != total)
            || total < quint32(BrenikFrame::kHeadSize))
            return startOver();
        if (BrenikFrame::command(head) == COMMAND_LIVE_DATA) {
            if (total < quint32(kStreamHeadSize))
                return skip(qint64(total) - BrenikFrame::kHeadSize);
            // m_have is kept: the stream head includes the frame head already in the buffer, and
            // only the rest is read.
            m_stage = Stage::StreamHead;
            m_want = kStreamHeadSize;
            return;
        }
        if (qsizetype(total) > m_capacity) {
            qCDebug(lcNet) << "BrenikReceiver: reply of" << total << "bytes is larger than the reassembly buffer";
            return skip(qint64(total) - BrenikFrame::kHeadSize);
        }
        // Growing may move the storage, so head must not be used after this; the nested
        // stageDone() takes a view of its own.
        if (m_buffer.size() < total)
            m_buffer.resize(total);
        m_stage = Stage::Reply;
        m_want = total;
        if (total == quint32(BrenikFrame::kHeadSize))
            stageDone(); // nothing more to read
        return;
    }
    case Stage::Reply:
        m_gap.record();
        // The reader is back at Start before the sink runs. The buffer and m_want are untouched by
        // that, so the view still covers the frame, but only until the next read overwrites it.
        startOver();
        m_sink.replyFrame(QByteArrayView(m_buffer.data(), m_want));
        return;
    case Stage::StreamHead: {
        const int length = int(BrenikFrame::length24(head)) - kStreamHeadSize;
        m_streamTarget = m_sink.streamBuffer(m_buffer.data(), length);
        if (!m_streamTarget)
            return skip(length);
        if (length == 0) {
            m_gap.record();
            startOver();
            m_sink.streamComplete(m_buffer.data());
            return;
        }
        m_stage = Stage::StreamData;
        // From here m_have counts from the sink's memory, not from m_buffer, where the stream head
        // stays intact for streamComplete().
        m_have = 0;
        m_want = length;
        return;
    }
    case Stage::StreamData:
        m_gap.record();
        startOver();
        m_streamTarget = nullptr;
        m_sink.streamComplete(m_buffer.data());
        return;
    case Stage::Skip:
    case Stage::Drain:
        return;
    }
}
