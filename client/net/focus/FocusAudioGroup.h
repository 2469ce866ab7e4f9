#pragma once

#include "client/net/StreamFrameHeader.h"

#include <QByteArray>

// Regroups live audio units for the audio player, one per reader: an IMA ADPCM unit of many blocks is handed out
// at most four blocks at a time, single-block units are gathered into groups of the size the player expects. All
// bytes are copied into the group's own buffer (also what is left over after a group), never written into a ring.
class FocusAudioGroup
{
public:
    static constexpr int kMaxBlocksOut = 4;
    static constexpr int kAdpcmGroup = 5;
    static constexpr int kMaxGroupBytes = 0x20000;

    // True while a split unit still has blocks to hand out: the next call needs no new unit.
    bool pending() const { return m_splitLeft > 0; }
    // The next blocks of a split unit.
    const char* nextSplit(STREAM_FRAME_HEADER* out);
    // Takes a unit the reader has just consumed; returns a group to hand out (header in *out), or null.
    const char* take(const STREAM_FRAME_HEADER& unit, const char* data, STREAM_FRAME_HEADER* out);
    void reset();

private:
    const char* handOut(STREAM_FRAME_HEADER* out, int blocks, int blockSize);

    QByteArray m_buffer;          // the group (or the split unit)
    QByteArray m_out;             // what was handed out last
    STREAM_FRAME_HEADER m_header;
    bool m_open = false;
    int m_units = 0;
    int m_splitAt = 0;
    int m_splitLeft = 0;
};
