#pragma once

#include "fastrig_common/ByteRecord.h"

struct M4Defaults;

// Resolution, audio sync and shown channel, then N + 1 entries of 173 bytes (the last for all channels) and 8
// reserved bytes: 173(N + 1) + 12 bytes.
class M4RecordRecord : public ByteRecord
{
public:
    explicit M4RecordRecord(int channels = 4);
    static int Size(int channels) { return 173 * (channels + 1) + 12; }
    int channels() const { return m_channels; }

    enum : int { Resolution = 0, AudioSync = 1, RecordChannel = 2, Quality = 0, FrameRate = 1, RecordMode = 4,
                 Schedule = 5, EntrySize = 173 };
    int EntryAt(int e) const { return 4 + EntrySize * e; }

    void SetDefault(const M4Defaults &d);

private:
    int m_channels;
};
