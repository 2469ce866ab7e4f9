/*
 * Computes recorded sound from the block number alone, with no running state, so blocks may be
 * asked for in random order. record() places the output of block() for the sixteen channels into a
 * zeroed buffer shaped by layoutOf(). blockAt() turns a time into the block number these take.
 */
#include "tools/recsim/BrenikSound.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kAmplitude = 8000;

// Where each model's record puts the first block and how far apart the blocks lie.
struct RecordLayout {
    int bytes;
    int firstBlock;
    int stride;
};

RecordLayout layoutOf(int modelCode)
{
    if (modelCode == 13)
        return {4 + 16 * 324, 4, 324};
    if (modelCode == 7 || modelCode == 11)
        return {8212, 16, 512};
    // Sixteen 1024-byte blocks from byte 28 end at 16412, which leaves four zero bytes at the end.
    return {16416, 28, 1024};
}

}

qint64 BrenikSound::blockAt(qint64 ms) const
{
    // Rounds up: with 64 ms blocks, 64 gives block 1 and 65 gives block 2.
    return (ms + blockMs() - 1) / blockMs();
}

QByteArray BrenikSound::block(int audioChannel, qint64 k) const
{
    const int n = blockSamples();
    const qint64 frequency = frequencyOf(audioChannel);
    QByteArray out(eightBit() ? n : 2 * n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) {
        // The phase from whole cycles of the sample count, so that a tone running since 1970 keeps its pitch.
        const qint64 sample = k * n + i;
        const double phase = 2.0 * std::numbers::pi * double(frequency * sample % kSampleRate) / kSampleRate;
        const int value = int(std::lround(kAmplitude * std::sin(phase)));
        if (eightBit()) {
            // Keeps the high byte around a midpoint of 128, so the tone swings between 96 and 159.
            out[i] = char(quint8((value >> 8) + 128));
        } else {
            out[2 * i] = char(value & 0xFF);
            out[2 * i + 1] = char((value >> 8) & 0xFF);
        }
    }
    return out;
}

int BrenikSound::recordBytes() const
{
    return layoutOf(m_modelCode).bytes;
}

QByteArray BrenikSound::record(qint64 k) const
{
    const RecordLayout layout = layoutOf(m_modelCode);
    QByteArray d(layout.bytes, '\0');
    if (eightBit())
        d.replace(0, 4, QByteArray::fromHex("00000106"));
    for (int b = 0; b < kAudioChannels; ++b)
        d.replace(layout.firstBlock + layout.stride * b, eightBit() ? blockSamples() : 2 * blockSamples(), block(b, k));
    return d;
}
