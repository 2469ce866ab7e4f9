#pragma once

#include "client/net/StreamFrameHeader.h"

#include <array>

// Gathers the samples of four audio frames into one block in the format the recorder's model code names
// (unsigned 8-bit samples become signed, word-reversed samples are put back in order). One per reader: the block
// is the reader's own copy, so nothing is ever written into the ring.
//
// Live frames are handed out only as gathered blocks. Played frames are handed out one by one as they came, with
// the block of samples they carry, and the gathered block takes the place of the frame that completes it; a
// model 11 frame of 1024 samples or more is a block of its own and is not gathered.
class BrenikAudioGather
{
public:
    static constexpr int kFramesPerBlock = 4;
    static constexpr int kMaxBlock = 4096;

    enum class Mode { Live, Played };

    explicit BrenikAudioGather(Mode mode = Mode::Live) : m_mode(mode) {}

    // data: the frame's samples (size bytes); header: filled as far as the frame allows. Returns the completed
    // block, the frame's own data when its model has no gathering or it is too short, or null while gathering
    // live frames. In played mode the header's data offset counts from the returned pointer.
    const char* take(int modelCode, const char* data, int size, STREAM_FRAME_HEADER* header);
    void reset() { m_fill = 0; m_frames = 0; }
    // The sample transform of the models with 8-bit sound (7 and 11): unsigned samples become signed, and
    // words sent in reversed byte order are put back. Other models' samples stay as they are.
    static void convert(int modelCode, bool reverseWords, unsigned char* samples, int n);

private:
    Mode m_mode;
    std::array<char, kMaxBlock> m_block {};
    int m_fill = 0;
    int m_frames = 0;
};
