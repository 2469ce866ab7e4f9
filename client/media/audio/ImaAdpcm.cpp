/*
 * Codes 16-bit samples as 4-bit differences from a running predictor, and back. decodeNibble and
 * encodeSample move predictor and step index by the same arithmetic, so two sides that start equal
 * stay equal while no code is lost. Decode takes its start from a state header when the state is
 * fresh and then carries on from block to block; Encode writes its running state ahead of each
 * block's codes.
 */
#include "client/media/audio/ImaAdpcm.h"

#include <algorithm>

namespace {

constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int kIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// The three low bits add step, step / 2 and step / 4 to a fixed step / 8, and bit 3 is the sign.
// From predictor 0 and step 7, code 6 adds 0 + 3 + 7 = 10 and raises the step index by 6. Clamping
// the index keeps the next look-up inside the 89 entries.
inline int16_t decodeNibble(int& predictor, int& stepIndex, int code)
{
    const int step = kStepTable[stepIndex];
    int diff = step >> 3;
    if (code & 1)
        diff += step >> 2;
    if (code & 2)
        diff += step >> 1;
    if (code & 4)
        diff += step;
    predictor = std::clamp(code & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    stepIndex = std::clamp(stepIndex + kIndexTable[code & 7], 0, ImaAdpcm::kMaxStepIndex);
    return static_cast<int16_t>(predictor);
}

inline int encodeSample(int& predictor, int& stepIndex, int sample)
{
    const int step = kStepTable[stepIndex];
    int d = sample - predictor;
    int code = 0;
    if (d < 0) {
        code = 8;
        d = -d;
    }
    int m = d;
    if (m >= step) {
        code |= 4;
        m -= step;
    }
    if (m >= (step >> 1)) {
        code |= 2;
        m -= step >> 1;
    }
    if (m >= (step >> 2)) {
        code |= 1;
        m -= step >> 2;
    }
    // d - m is the sum of the step parts taken above, so diff equals what decodeNibble rebuilds
    // from this code. The predictor follows that rebuilt value and not the sample itself, which
    // keeps rounding errors from piling up at the decoder.
    const int diff = (d - m) + (step >> 3);
    predictor = std::clamp(code & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    stepIndex = std::clamp(stepIndex + kIndexTable[code & 7], 0, ImaAdpcm::kMaxStepIndex);
    return code;
}

} // namespace

namespace ImaAdpcm {

void SetUp(ImaAdpcmState& state)
{
    state = ImaAdpcmState {};
    state.setUp = true;
}

void Clear(ImaAdpcmState& state) { state = ImaAdpcmState {}; }

bool IsSetUp(const ImaAdpcmState& state) { return state.setUp; }

int Decode(ImaAdpcmState& state, int16_t* pcm, const uint8_t* data, int length, int pcmCapacity)
{
    if (state.headerRead == 0) {
        if (length < kStateHeaderSize || data[2] > kMaxStepIndex)
            return 0;
        state.predictor = static_cast<int16_t>((data[0] << 8) | data[1]);
        state.stepIndex = data[2];
        // A block holding just the state header stores 0 here, so the next block's header is read
        // too.
        state.headerRead = length - kStateHeaderSize;
    }
    if (length <= kStateHeaderSize)
        return 0;
    int predictor = state.predictor;
    int stepIndex = state.stepIndex;
    // A block of 254 bytes holds 500 codes. A smaller capacity drops the remaining codes, and the
    // state stops at the last sample written.
    const int samples = std::min(2 * (length - kStateHeaderSize), std::max(pcmCapacity, 0));
    const uint8_t* codes = data + kStateHeaderSize;
    for (int i = 0; i < samples; ++i) {
        const uint8_t byte = codes[i >> 1];
        pcm[i] = decodeNibble(predictor, stepIndex, (i & 1) ? byte & 0x0F : byte >> 4);
    }
    state.predictor = predictor;
    state.stepIndex = stepIndex;
    return samples;
}

int EncodedSize(const ImaAdpcmState& state, int count)
{
    if (count <= 0)
        return kStateHeaderSize;
    // With one code held, 4 more samples make 5 codes: 2 whole bytes now and one code held again,
    // so 6 bytes with the header.
    return kStateHeaderSize + (static_cast<int>(state.codeCount & 1) + count) / 2;
}

int Encode(ImaAdpcmState& state, uint8_t* out, const int16_t* pcm, int count)
{
    const int16_t predictor16 = static_cast<int16_t>(state.predictor);
    out[0] = static_cast<uint8_t>(predictor16 & 0xFF);
    out[1] = static_cast<uint8_t>((predictor16 >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>(state.stepIndex);
    out[3] = 0;
    int written = kStateHeaderSize;
    for (int i = 0; i < count; ++i) {
        const int code = encodeSample(state.predictor, state.stepIndex, pcm[i]);
        if (state.codeCount & 1)
            out[written++] = static_cast<uint8_t>((state.pendingCode << 4) | code);
        else
            state.pendingCode = static_cast<uint8_t>(code);
        ++state.codeCount;
    }
    return written;
}

} // namespace ImaAdpcm
