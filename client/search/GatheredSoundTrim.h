#pragma once

#include "client/net/StreamFrameHeader.h"

// Brenik playback sound comes frame by frame, each frame with the one block of samples it carries (at a data
// offset behind the recorder's own bytes), and in place of every fourth frame the block gathered of all four (at
// data offset 0, four blocks long). Played as handed out, the first three blocks of every four would be heard
// twice. The window plays each frame's own block and, of a gathered block, only its last part: the samples of
// the frame that completed it, which no single frame carried. So each sample is heard once, as soon as it is due.
class GatheredSoundTrim
{
public:
    // Narrows a gathered block's header to its last frame's samples; a frame's own block is remembered as the
    // size the gathered ones are made of. Anything else (a frame too short for its model's block) passes as it is.
    void Trim(STREAM_FRAME_HEADER &header)
    {
        if (header.wDataOffset != 0) {
            m_frameBlock = header.wBlockSize;
            return;
        }
        if (m_frameBlock > 0 && header.wBlockSize > m_frameBlock && header.wBlockSize % m_frameBlock == 0) {
            header.wDataOffset = std::uint16_t(header.wBlockSize - m_frameBlock);
            header.wBlockSize = m_frameBlock;
        }
    }
    void Reset() { m_frameBlock = 0; }

private:
    std::uint16_t m_frameBlock = 0;
};
