/*
 * Sizes a camera record for its channel count and fills it with fixed defaults.
 */
#include "fastrig_m4/M4CameraRecord.h"

M4CameraRecord::M4CameraRecord(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void M4CameraRecord::SetDefault(const M4Defaults &)
{
    SetU8(SequenceTime, 0);
    SetU8(Spot, 0);
    for (int c = 0; c < m_channels; ++c) {
        // Sixteen channels pad the number, giving CH-01 instead of CH-1.
        const QString number = m_channels == 16 ? QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'))
                                                : QString::number(c + 1);
        SetText(ChannelAt(c), TitleWidth, QStringLiteral("CH-") + number);
        SetU8(ChannelAt(c) + Covert, 0);
        SetU8(PtzAt(c), 0);
        SetU8(PtzAt(c) + 1, quint8(c + 1));
        Fill(PtzAt(c) + 2, 4, 0);
        SetU8(PtzAt(c) + 6, 2);
        Fill(PictureAt(c), 4, 8);
    }
    // Only the 16-channel size has room for these 18 bytes, at offsets 451 to 468.
    if (m_channels == 16) {
        SetU8(LoopThroughChannelAt(), 16);
        Fill(LoopThroughImpedanceAt(), 17, 1);
    }
}
