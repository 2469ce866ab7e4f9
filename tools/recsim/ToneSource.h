#pragma once

#include <QByteArray>

// A steady sine tone, 8000 samples per second, as G.711 µ-law or as 16-bit little-endian linear samples.
// The phase runs on from block to block, so the blocks join into one unbroken tone.
class ToneSource
{
public:
    static constexpr int kSampleRate = 8000;

    explicit ToneSource(int frequency = 1000, int amplitude = 8000);
    // The next samples as µ-law, one byte each.
    QByteArray next(int samples);
    // The next samples as signed 16-bit little-endian values, two bytes each.
    QByteArray nextLinear(int samples);

    static quint8 encodeMuLaw(qint16 sample);
    // G.711 µ-law back to a linear sample (what a recorder plays of the talk-back it receives).
    static qint16 decodeMuLaw(quint8 code);

private:
    qint16 nextSample();

    int m_frequency;
    int m_amplitude;
    qint64 m_sample = 0;
};
