/*
 * Sets the playback defaults; the channel byte receives the channel count.
 */
#include "fastrig_h264/PlaybackSection.h"

#include "fastrig_h264/H264Defaults.h"

void PlaybackSection::SetDefault(const H264Defaults &d)
{
    SetU8(Channel, quint8(d.channels()));
    SetU8(StartPoint, 0);
    SetU8(Audio, 1);
}
