#pragma once

#include <cstdint>

// One IMA (DVI) ADPCM codec state, decoder or encoder.
struct ImaAdpcmState {
    bool setUp = false;
    int headerRead = 0; // 0 until the decoder has taken a block's state header
    int predictor = 0;  // -32768..32767
    int stepIndex = 0;  // 0..88
    uint8_t pendingCode = 0;
    uint32_t codeCount = 0; // only its parity matters; unsigned so that it wraps cleanly
};

// Block layout of the IMA data: predictor (2 bytes), step index, 0, then two 4-bit codes a byte, the
// first sample in the high nibble. The decoder reads the predictor high byte first, the encoder writes it
// low byte first: the recorders and this client have always exchanged it that way.
namespace ImaAdpcm {

constexpr int kStateHeaderSize = 4;
constexpr int kMaxStepIndex = 88;

void SetUp(ImaAdpcmState& state);
void Clear(ImaAdpcmState& state);
bool IsSetUp(const ImaAdpcmState& state);

// Decodes one block of `length` bytes. Only a fresh state reads the state header; later blocks continue
// from the running predictor and step index. Writes at most pcmCapacity samples; returns the number written.
// A state header with a step index above 88 refuses the block (0 samples, state unchanged).
int Decode(ImaAdpcmState& state, int16_t* pcm, const uint8_t* data, int length, int pcmCapacity);

// Encodes `count` samples behind a state header carrying the running state. An odd last code is held and
// leads the next call's first byte. Returns the bytes written, header included.
int Encode(ImaAdpcmState& state, uint8_t* out, const int16_t* pcm, int count);

// Bytes that Encode writes for `count` samples given the state's held code.
int EncodedSize(const ImaAdpcmState& state, int count);

} // namespace ImaAdpcm
