/*
 * Cuts a recorder's byte stream into records and stores the media data in a frame ring without an
 * extra copy. Receive() is a state machine: Sync finds a start marker, findRecord() reads type and
 * length, and the record then goes through Control, or through MediaHeader, Held and MediaData;
 * Skip discards the rest of a refused or damaged one. State survives between calls, so a record
 * may arrive in pieces of any size. The callbacks run inside Receive() and may call Reset(), which
 * m_generation makes visible to the code still running.
 */
#include "client/net/pellam/PellamStreamReader.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kStart[4] = {'\xFB', '\xFB', '\xFB', '\xFC'};
constexpr char kEnd[4] = {'\xFB', '\xFB', '\xFB', '\xFD'};
constexpr int kMarker = 4;
} // namespace

PellamStreamReader::PellamStreamReader(std::uint8_t mediaType, FrameRing *ring) : m_mediaType(mediaType), m_ring(ring) {}

void PellamStreamReader::Reset()
{
    // An entry is open in the ring during this stage alone.
    if (m_stage == Stage::MediaData)
        m_ring->AbortEntry();
    m_stage = Stage::Sync;
    m_held = 0;
    m_need = 0;
    m_entryData = nullptr;
    m_skipLeft = 0;
    m_gap.record();
    // Tells a Receive() or mediaDone() further up the stack that its record is gone.
    ++m_generation;
}

qint64 PellamStreamReader::Receive(const ReadFn &read, qint64 budget)
{
    qint64 taken = 0;
    const unsigned generation = m_generation;
    // A media record is waiting for room in the ring. Nothing is read until it fits, which leaves
    // the following bytes with the source.
    if (m_stage == Stage::Held && !openMedia())
        return 0;
    // The limits on passes and bytes make one call finite even when the source has data without
    // end. The gap check stops it after too many bytes without a complete record.
    for (int pass = 0; pass < kMaxPasses && taken < budget && !resetBy(generation) && !m_gap.exceeded(); ++pass) {
        const qint64 left = budget - taken;
        qint64 got = 0;
        switch (m_stage) {
        case Stage::Sync:
            // Never more than one record header ahead: a marker at the window's start then ends exactly on it.
            got = read(m_buffer.data() + m_held, std::min<qint64>(kRecordHeader - m_held, left));
            break;
        case Stage::Control:
        case Stage::MediaHeader:
            got = read(m_buffer.data() + m_held, std::min<qint64>(m_need - m_held, left));
            break;
        case Stage::MediaData:
            // Reads straight into the ring entry, never past its end, so the next record's bytes
            // stay in the source.
            got = read(m_ring->WriteCursor(), std::min<qint64>(m_ring->WriteRoom(), left));
            break;
        case Stage::Skip: {
            std::array<char, 4096> sink;
            got = read(sink.data(), std::min<qint64>({qint64(sink.size()), m_skipLeft, left}));
            break;
        }
        case Stage::Held:
            return taken;
        }
        // An error hides the count of bytes already taken in this call; they have been processed
        // all the same.
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        taken += got;
        m_gap.taken(got);

        switch (m_stage) {
        case Stage::Sync:
            m_held += int(got);
            findRecord();
            break;
        case Stage::Control:
            m_held += int(got);
            if (m_held == m_need) {
                // The state is made ready for the next record before the callback, so a Reset()
                // made there is not overwritten.
                m_stage = Stage::Sync;
                m_held = 0;
                m_gap.record();
                // The buffer is only written by later reads, so the payload stays valid during the call.
                if (m_type != kFiller && m_onControl)
                    m_onControl(m_id, m_type, QByteArrayView(m_buffer.data() + kRecordHeader, m_length));
            }
            break;
        case Stage::MediaHeader:
            m_held += int(got);
            if (m_held == m_need) {
                if (!PellamMediaHeader::Parse(QByteArrayView(m_buffer.data() + kRecordHeader, PellamMediaHeader::kSize),
                                              &m_media)) {
                    qCDebug(lcNet) << "pellam: media record without its frame header, looking for the next record";
                    resync();
                    break;
                }
                const qint64 rest = qint64(m_length) - PellamMediaHeader::kSize; // data bytes behind the header
                m_held = 0;
                if (m_media.dataLength < 0 || m_media.dataLength != rest || m_media.channel >= 16) {
                    qCDebug(lcNet) << "pellam: damaged media record dropped";
                    // The outer length is still believed: a record length of 1080 leaves 1000 data
                    // bytes, and skipping 1004 lands on the next start marker.
                    skip(rest + kMarker);
                    break;
                }
                // Set first, because openMedia() leaves the stage alone when the ring is full. The
                // next pass then returns, and the next Receive() tries again.
                m_stage = Stage::Held;
                openMedia();
            }
            break;
        case Stage::MediaData:
            m_ring->Advance(int(got));
            if (m_ring->WriteRoom() == 0)
                mediaDone();
            break;
        case Stage::Skip:
            m_skipLeft -= got;
            if (m_skipLeft == 0)
                m_stage = Stage::Sync;
            break;
        case Stage::Held:
            break;
        }
    }
    return taken;
}

