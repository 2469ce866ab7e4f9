#pragma once

#include <cstdint>

// Decoder of G.726 ADPCM at 24 kbit/s: 3-bit code words, eight of them in every 3 bytes, little-endian
// bit order. One object holds one stream's decoder state, which carries over from block to block.
class CTG723
{
public:
    CTG723();
    virtual ~CTG723();

    // Decodes floor(8n / 3) code words of the n bytes into 16-bit linear PCM, but never more samples
    // than pcmCapacity (in samples) allows; returns the number of PCM bytes written.
    int Decode(int16_t* pcm, const uint8_t* data, int n, int pcmCapacity);

    // One code word; the sample is the reconstructed signal scaled from 14 to 16 bits.
    int16_t DecodeCode(int code);

private:
    int stepSize() const;
    void update(int y, int code, int dq, int sr, int dqsez);

    // Names follow the blocks of the G.726 decoder.
    int32_t yl_ = 34816; // slow quantizer scale factor
    int yu_ = 544;       // fast quantizer scale factor
    int dms_ = 0;        // short-term average magnitude
    int dml_ = 0;        // long-term average magnitude
    int ap_ = 0;         // speed control
    // The coefficients are 16-bit registers: they wrap as the standard's arithmetic does.
    int16_t a_[2] {};    // pole coefficients
    int16_t b_[6] {};    // zero coefficients
    int pk_[2] {};       // signs of the last two partial reconstructed signals
    // The standard's floating format (sign, 4-bit exponent, 6-bit mantissa), kept apart for the predictor.
    struct Float {
        int exp = 0;
        int mant = 32; // zero
        bool negative = false;
    };
    Float dq_[6];        // quantized differences
    Float sr_[2];        // reconstructed signals
    int td_ = 0;         // tone detected
};
