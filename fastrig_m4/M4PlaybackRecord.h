#pragma once

#include "fastrig_common/ByteRecord.h"

// Playback channel, start point and audio; 8 bytes.
class M4PlaybackRecord : public ByteRecord
{
public:
    M4PlaybackRecord() : ByteRecord(Size) {}
    enum : int { Size = 8, PlaybackChannel = 0, StartPoint = 1, PlaybackAudio = 2 };
    void SetDefault(int channels);
};
