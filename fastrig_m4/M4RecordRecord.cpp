/*
 * Sizes the recording record for its channel count and fills in its defaults, with the frame rates
 * looked up in M4Model by video type.
 */
#include "fastrig_m4/M4RecordRecord.h"

#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4Model.h"

M4RecordRecord::M4RecordRecord(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void M4RecordRecord::SetDefault(const M4Defaults &d)
{
    SetU8(Resolution, 1);
    SetU8(AudioSync, quint8(m_channels));
    SetU8(RecordChannel, 0);
    // Entry N, for all channels, gets its own frame rates, but its schedule bytes are skipped and
    // keep what they held.
    for (int e = 0; e <= m_channels; ++e) {
        SetU8(EntryAt(e) + Quality, 2);
        for (int r = 0; r < 3; ++r)
            SetU8(EntryAt(e) + FrameRate + r,
                  quint8(M4Model::DefaultFrameRate(m_channels, d.videoType, r, e == m_channels)));
        SetU8(EntryAt(e) + RecordMode, 0);
        if (e < m_channels)
            Fill(EntryAt(e) + Schedule, 168, 0);
    }
}
