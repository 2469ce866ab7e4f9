/*
 * Copies audio units into one buffer and cuts blocks from its front, each with a header derived
 * from the stored unit's. A unit of several blocks is split over repeated calls; smaller units
 * gather until their type's rule is met, and take returns null meanwhile. Split blocks have to be
 * drained through nextSplit before the next take, since a new unit replaces the buffer.
 */
#include "client/net/focus/FocusAudioGroup.h"

#include <algorithm>

void FocusAudioGroup::reset()
{
    m_buffer.clear();
    m_open = false;
    m_units = 0;
    m_splitAt = 0;
    m_splitLeft = 0;
}

const char* FocusAudioGroup::handOut(STREAM_FRAME_HEADER* out, int blocks, int blockSize)
{
    *out = m_header;
    out->wDataOffset = 0;
    out->wBlockCount = std::uint16_t(blocks);
    out->wBlockSize = std::uint16_t(blockSize);
    out->dwEntrySize = std::uint32_t(blocks * blockSize + STREAM_FRAME_HEADER::kWireSize);
    // Moved out of m_buffer so the pointer stays valid through later gathering and reset, until
    // the next hand-out replaces m_out.
    m_out = m_buffer.first(qsizetype(blocks) * blockSize);
    m_buffer.remove(0, m_out.size());
    return m_out.constData();
}

const char* FocusAudioGroup::nextSplit(STREAM_FRAME_HEADER* out)
{
    if (m_splitLeft <= 0)
        return nullptr;
    // A unit of 10 blocks leaves as 4, 4 and 2.
    const int blocks = std::min(m_splitLeft, kMaxBlocksOut);
    m_splitLeft -= blocks;
    return handOut(out, blocks, m_header.wBlockSize);
}

const char* FocusAudioGroup::take(const STREAM_FRAME_HEADER& unit, const char* data, STREAM_FRAME_HEADER* out)
{
    const int length = std::max<int>(unit.wBlockCount, 1) * unit.wBlockSize;
    if (unit.wBlockCount > 1) {
        // A split unit stands alone: a group being gathered is given up.
        reset();
        m_header = unit;
        m_buffer = QByteArray(data, length);
        m_splitLeft = unit.wBlockCount;
        return nextSplit(out);
    }
    if (unit.btAudioType != 6 && unit.btAudioType != 3) {
        // Formats without a grouping rule play unit by unit.
        reset();
        m_header = unit;
        m_buffer = QByteArray(data, length);
        return handOut(out, 1, length);
    }
    if (m_open && (unit.btChannel != m_header.btChannel || m_buffer.size() + length > kMaxGroupBytes)) {
        reset();
        return nullptr; // the unit of the other channel goes with the group
    }
    // The unit is not lost here: it opens the next group below, and only the gathered blocks are
    // dropped.
    if (m_open && unit.btAudioType == 6 && length != m_header.wBlockSize)
        reset(); // blocks of one group share their length
    if (!m_open) {
        m_open = true;
        m_units = 0;
        m_header = unit;
        m_buffer.clear();
    }
    m_buffer.append(data, length);
    ++m_units;
    const int unitSize = length;
    const char* group = nullptr;
    if (m_header.btAudioType == 6) {
        if (m_units >= kAdpcmGroup)
            group = handOut(out, m_units, unitSize);
    } else if (unitSize == 1024 || (unitSize > 0 && unitSize % 160 == 0)) {
        if (m_units >= 2) {
            // Two units of 320 bytes leave as 4 blocks of 160, two of 1024 as 2 blocks of 1024.
            const int block = unitSize == 1024 ? 1024 : 160;
            group = handOut(out, int(m_buffer.size()) / block, block);
        }
    } else {
        // A fifth of a second of sound: 8000 samples, one channel and 16 bits give 3200 bytes.
        const int target = m_header.wSamplesPerSec * m_header.btAudioChannels * (m_header.btBitsPerSample / 8) / 5;
        if (target <= 0)
            group = handOut(out, 1, int(m_buffer.size()));
        else if (m_buffer.size() >= target)
            group = handOut(out, 1, target); // the rest starts the next group
    }
    if (group) {
        m_units = m_buffer.isEmpty() ? 0 : 1;
        m_open = !m_buffer.isEmpty();
    }
    return group;
}
