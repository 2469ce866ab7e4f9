#pragma once

#include <QByteArray>

#include <cmath>
#include <cstdint>

// What a listener hears of 16-bit little-endian mono PCM: how long it lasts, how loud it is and, for a steady
// tone, its pitch. Noise of a misread block is loud too but crosses zero far more often than the tone.
namespace Tone {

inline qsizetype samples(const QByteArray& pcm)
{
    return pcm.size() / 2;
}

inline int sampleAt(const QByteArray& pcm, qsizetype i)
{
    return int(int16_t(uint16_t(uint8_t(pcm[2 * i]) | uint16_t(uint8_t(pcm[2 * i + 1])) << 8)));
}

inline double seconds(const QByteArray& pcm, int rate = 8000)
{
    return double(samples(pcm)) / rate;
}

inline double rms(const QByteArray& pcm)
{
    const qsizetype n = samples(pcm);
    if (n == 0)
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(sampleAt(pcm, i)) * sampleAt(pcm, i);
    return std::sqrt(sum / double(n));
}

// Upward zero crossings per second; 0 for silence.
inline double frequency(const QByteArray& pcm, int rate = 8000)
{
    const qsizetype n = samples(pcm);
    qsizetype crossings = 0;
    for (qsizetype i = 1; i < n; ++i)
        crossings += sampleAt(pcm, i - 1) < 0 && sampleAt(pcm, i) >= 0;
    return n > 1 ? double(crossings) * rate / double(n - 1) : 0;
}

// Places where a steady tone of `hz` does not go on from the samples before it: a block heard twice, a block
// missing or a block out of order puts the wave out of step there. A pure tone obeys
// x[i] = 2 cos(w) x[i-1] - x[i-2]; rounding leaves a few units of error, a splice a large share of the amplitude.
// A splice that falls on whole cycles of the tone keeps the wave in step and is not counted: the sound's length
// shows such a block heard twice.
inline qsizetype breaks(const QByteArray& pcm, double hz, int rate = 8000)
{
    const qsizetype n = samples(pcm);
    const double c = 2 * std::cos(2 * 3.14159265358979323846 * hz / rate);
    const double limit = 0.05 * rms(pcm) + 4;
    qsizetype count = 0;
    for (qsizetype i = 2; i < n; ++i) {
        const double residual = sampleAt(pcm, i) - c * sampleAt(pcm, i - 1) + sampleAt(pcm, i - 2);
        if (std::abs(residual) > limit) {
            ++count;
            i += 2; // the two samples after a splice still reach back across it
        }
    }
    return count;
}

} // namespace Tone
