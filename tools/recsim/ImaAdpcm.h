#pragma once

#include <QByteArray>

// IMA ADPCM encoder for mono 16-bit samples in the unit a Focus recorder sends its sound in. A unit of
// 168 bytes is one block: the 4-byte block header (0, 1, half the length of the IMA data that follows, 0),
// then the IMA data: its 4-byte state header (the predictor, high byte first, the step index and a zero
// byte) and one 4-bit code per sample, two to a byte, the first in the high nibble. A block holds 320
// samples, 40 ms at 8000 Hz. The state runs on from block to block, so a decoder that reads only the first
// state header and one that reads every state header hear the same sound.
class ImaAdpcm
{
public:
    static constexpr int kBlockBytes = 168;
    static constexpr int kBlockHeaderBytes = 4;
    static constexpr int kStateHeaderBytes = 4;
    static constexpr int kSamplesPerBlock = (kBlockBytes - kBlockHeaderBytes - kStateHeaderBytes) * 2;

    // Encodes kSamplesPerBlock samples (16-bit little-endian, 2 bytes each) into one block.
    QByteArray encodeBlock(const QByteArray& linear);

private:
    int encodeSample(int sample);

    int m_predicted = 0;
    int m_index = 0;
};
