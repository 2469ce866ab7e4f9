#pragma once

#include "client/net/StreamFrameHeader.h"
#include "client/net/velmar/PrtcHeader.h"

#include <array>

// Builds the ring entry header of each media frame from its PRTC head, keeping per channel the
// number of the current group of pictures and the frame's index within it.
class VelmarFrameHeaders
{
public:
    static constexpr int kChannels = 32;

    void reset();
    // Channel numbers of 32 and above have no counters; the receiver drops such frames.
    static bool channelValid(const PrtcHeader& head) { return head.parameter() < kChannels; }

    STREAM_FRAME_HEADER video(const PrtcHeader& head, std::uint32_t frameKind, bool pal);
    static STREAM_FRAME_HEADER audio(const PrtcHeader& head, std::uint32_t frameKind);

private:
    std::array<std::uint32_t, kChannels> m_frameIndex {};
    std::array<std::uint8_t, kChannels> m_group {};
};
