/*
 * Paints a frame in layers: luma background, chroma tint, sweeping bar, then the channel number
 * and clock on top, so the order matters. The frame must have writable 4:2:0 planes. The noise
 * generator's state runs on from frame to frame.
 */
#include "tools/recsim/TestPicture.h"

#include "tools/recsim/SevenSegment.h"

#include <QDateTime>
#include <QString>

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>

// The xorshift generator would stay at zero for ever; an odd factor times channel + 1 gives a
// non-zero seed that differs per channel.
TestPicture::TestPicture(int channel, bool noise)
    : m_channel(channel), m_noise(noise), m_random(0x9E3779B9u * quint32(channel + 1))
{
}

void TestPicture::draw(AVFrame* frame, qint64 msSinceEpoch, quint32 frameNumber)
{
    const int w = frame->width, h = frame->height;
    uchar* luma = frame->data[0];
    for (int y = 0; y < h; ++y) {
        uchar* row = luma + y * frame->linesize[0];
        if (m_noise) {
            for (int x = 0; x < w; ++x) {
                m_random ^= m_random << 13;
                m_random ^= m_random >> 17;
                m_random ^= m_random << 5;
                // Noise stays within 40 to 103, well below the 235 of the bar and text.
                row[x] = uchar(40 + (m_random & 0x3F));
            }
        } else {
            std::memset(row, 60 + (y * 40) / h, w);
        }
    }
    // A tint per channel so that channels tell apart at a glance.
    const uchar u = uchar(128 + 40 * ((m_channel % 3) - 1));
    // U changes with every channel and V with every third, each among 88, 128 and 168, so the
    // tints repeat after nine channels.
    const uchar v = uchar(128 + 40 * (((m_channel / 3) % 3) - 1));
    for (int y = 0; y < h / 2; ++y) {
        std::memset(frame->data[1] + y * frame->linesize[1], u, w / 2);
        std::memset(frame->data[2] + y * frame->linesize[2], v, w / 2);
    }

    // Moves 8 pixels per frame and wraps at the width; the fill below is cut at the right edge.
    const int barX = int(frameNumber * 8 % quint32(w));
    for (int y = h - h / 8; y < h; ++y)
        std::memset(luma + y * frame->linesize[0] + barX, 235, std::min(24, w - barX));

    SevenSegment text(luma, frame->linesize[0], w, h);
    const int big = h / 4;
    text.draw(w / 12, h / 10, big, QStringLiteral("CH%1").arg(m_channel + 1, 2, 10, QLatin1Char('0')), 235);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC);
    // Eleven characters keep the clock down to hundredths, as in 12:34:56.78.
    text.draw(w / 12, h / 2, h / 8, now.toString(QStringLiteral("HH:mm:ss.zzz")).left(11), 235);
}
