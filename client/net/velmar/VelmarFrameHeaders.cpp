/*
 * Fills the ring entry header of a video or audio frame from its PRTC head. Video also advances
 * two counters per channel, so each frame must pass through once and in order of arrival; audio
 * keeps no state.
 */
#include "client/net/velmar/VelmarFrameHeaders.h"

#include "client/net/velmar/PrtcFrameType.h"

namespace {
constexpr std::uint8_t kVideoCodecH264 = 2;
constexpr std::uint8_t kAudioMuLaw = 3;
constexpr std::uint32_t kEntryOverhead = 48 + 4;
}

void VelmarFrameHeaders::reset()
{
    m_frameIndex.fill(0);
    m_group.fill(0);
}

// The channel indexes the counters unchecked, so channelValid() must hold before the call.
STREAM_FRAME_HEADER VelmarFrameHeaders::video(const PrtcHeader& head, std::uint32_t frameKind, bool pal)
{
    const int c = head.parameter();
    // A mark of 0 opens a new group and restarts the index. Group numbers run from 0 to 254 and
    // then wrap, so 255 does not occur; the first group after reset() is number 1.
    if (head.u8(PrtcMedia::kFrameTypeMark) == 0) {
        m_group[c] = std::uint8_t((m_group[c] + 1) % 255);
        m_frameIndex[c] = 0;
    } else {
        ++m_frameIndex[c];
    }
    STREAM_FRAME_HEADER h;
    h.dwEntrySize = head.payloadLength() + kEntryOverhead;
    h.dwFrameKind = frameKind;
    h.dwSeconds = head.u32(PrtcMedia::kSeconds);
    h.wMilliseconds = head.u16(PrtcMedia::kMilliseconds);
    h.btChannel = std::uint8_t(c);
    h.btFlags = pal ? 1 : 0;
    h.wWidth = head.u16(PrtcMedia::kWidth);
    h.wHeight = head.u16(PrtcMedia::kHeight);
    h.dwDataSize = head.payloadLength();
    h.wFrameIndex = std::uint16_t(m_frameIndex[c]);
    h.btGopID = m_group[c];
    h.btSequence = head.u8(PrtcMedia::kFrameSequence);
    h.btVideoCodec = kVideoCodecH264;
    return h;
}

STREAM_FRAME_HEADER VelmarFrameHeaders::audio(const PrtcHeader& head, std::uint32_t frameKind)
{
    const std::uint32_t length = head.payloadLength();
    STREAM_FRAME_HEADER h;
    h.dwEntrySize = length + kEntryOverhead;
    h.dwFrameKind = frameKind;
    h.dwSeconds = head.u32(PrtcMedia::kSeconds);
    h.wMilliseconds = head.u16(PrtcMedia::kMilliseconds);
    h.btChannel = head.parameter();
    // The sound format is fixed here rather than read from the head; only the sizes follow the
    // payload, so 160 bytes give a block size of 160 and a buffer size of 1600.
    h.btAudioType = kAudioMuLaw;
    h.btAudioChannels = 1;
    h.btBitsPerSample = 16;
    h.wSamplesPerSec = 8000;
    h.btASampleType = 1;
    h.wAudioBufferSize = std::uint16_t((length % 65536) * 10);
    h.wBlockCount = 1;
    h.wBlockSize = std::uint16_t(length % 65536);
    return h;
}
