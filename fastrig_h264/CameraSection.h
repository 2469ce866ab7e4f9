/*
 * Maps a camera record onto bytes whose positions depend on the channel count. Each kind of data
 * forms its own block: all titles, then all PTZ records, then all picture records. With 4 channels
 * they start at 3, 67 and 99, and the reserved tail runs from 131 to 139.
 */
#pragma once

#include "fastrig_common/ByteRecord.h"

struct H264Defaults;

// Sequence time, spot output and per channel the title, covert flag, PTZ record and picture record; 32n + 12 bytes.
class CameraSection : public ByteRecord
{
public:
    explicit CameraSection(int channels = 4);

    static int Size(int channels) { return 32 * channels + 12; }
    int channels() const { return m_channels; }

    enum : int { SequenceTime = 0, Reserved1 = 1, Spot = 2 };
    enum : int { NameWidth = 13, CovertByte = 15 };
    enum : int { PtzModel = 0, PtzId = 1, Pan = 2, Tilt = 3, Zoom = 4, Focus = 5, BaudRate = 6 };
    enum : int { Contrast = 0, Brightness = 1, Hue = 2, Sharpness = 3, VerticalAperture = 4, ColorGain = 5 };

    // Channels count from 0 and are not range-checked: with 4 channels, TitleAt(4) is 67, the
    // first PTZ byte.
    int TitleAt(int channel) const { return 3 + 16 * channel; }
    int PtzAt(int channel) const { return 3 + 16 * m_channels + 8 * channel; }
    int PictureAt(int channel) const { return 3 + 24 * m_channels + 8 * channel; }
    int ReservedAt() const { return 3 + 32 * m_channels; }

    QString CameraName(int channel) const { return Text(TitleAt(channel), NameWidth); }
    void SetCameraName(int channel, const QString &name) { SetText(TitleAt(channel), NameWidth, name); }

    void SetDefault(const H264Defaults &d);

private:
    int m_channels;
};
