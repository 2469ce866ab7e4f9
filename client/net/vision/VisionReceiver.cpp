/*
 * Reassembles packets from a byte stream that may break anywhere. Receive runs a state machine:
 * each pass asks the current stage where its bytes go and how many it lacks, reads them, and lets
 * the stage's finishing method choose the next one. Stage and counters live in members, so a later
 * call continues where the last one stopped. Whole packets leave through the packet handler or, by
 * way of the ring, the frame handler.
 */
#include "client/net/vision/VisionReceiver.h"

#include "client/net/NetLog.h"

#include <algorithm>

using namespace VisionPacket;

VisionReceiver::VisionReceiver(std::function<bool(std::uint32_t)> accepts, FrameRing *ring)
    : m_accepts(std::move(accepts)), m_ring(ring)
{
}

void VisionReceiver::Reset()
{
    // A half-filled ring entry must be given back first; m_entryOpen is set only after OpenEntry
    // succeeded, so m_ring is not null here.
    if (m_entryOpen)
        m_ring->AbortEntry();
    m_entryOpen = false;
    m_stage = Stage::Header;
    m_got = 0;
    m_skipLeft = 0;
    // Restarts the byte count behind Overrun, so a new connection does not inherit the old one's
    // total.
    m_gap.record();
}

qint64 VisionReceiver::Receive(const ReadFn &read, qint64 budget)
{
    qint64 taken = 0;
    std::array<char, 4096> scratch;
    // Three limits end the loop besides a dry socket: the pass count, the budget, and too many
    // bytes without a whole packet.
    for (int pass = 0; pass < kMaxPasses && taken < budget && !m_gap.exceeded(); ++pass) {
        const qint64 left = budget - taken;
        char *dest = nullptr;
        qint64 want = 0;
        switch (m_stage) {
        case Stage::Header:
            dest = m_buffer.data() + m_got;
            // With 4 header bytes from an earlier call, this asks for the other 7 and appends
            // them.
            want = kHeaderSize - m_got;
            break;
        case Stage::Small:
            dest = m_buffer.data() + kHeaderSize + m_got;
            want = qint64(m_header.payloadLength) - m_got;
            break;
        case Stage::Data:
            dest = m_ring->WriteCursor();
            want = m_ring->WriteRoom();
            break;
        case Stage::Skip:
            dest = scratch.data();
            want = std::min<qint64>(m_skipLeft, qint64(scratch.size()));
            break;
        }
        // No read goes past the current stage or the budget, so bytes of the next packet stay in
        // the socket.
        const qint64 n = want > 0 ? read(dest, std::min(want, left)) : 0;
        if (n < 0)
            break;
        // Nothing available for now; the stage is kept for the next call.
        if (n == 0 && want > 0)
            break;
        taken += n;
        m_gap.taken(n);
        switch (m_stage) {
        case Stage::Header:
            m_got += int(n);
            if (m_got == kHeaderSize)
                headerDone();
            break;
        case Stage::Small:
            m_got += int(n);
            if (m_got == int(m_header.payloadLength))
                smallDone();
            break;
        case Stage::Data:
            m_ring->Advance(int(n));
            if (m_ring->WriteRoom() == 0)
                dataDone();
            break;
        case Stage::Skip:
            m_skipLeft -= n;
            if (m_skipLeft == 0) {
                m_gap.record(); // a packet of an accepted command, read off whole
                m_stage = Stage::Header;
            }
            break;
        }
    }
    return taken;
}

// Decides the fate of a packet from its header alone: retry as a header, ring entry, small buffer
// or skip.
void VisionReceiver::headerDone()
{
    m_got = 0;
    const auto header = Parse(m_buffer.data());
    if (!header || !m_accepts(header->command)) {
        qCDebug(lcNet) << "vision: header dropped";
        return; // the next 11 bytes are read as a header
    }
    m_header = *header;
    // Held in 64 bits because the field can reach 4294967295, which an int cannot hold.
    const qint64 length = m_header.payloadLength;
    if (m_ring && m_header.command == STREAM_RSP_DATA) {
        // The order matters: the size is compared with the ring before it is narrowed to int, and
        // OpenEntry runs only for a length that passed.
        if (length < kMediaHeaderSize || length > m_ring->Size() || !m_ring->OpenEntry(int(length))) {
            qCDebug(lcNet) << "vision: data packet of" << length << "bytes dropped";
            startSkip(length);
            return;
        }
        m_entryOpen = true;
        m_stage = Stage::Data;
        if (length == 0)
            dataDone();
        return;
    }
    // The payload lies behind the 11 header bytes in the 1024-byte m_buffer, so 1013 fits exactly
    // and 1014 would overflow it.
    if (length > kMaxSmallPayload) {
        qCDebug(lcNet) << "vision: packet of" << length << "bytes dropped";
        startSkip(length);
        return;
    }
    m_stage = Stage::Small;
    if (length == 0)
        smallDone();
}

void VisionReceiver::smallDone()
{
    // The state is back at Header before the handler runs, so a Reset from inside it finds nothing
    // half done. The view points into m_buffer, which later packets overwrite; a handler must copy
    // what it wants to keep.
    m_gap.record();
    m_stage = Stage::Header;
    m_got = 0;
    if (m_onPacket)
        m_onPacket(m_header.command, QByteArrayView(m_buffer.data() + kHeaderSize, qsizetype(m_header.payloadLength)));
}

void VisionReceiver::dataDone()
{
    m_gap.record();
    m_stage = Stage::Header;
    m_got = 0;
    // Cleared before the commit, so a Reset called from the frame handler cannot abort an entry
    // already finished.
    m_entryOpen = false;
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_LIVE_VIDEO; // the reader takes the real kind from the media header
    if (m_ring->CommitEntry(h) && m_onFrame)
        m_onFrame();
}

void VisionReceiver::startSkip(qint64 bytes)
{
    m_skipLeft = bytes;
    // With nothing to skip, the next bytes are already a header.
    m_stage = bytes > 0 ? Stage::Skip : Stage::Header;
}
