/*
 * Writes the record defaults, giving each channel and the extra last entry the same quality and
 * the model's default rate index per resolution.
 */
#include "fastrig_h264/RecordSection.h"

#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/H264Model.h"

RecordSection::RecordSection(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void RecordSection::SetDefault(const H264Defaults &d)
{
    SetU8(Resolution, 1);
    SetU8(AudioRecord, 0);
    SetU8(RecordChannel, 0);
    SetU8(TimeOverlay, 0);
    for (int e = 0; e <= m_channels; ++e) {
        const int at = ChannelAt(e);
        SetU8(at + Quality, 2);
        SetU8(at + QualityEvent, 3);
        for (int r = 0; r < 3; ++r)
            SetU8(at + Fps + r, quint8(H264Model::GetDefaultFrameRate(d.modelCode, d.videoType, r)));
        SetU8(at + RecordMode, 0);
        // The 168 bytes are 7 days of 24 hours. The extra entry's schedule bytes are left as they
        // are.
        if (e < m_channels)
            Fill(at + Schedule, 168, 0);
    }
}
