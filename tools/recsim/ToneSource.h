#pragma once

#include <QByteArray>

// A steady sine tone as G.711 µ-law, 8000 samples per second, in blocks of a fixed length.
// The phase runs on from block to block, so the blocks join into one unbroken tone.
class ToneSource
{
public:
    static constexpr int kSampleRate = 8000;

    explicit ToneSource(int frequency = 1000, int amplitude = 8000);
    QByteArray next(int samples);

    static quint8 encodeMuLaw(qint16 sample);

private:
    int m_frequency;
    int m_amplitude;
    qint64 m_sample = 0;
};
