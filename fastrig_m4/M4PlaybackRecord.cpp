/*
 * Sets the three playback defaults; the channel byte takes the channel count itself.
 */
#include "fastrig_m4/M4PlaybackRecord.h"

void M4PlaybackRecord::SetDefault(int channels)
{
    SetU8(0, quint8(channels));
    SetU8(1, 0);
    SetU8(2, 1);
}
