#pragma once

#include "fastrig_common/ByteRecord.h"

struct H264Defaults;

// Resolution, audio, selected channel and time overlay, then n + 1 channel records of 177 bytes (the last the ALL
// entry) and 8 reserved bytes: 177n + 189 bytes.
class RecordSection : public ByteRecord
{
public:
    explicit RecordSection(int channels = 4);

    static int Size(int channels) { return 177 * channels + 189; }
    int channels() const { return m_channels; }

    enum : int { Resolution = 0, AudioRecord = 1, RecordChannel = 2, TimeOverlay = 3 };
    enum : int { Quality = 0, Fps = 1, QualityEvent = 4, FpsEvent = 5, RecordMode = 8, Schedule = 9, RecordSize = 177 };

    // Entry 0..n, n being the ALL entry.
    int ChannelAt(int entry) const { return 4 + RecordSize * entry; }
    int ReservedAt() const { return 4 + RecordSize * (m_channels + 1); }
    int ScheduleAt(int entry, int day, int hour) const { return ChannelAt(entry) + Schedule + 24 * day + hour; }

    void SetDefault(const H264Defaults &d);

private:
    int m_channels;
};
