/*
 * Measures how loud a PCM buffer is and converts samples in place between two PCM layouts.
 * PeakLevel scans the samples of all channels and scales the largest by the amplitude its caller
 * passes in, with 0.0 for formats it does not handle. Both conversion directions share one loop
 * and differ in the order of its steps.
 */
#include "client/media/audio/PcmFormat.h"

#include <algorithm>
#include <cstdlib>

uint16_t PcmFormat::maxAmplitude() const
{
    if (sampleBits == 8 && sampleType == SignedInt)
        return 127;
    if (sampleBits == 8 && sampleType == UnSignedInt)
        return 255;
    if (sampleBits == 16 && sampleType == SignedInt)
        return 0x7FFF;
    if (sampleBits == 16 && sampleType == UnSignedInt)
        return 0xFFFF;
    return 0;
}

double PeakLevel(const PcmFormat& format, uint16_t maxAmplitude, const char* data, int64_t len)
{
    if (maxAmplitude == 0 || !data || format.bytesPerFrame() <= 0)
        return 0.0;
    const bool isSigned = format.sampleType == PcmFormat::SignedInt;
    const bool isUnsigned = format.sampleType == PcmFormat::UnSignedInt;
    if (!isSigned && !isUnsigned)
        return 0.0;
    const auto* p = reinterpret_cast<const uint8_t*>(data);
    // A partial frame at the end is left out.
    const int64_t samples = (len / format.bytesPerFrame()) * format.channels;
    int peak = 0;
    if (format.sampleBits == 8) {
        for (int64_t i = 0; i < samples; ++i)
            peak = std::max(peak, isSigned ? std::abs(int(int8_t(p[i]))) : int(p[i]));
    } else if (format.sampleBits == 16) {
        for (int64_t i = 0; i < samples; ++i, p += 2) {
            const uint16_t v = format.littleEndian ? uint16_t(p[0] | (p[1] << 8)) : uint16_t((p[0] << 8) | p[1]);
            // Widening to int first lets -32768 become 32768 without overflow; the final min then
            // holds the level at 1.0.
            peak = std::max(peak, isSigned ? std::abs(int(int16_t(v))) : int(v));
        }
    }
    return double(std::min(peak, int(maxAmplitude))) / double(maxAmplitude);
}

namespace {

// With both flags set the order matters: toDevice turns bytes 12 34 into 34 12 and then 34 92, and
// fromDevice flips first and reverses after, giving 12 34 again. Each direction thus flips the
// last byte in the device's order. Bytes after the last whole sample stay as they are.
void convert(const PcmConversion& c, char* data, int64_t len, bool swapFirst)
{
    if (c.isIdentity() || c.sampleBytes <= 0)
        return;
    const int64_t n = len / c.sampleBytes;
    for (int64_t i = 0; i < n; ++i) {
        char* s = data + i * c.sampleBytes;
        if (swapFirst && c.swapBytes)
            std::reverse(s, s + c.sampleBytes);
        if (c.flipSign)
            s[c.sampleBytes - 1] ^= char(0x80); // the top byte of a little-endian sample
        if (!swapFirst && c.swapBytes)
            std::reverse(s, s + c.sampleBytes);
    }
}

} // namespace

void PcmConversion::toDevice(char* data, int64_t len) const { convert(*this, data, len, true); }
void PcmConversion::fromDevice(char* data, int64_t len) const { convert(*this, data, len, false); }
