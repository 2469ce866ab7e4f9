#pragma once

#include "fastrig_common/ByteRecord.h"

struct M4Defaults;

// Sequence time, spot, per channel the title, PTZ and picture groups, and for 16 channels the loop-through fields:
// 28N + 12 bytes, 18 more for 16 channels.
class M4CameraRecord : public ByteRecord
{
public:
    explicit M4CameraRecord(int channels = 4);
    static int Size(int channels) { return 28 * channels + 12 + (channels == 16 ? 18 : 0); }
    int channels() const { return m_channels; }

    enum : int { SequenceTime = 0, Spot = 2, TitleWidth = 13, Covert = 15 };
    // Members of a channel's PTZ group (PtzAt) and picture group (PictureAt).
    enum : int { PtzModel = 0, PtzId = 1, Pan = 2, Tilt = 3, Zoom = 4, Focus = 5, BaudRate = 6 };
    enum : int { Contrast = 0, Brightness = 1, Hue = 2 };
    int ChannelAt(int c) const { return 3 + 16 * c; }
    int PtzAt(int c) const { return 3 + 16 * m_channels + 8 * c; }
    int PictureAt(int c) const { return 3 + 24 * m_channels + 4 * c; }
    int LoopThroughChannelAt() const { return 3 + 28 * m_channels; }     // 16 channels only
    int LoopThroughImpedanceAt() const { return 4 + 28 * m_channels; }   // 16 channels only, 17 bytes
    int Reserved2At() const { return 3 + 28 * m_channels + (m_channels == 16 ? 18 : 0); }

    QString Title(int c) const { return Text(ChannelAt(c), TitleWidth); }
    void SetCameraName(int c, const QString &title) { SetText(ChannelAt(c), TitleWidth, title); }
    void SetDefault(const M4Defaults &d);

private:
    int m_channels;
};
