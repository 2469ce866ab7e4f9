#pragma once

#include <QByteArray>

// IMA ADPCM encoder for mono 16-bit samples in the recorders' block layout: each block opens with
// a 4-byte state header (the predictor, high byte first, the step index and a zero byte) and
// carries one 4-bit code per sample, two to a byte, the first in the high nibble. A block of 168
// bytes holds 328 samples. The state runs on from block to block, so a decoder that reads only the
// first header and one that reads every header hear the same sound.
class ImaAdpcm
{
public:
    static constexpr int kBlockBytes = 168;
    static constexpr int kSamplesPerBlock = (kBlockBytes - 4) * 2;

    // Encodes kSamplesPerBlock samples (16-bit little-endian, 2 bytes each) into one block.
    QByteArray encodeBlock(const QByteArray& linear);

private:
    int encodeSample(int sample);

    int m_predicted = 0;
    int m_index = 0;
};
