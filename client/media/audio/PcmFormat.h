#pragma once

#include <cstdint>

// A PCM format as recorders describe it in their audio frame headers. It can say more than Qt 6's audio
// format (signed 8-bit, unsigned 16-bit, big-endian); the device layer converts what Qt lacks.
struct PcmFormat {
    enum SampleType : uint8_t { Unknown = 0, SignedInt = 1, UnSignedInt = 2, Float = 3 };

    int channels = 1;
    int sampleBits = 16;
    int sampleRate = 8000;
    SampleType sampleType = SignedInt;
    bool littleEndian = true;

    // The frame header's sample-type code; any value beyond 3 is taken as signed integer.
    static SampleType sampleTypeFromCode(uint8_t code) { return code <= 3 ? SampleType(code) : SignedInt; }

    int bytesPerSample() const { return sampleBits / 8; }
    int bytesPerFrame() const { return channels * bytesPerSample(); }

    // The largest sample magnitude of the integer formats the level meter knows; 0 for any other.
    uint16_t maxAmplitude() const;

    bool operator==(const PcmFormat&) const = default;
};

// The peak of a block as a fraction (0..1) of maxAmplitude, read in `format`. Unsigned samples are taken
// as their raw value, signed ones as their magnitude; formats other than 8 or 16-bit integer give 0.
double PeakLevel(const PcmFormat& format, uint16_t maxAmplitude, const char* data, int64_t len);

// Rewrites samples in place between `format` and the little-endian signed (or unsigned 8-bit) layout that
// Qt 6 plays: byte order swapped and/or the sign bit flipped. toDevice and back are each other's inverse.
struct PcmConversion {
    int sampleBytes = 0;
    bool swapBytes = false;
    bool flipSign = false;

    bool isIdentity() const { return !swapBytes && !flipSign; }
    void toDevice(char* data, int64_t len) const;
    void fromDevice(char* data, int64_t len) const;
};
