#pragma once

#include "client/net/StreamFrameHeader.h"

#include <array>

// Gathers the samples of four live audio frames into one block in the format the recorder's model code names
// (unsigned 8-bit samples become signed, word-reversed samples are put back in order). One per reader: the block
// is the reader's own copy, so nothing is ever written into the ring.
class BrenikAudioGather
{
public:
    static constexpr int kFramesPerBlock = 4;
    static constexpr int kMaxBlock = 4096;

    // data: the frame's samples (size bytes); header: filled as far as the frame allows. Returns the completed
    // block, the frame's own data when its model has no gathering or it is too short, or null while gathering.
    const char* take(int modelCode, const char* data, int size, STREAM_FRAME_HEADER* header);
    void reset() { m_fill = 0; m_frames = 0; }

private:
    std::array<char, kMaxBlock> m_block {};
    int m_fill = 0;
    int m_frames = 0;
};
