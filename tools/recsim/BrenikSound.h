#pragma once

#include <QByteArray>

// The sound a simulated Brenik recorder has recorded. Audio channel b carries a steady tone of 600 + 200 b Hz
// that has run without a break since 1970, in blocks of the model's size: 512 samples (64 ms) on most models,
// 160 samples (20 ms) on model code 13, block k beginning at k block lengths. A block reads the same whenever it is
// asked for, so a backup and a playback of the same time hear the same sound, 8000 samples a second.
class BrenikSound
{
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kAudioChannels = 16;

    explicit BrenikSound(int modelCode) : m_modelCode(modelCode) {}

    static int frequencyOf(int audioChannel) { return 600 + 200 * audioChannel; }
    int blockSamples() const { return m_modelCode == 13 ? 160 : 512; }
    qint64 blockMs() const { return qint64(blockSamples()) * 1000 / kSampleRate; }
    // The first block that begins at or after ms, and the time block k begins at.
    qint64 blockAt(qint64 ms) const;
    qint64 timeOf(qint64 block) const { return block * blockMs(); }
    bool eightBit() const { return m_modelCode == 7 || m_modelCode == 11; }

    // Block k of an audio channel as the model carries its samples: 16-bit little-endian, or unsigned 8-bit.
    QByteArray block(int audioChannel, qint64 k) const;
    // A backup's sound record of block k: the blocks of all 16 audio channels in the model's layout.
    QByteArray record(qint64 k) const;
    int recordBytes() const;

private:
    int m_modelCode;
};
