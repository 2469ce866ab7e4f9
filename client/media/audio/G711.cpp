/*
 * Converts between 16-bit PCM and G.711 codes, one sample per byte and with no state between
 * calls. Decoding looks up tables that the two expand functions fill at compile time, while µ-law
 * encoding computes each code. The block functions check no buffer sizes, so the caller must
 * provide the room.
 */
#include "client/media/audio/G711.h"

#include <array>

namespace {

// Expansion is a table look-up: 256 entries each, built once at compile time.
template <int16_t (*Expand)(uint8_t)>
constexpr std::array<int16_t, 256> makeTable()
{
    std::array<int16_t, 256> t {};
    for (int c = 0; c < 256; ++c)
        t[c] = Expand(static_cast<uint8_t>(c));
    return t;
}

constexpr int16_t expandAlaw(uint8_t code)
{
    // A-law codes travel with every other bit inverted, which the XOR undoes. Code 0xD5 becomes
    // 0x80, segment 0, and expands to 8.
    const int a = code ^ 0x55;
    const int segment = (a >> 4) & 7;
    int magnitude = ((a & 0x0F) << 4) + 8;
    if (segment > 0)
        magnitude = (magnitude + 256) << (segment - 1);
    return static_cast<int16_t>((a & 0x80) ? magnitude : -magnitude);
}

constexpr int16_t expandUlaw(uint8_t code)
{
    const int u = ~code & 0xFF;
    const int t = (((u & 0x0F) << 3) + 132) << ((u >> 4) & 7);
    return static_cast<int16_t>((u & 0x80) ? 132 - t : t - 132);
}

constexpr auto kAlaw = makeTable<expandAlaw>();
constexpr auto kUlaw = makeTable<expandUlaw>();

} // namespace

int16_t AlawToLinear(uint8_t code) { return kAlaw[code]; }
int16_t UlawToLinear(uint8_t code) { return kUlaw[code]; }

uint8_t LinearToUlaw(int16_t sample)
{
    // One's complement (not negation) for negative input keeps -1 next to 0, as the reference coder does.
    int magnitude = ((sample >= 0) ? sample : ~sample) >> 2;
    // The bias puts the leading bit at bit 5 or above, so the loop finds a segment from 1 to 8;
    // the cap keeps 8191 + 33 from reaching a ninth. Sample 1000 gives 250 + 33 = 283, segment 4,
    // mantissa 1 and code 0xCE, which expands to 988.
    magnitude += 33;
    if (magnitude > 8191)
        magnitude = 8191;
    int segment = 1;
    for (int m = magnitude >> 6; m != 0; m >>= 1)
        ++segment;
    const int code = (8 - segment) * 16 + (15 - ((magnitude >> segment) & 15));
    return static_cast<uint8_t>(sample >= 0 ? code | 0x80 : code);
}

int AlawToPcm(int16_t* pcm, const uint8_t* alaw, int count)
{
    for (int i = 0; i < count; ++i)
        pcm[i] = kAlaw[alaw[i]];
    return count * 2;
}

int UlawToPcm(int16_t* pcm, const uint8_t* ulaw, int count)
{
    for (int i = 0; i < count; ++i)
        pcm[i] = kUlaw[ulaw[i]];
    return count * 2;
}

unsigned PcmToUlaw(uint8_t* ulaw, const int16_t* pcm, unsigned pcmBytes)
{
    const unsigned n = pcmBytes / 2;
    for (unsigned i = 0; i < n; ++i)
        ulaw[i] = LinearToUlaw(pcm[i]);
    return n;
}
