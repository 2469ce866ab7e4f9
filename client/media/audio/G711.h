#pragma once

#include <cstdint>

// G.711 sample codecs on 16-bit signed host-order PCM. All return a count of bytes written.

// One sample per code byte; returns count x 2.
int AlawToPcm(int16_t* pcm, const uint8_t* alaw, int count);
int UlawToPcm(int16_t* pcm, const uint8_t* ulaw, int count);

// Writes pcmBytes / 2 codes (rounded down) and returns that number.
unsigned PcmToUlaw(uint8_t* ulaw, const int16_t* pcm, unsigned pcmBytes);

int16_t AlawToLinear(uint8_t code);
int16_t UlawToLinear(uint8_t code);
uint8_t LinearToUlaw(int16_t sample);
