#pragma once

#include <cstdint>

// The audio code that recorders put in every audio frame header and in their login information.
// 5 and 7 appear on the wire but carry nothing this client can turn into samples.
enum AUDIO_TYPE : int {
    AUDIO_TYPE_PCM = 1,
    AUDIO_TYPE_ALAW = 2,
    AUDIO_TYPE_ULAW = 3,
    AUDIO_TYPE_G723 = 4,
    AUDIO_TYPE_IMA_ADPCM = 6,
};

// The 4 bytes 0, 1, half the IMA data length, 0 in front of every IMA ADPCM block, in both directions.
struct ADPCM_BLOCK_HEADER {
    static constexpr int kSize = 4;
    // The length byte is read as signed, so one block holds at most 2 x 127 bytes of IMA data.
    static constexpr int kMaxImaBytes = 254;

    int8_t halfLength = 0;

    static ADPCM_BLOCK_HEADER read(const uint8_t* p) { return {static_cast<int8_t>(p[2])}; }
    static void write(uint8_t* p, int imaBytes)
    {
        p[0] = 0;
        p[1] = 1;
        p[2] = static_cast<uint8_t>((imaBytes / 2) & 0xFF);
        p[3] = 0;
    }
};
