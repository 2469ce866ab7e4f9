#pragma once

#include <QtGlobal>

struct AVFrame;

// The picture a simulated camera shows: a tinted background per channel, the channel number,
// a running clock and a bar that sweeps across, so every frame differs from the one before.
// With noise on, the background changes every frame, which keeps an encoder at its bit rate.
class TestPicture
{
public:
    TestPicture(int channel, bool noise);

    // Draws into a YUV 4:2:0 frame for the wall-clock time msSinceEpoch (UTC).
    void draw(AVFrame* frame, qint64 msSinceEpoch, quint32 frameNumber);

private:
    int m_channel;
    bool m_noise;
    quint32 m_random;
};
