/*
 * Runs a state machine over the byte stream: a head is collected, the sink chooses a route, and
 * the body then goes to the control buffer, the sink's own buffer or scratch space. receive()
 * drives it and may stop at any byte, since m_stage and m_have carry the position to the next
 * call. After a protocol error it reads nothing more until reset().
 */
#include "client/net/velmar/PrtcReceiver.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr qsizetype kScratchSize = 64 * 1024;
}

// The capacity is raised to at least 36 bytes, room for a control frame with an empty payload.
PrtcReceiver::PrtcReceiver(Sink& sink, qsizetype controlCapacity)
    : m_sink(sink)
    , m_controlCapacity(std::max<qsizetype>(controlCapacity, PrtcHeader::kSize + PrtcHeader::kEndMarkSize))
    , m_buffer(PrtcHeader::kSize)
{
}

void PrtcReceiver::reset()
{
    m_stage = Stage::Header;
    m_have = 0;
    m_mediaTarget = nullptr;
    m_failed = false;
}

void PrtcReceiver::skipCurrentFrame()
{
    if (m_stage != Stage::Media)
        return;
    // m_have is kept, so the rest of the body is still counted and the next head is found where it
    // should be.
    m_stage = Stage::Skip;
    m_mediaTarget = nullptr;
}

void PrtcReceiver::fail(const QString& reason)
{
    m_failed = true;
    m_stage = Stage::Header;
    m_have = 0;
    m_sink.protocolError(reason);
}

char* PrtcReceiver::bodyTarget()
{
    switch (m_stage) {
    case Stage::Control:
        return m_buffer.data() + PrtcHeader::kSize + m_have;
    case Stage::Media:
        return m_mediaTarget + m_have;
    case Stage::Skip:
        if (m_scratch.empty())
            m_scratch.resize(kScratchSize);
        // Each skipped piece overwrites the last from the start of the buffer, so a long frame
        // needs no more than 64 KB.
        return m_scratch.data();
    case Stage::Header:
    case Stage::Held:
        break;
    }
    return m_buffer.data() + m_have;
}

PrtcReceiver::Result PrtcReceiver::receive(const ReadFn& read, qint64 budget, int maxTurns)
{
    Result result;
    // The held frame's head is already consumed, so the sink is asked again with the stored header
    // before any new byte is read.
    if (m_stage == Stage::Held && !m_failed) {
        openMedia();
        if (m_stage == Stage::Held)
            return result;
    }
    for (int turn = 0; turn < maxTurns && result.consumed < budget && !m_failed; ++turn) {
        // Never asks past the current head or body, so no bytes of the next frame are taken early.
        // A payload of 100 needs 104 body bytes.
        const quint64 need = m_stage == Stage::Header ? PrtcHeader::kSize - m_have : m_header.bodyLength() - m_have;
        qint64 ask = qint64(std::min<quint64>(need, quint64(budget - result.consumed)));
        if (m_stage == Stage::Skip)
            ask = std::min<qint64>(ask, kScratchSize);
        const qint64 got = read(bodyTarget(), ask);
        // Both 0 and -1 end the call without setting failed; a partly read frame stays in place
        // for the next call.
        if (got <= 0)
            break;
        result.consumed += got;
        m_have += quint64(got);
        if (m_stage == Stage::Header) {
            if (m_have == PrtcHeader::kSize)
                headerComplete();
            if (m_stage == Stage::Held)
                break;
        } else if (m_have == m_header.bodyLength()) {
            bodyComplete();
        }
    }
    result.failed = m_failed;
    return result;
}

void PrtcReceiver::headerComplete()
{
    m_header = PrtcHeader::fromBytes(reinterpret_cast<const uchar*>(m_buffer.data()));
    m_have = 0;
    if (!m_header.hasStartMark())
        return fail(QStringLiteral("Invalid frame start"));
    // Comes before routing and sizing, so neither the sink nor the buffer ever sees a length above
    // the limit.
    if (m_header.payloadLength() > kMaxPayload)
        return fail(QStringLiteral("Invalid frame length"));

    switch (m_sink.route(m_header)) {
    case Route::Control:
        if (qint64(m_header.bodyLength()) + PrtcHeader::kSize > m_controlCapacity) {
            m_stage = Stage::Skip;
        } else {
            // The buffer only grows. The payload lands behind the 32 head bytes: 100 payload bytes
            // need 32 + 104 = 136.
            if (m_buffer.size() < PrtcHeader::kSize + m_header.bodyLength())
                m_buffer.resize(PrtcHeader::kSize + m_header.bodyLength());
            m_stage = Stage::Control;
        }
        break;
    case Route::Media:
        openMedia();
        break;
    case Route::Skip:
        m_stage = Stage::Skip;
        break;
    }
    // The end mark alone is still to come for an empty payload; nothing completes here.
}

void PrtcReceiver::openMedia()
{
    if (m_sink.holdMedia(m_header)) {
        m_stage = Stage::Held;
        return;
    }
    m_mediaTarget = m_sink.mediaBuffer(m_header);
    m_stage = m_mediaTarget ? Stage::Media : Stage::Skip;
}

void PrtcReceiver::bodyComplete()
{
    const Stage stage = m_stage;
    const char* body = stage == Stage::Control ? m_buffer.data() + PrtcHeader::kSize : m_mediaTarget;
    // The state returns to Header before the sink is called, so its callbacks find the receiver
    // between frames. Skipped frames end here without an end mark check, as their bytes were not
    // kept.
    m_stage = Stage::Header;
    m_have = 0;
    m_mediaTarget = nullptr;
    if (stage == Stage::Skip)
        return;
    if (qFromLittleEndian<quint32>(body + m_header.payloadLength()) != PrtcHeader::kEndMark)
        return fail(QStringLiteral("Invalid frame end"));
    // The view points into m_buffer, which later frames overwrite, so the sink must copy what it
    // wants to keep.
    if (stage == Stage::Control)
        m_sink.controlFrame(m_header, QByteArrayView(body, m_header.payloadLength()));
    else
        m_sink.mediaComplete(m_header);
}
