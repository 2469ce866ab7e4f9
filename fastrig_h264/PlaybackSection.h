#pragma once

#include "fastrig_common/ByteRecord.h"

struct H264Defaults;

// Playback channel, start point and audio, and 5 reserved bytes.
class PlaybackSection : public ByteRecord
{
public:
    PlaybackSection() : ByteRecord(Size) {}
    enum : int { Size = 8, Channel = 0, StartPoint = 1, Audio = 2 };
    void SetDefault(const H264Defaults &d);
};
