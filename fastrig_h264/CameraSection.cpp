/*
 * Sizes the camera record by its channel count and fills in its default settings. SetDefault
 * reaches the fields through the header's offset helpers, and the values do not depend on the
 * H264Defaults argument.
 */
#include "fastrig_h264/CameraSection.h"

#include "fastrig_h264/H264Defaults.h"

CameraSection::CameraSection(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void CameraSection::SetDefault(const H264Defaults &)
{
    SetU8(SequenceTime, 0);
    SetU8(Spot, 0);
    for (int c = 0; c < m_channels; ++c) {
        // Padded to two digits: channel 0 becomes "CH-01".
        SetCameraName(c, QStringLiteral("CH-%1").arg(c + 1, 2, 10, QLatin1Char('0')));
        SetU8(TitleAt(c) + CovertByte, 0);
        const int ptz = PtzAt(c);
        SetU8(ptz + PtzModel, 0);
        SetU8(ptz + PtzId, quint8(c + 1));
        // Four bytes cover Pan, Tilt, Zoom and Focus.
        Fill(ptz + Pan, 4, 0);
        SetU8(ptz + BaudRate, 2);
        const int pic = PictureAt(c);
        SetU8(pic + Contrast, 8);
        SetU8(pic + Brightness, 8);
        SetU8(pic + Hue, 8);
        SetU8(pic + Sharpness, 1);
        SetU8(pic + VerticalAperture, 1);
        SetU8(pic + ColorGain, 9);
    }
}