bool PellamStreamReader::openMedia()
{
    const int rest = m_media.dataLength;
    // Waits rather than overwrite what the window has not read yet. Without such a reader the
    // entry is opened at once.
    if (m_ring->KeepsUnread(FrameRing::kWindowReader) && !m_ring->RoomFor(rest))
        return false;
    if (!m_ring->OpenEntry(rest)) {
        // Set up before the callback so that a Reset() in it has the last word. True means the
        // record is dealt with, though not stored.
        skip(qint64(rest) + kMarker);
        if (m_onRefused)
            m_onRefused();
        return true;
    }
    // Taken before the first byte arrives; mediaDone() needs the start of the data after the
    // cursor has moved on.
    m_entryData = m_ring->WriteCursor();
    m_stage = Stage::MediaData;
    return true;
}

void PellamStreamReader::findRecord()
{
    const char *begin = m_buffer.data();
    const char *found = std::search(begin, begin + m_held, std::begin(kStart), std::end(kStart));
    if (found == begin + m_held) {
        // Keep what could still be the first bytes of a marker.
        const int keep = std::min(m_held, kMarker - 1);
        // A marker can be split between two reads: after FB FB FB, a single FC completes it. The
        // regions may overlap, hence memmove.
        std::memmove(m_buffer.data(), begin + m_held - keep, size_t(keep));
        m_held = keep;
        return;
    }
    if (found != begin) {
        m_held -= int(found - begin);
        std::memmove(m_buffer.data(), found, size_t(m_held));
    }
    if (m_held < kRecordHeader)
        return;
    const WireReader r(m_buffer.data(), Endian::Big);
    m_id = r.u8(4);
    m_type = r.u8(5);
    m_length = std::int32_t(r.u32(6));
    if (m_type == kRefused || m_type == kLogin || m_type == kFiller) {
        // The whole control record, both markers included, has to fit in m_buffer. A length of
        // 2^31 or more shows up as negative.
        if (m_length < 0 || m_length > kHoldBytes - kRecordHeader - kMarker) {
            qCDebug(lcNet) << "pellam: control record larger than the buffer dropped";
            return resync();
        }
        m_need = kRecordHeader + m_length + kMarker; // the end marker of a control record is not checked
        m_stage = Stage::Control;
    } else if (m_type == m_mediaType) {
        // The lower bound is tested first, so the subtraction cannot go below zero.
        if (m_length < PellamMediaHeader::kSize || m_length - PellamMediaHeader::kSize > PellamMediaHeader::kMaxDataLength) {
            qCDebug(lcNet) << "pellam: media record of impossible length dropped";
            return resync();
        }
        m_need = kRecordHeader + PellamMediaHeader::kSize;
        m_stage = Stage::MediaHeader;
    } else {
        return resync();
    }
}

// Gives up the marker at the front of the buffer and searches on from its second byte. It and
// findRecord() call each other, but each round drops at least one byte, so this ends.
void PellamStreamReader::resync()
{
    // Look for the next marker behind this one.
    m_stage = Stage::Sync;
    m_held = std::max(0, m_held - 1);
    std::memmove(m_buffer.data(), m_buffer.data() + 1, size_t(m_held));
    if (m_held > kRecordHeader)
        m_held = kRecordHeader; // bytes beyond a record header never reach the buffer in sync
    findRecord();
}

void PellamStreamReader::mediaDone()
{
    const int length = m_media.dataLength;
    STREAM_FRAME_HEADER header;
    // The end marker was read into the ring right behind the data, so the entry's room has to
    // include its four bytes.
    if (std::memcmp(m_entryData + length, kEnd, kMarker) != 0) {
        qCDebug(lcNet) << "pellam: media record with a wrong end marker dropped";
        m_ring->AbortEntry();
        m_entryData = nullptr;
        m_stage = Stage::Sync;
        return;
    }
    m_gap.record();
    const unsigned generation = m_generation;
    // The stage is still MediaData here, so a Reset() in the callback aborts the open entry
    // itself. The callback fills the header that is committed with the data.
    const bool keep = m_onFrame && m_onFrame(m_media, m_entryData, &header);
    if (resetBy(generation))
        return; // the entry went with the reset
    m_entryData = nullptr;
    m_stage = Stage::Sync;
    // Without a frame callback, or when it declines the frame, the entry is given back and
    // m_onStored stays silent.
    if (keep && m_ring->CommitEntry(header)) {
        if (m_onStored)
            m_onStored();
    } else {
        m_ring->AbortEntry();
    }
}

void PellamStreamReader::skip(qint64 bytes)
{
    // Sync starts with an empty buffer once the bytes are gone.
    m_held = 0;
    m_skipLeft = bytes;
    m_stage = Stage::Skip;
}
