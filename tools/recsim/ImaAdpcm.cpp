/*
 * Turns 16-bit samples into 4-bit codes, block by block. Each code tells how far the sample lies
 * from the prediction, measured in the current step, and then moves both prediction and step. This
 * state carries over between blocks, so they have to be encoded in playing order.
 */
#include "tools/recsim/ImaAdpcm.h"

#include <algorithm>

namespace {

constexpr int kIndexStep[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

qint16 sampleAt(const QByteArray& linear, int i)
{
    // A short input is filled up with silence.
    if (2 * i + 1 >= linear.size())
        return 0;
    return qint16(quint16(quint8(linear[2 * i]) | (quint8(linear[2 * i + 1]) << 8)));
}

}

int ImaAdpcm::encodeSample(int sample)
{
    // With step 7, prediction 0 and sample 10, the difference passes 7 and then 3: the code is 6,
    // the prediction becomes 10 and the index rises by 6.
    const int step = kStep[m_index];
    int diff = sample - m_predicted;
    int code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int delta = step >> 3;
    if (diff >= step) {
        code |= 4;
        diff -= step;
        delta += step;
    }
    if (diff >= step >> 1) {
        code |= 2;
        diff -= step >> 1;
        delta += step >> 1;
    }
    if (diff >= step >> 2) {
        code |= 1;
        delta += step >> 2;
    }
    // Follows what a decoder rebuilds, not the true sample, so rounding errors do not add up.
    m_predicted = std::clamp(m_predicted + ((code & 8) ? -delta : delta), -32768, 32767);
    m_index = std::clamp(m_index + kIndexStep[code], 0, 88);
    return code;
}

QByteArray ImaAdpcm::encodeBlock(const QByteArray& linear)
{
    QByteArray block(kBlockBytes, '\0');
    constexpr int imaBytes = kBlockBytes - kBlockHeaderBytes;
    block[1] = char(1);
    block[2] = char(imaBytes / 2);
    char* ima = block.data() + kBlockHeaderBytes;
    // Written before the loop, as encodeSample changes the state a decoder has to start from.
    ima[0] = char((m_predicted >> 8) & 0xFF);
    ima[1] = char(m_predicted & 0xFF);
    ima[2] = char(m_index);
    for (int i = 0; i < kSamplesPerBlock; ++i) {
        const int code = encodeSample(sampleAt(linear, i));
        char& byte = ima[kStateHeaderBytes + i / 2];
        // Or-ing in works because the block starts zeroed.
        byte = char(quint8(byte) | (i % 2 ? code : code << 4));
    }
    return block;
}
