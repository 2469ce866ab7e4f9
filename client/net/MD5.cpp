/*
 * Computes an MD5 digest piece by piece in a context the caller owns. Init comes first; Update may
 * then be called repeatedly, gathering bytes in the context's buffer and running Transform over
 * each full 64-byte block; Final pads, appends the length and writes the result. DigestString runs
 * that whole sequence on a local context and turns the digest into hex text. Encode and Decode
 * assemble words byte by byte, so the host's byte order does not matter.
 */
#include "client/net/MD5.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must stay within 1 to 31, as the counts in kShift do: at 0 the right shift by 32 would be
// undefined.
constexpr std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The other bytes are zero; 64 suffice, as Final asks for at most that many (at index 56).
const unsigned char kPadding[64] = {0x80};

} // namespace

void MD5::Init(MD5_CTX *context)
{
    context->count[0] = context->count[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void MD5::Update(MD5_CTX *context, const char *input, unsigned inputLen)
{
    const auto *in = reinterpret_cast<const unsigned char *>(input);
    // Bytes already waiting in the buffer: the bit count divided by 8, modulo 64. It must be read
    // before the count grows below.
    unsigned index = (context->count[0] >> 3) & 0x3F;
    const std::uint32_t bits = std::uint32_t(inputLen) << 3;
    context->count[0] += bits;
    // An unsigned sum smaller than its addend has wrapped, so a carry goes to the high word.
    if (context->count[0] < bits)
        ++context->count[1];
    // Adds the three bits lost by the shift above: 0x20000000 bytes are 2^32 bits, which gives 0
    // in the low word and 1 here.
    context->count[1] += std::uint32_t(inputLen) >> 29;

    const unsigned partLen = 64 - index;
    unsigned i = 0;
    if (inputLen >= partLen) {
        std::memcpy(&context->buffer[index], in, partLen);
        Transform(context->state, context->buffer);
        for (i = partLen; i + 63 < inputLen; i += 64)
            Transform(context->state, &in[i]);
        index = 0;
    }
    if (inputLen > i)
        std::memcpy(&context->buffer[index], &in[i], inputLen - i);
}

void MD5::Final(unsigned char digest[16], MD5_CTX *context)
{
    unsigned char bits[8];
    // Saved first, because the padding passes through Update and raises the count too.
    Encode(bits, context->count, 8);
    const unsigned index = (context->count[0] >> 3) & 0x3f;
    // Pads to 56 modulo 64, leaving 8 bytes for the length: index 3 gives 53, while index 60 gives
    // 60 and runs into a second block.
    const unsigned padLen = index < 56 ? 56 - index : 120 - index;
    Update(context, reinterpret_cast<const char *>(kPadding), padLen);
    Update(context, reinterpret_cast<const char *>(bits), 8);
    Encode(digest, context->state, 16);
    std::memset(context, 0, sizeof *context);
}

void MD5::DigestString(const char *data, int length, char *out, int outLength)
{
    if (outLength <= 0)
        return;
    std::memset(out, 0, outLength);
    MD5_CTX ctx;
    unsigned char digest[16];
    Init(&ctx);
    // A negative length is hashed as empty input.
    Update(&ctx, data, length > 0 ? unsigned(length) : 0u);
    Final(digest, &ctx);
    int used = 0;
    for (unsigned char b : digest) {
        if (used + 2 >= outLength)
            break;
        std::snprintf(out + used, 3, "%02x", b);
        used += 2;
    }
}

void MD5::Transform(std::uint32_t state[4], const unsigned char block[64])
{
    std::uint32_t x[16];
    Decode(x, block, 64);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f;
        int g;
        switch (round) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (b & d) | (c & ~d); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        // x[g] takes each of the 16 words once per round, in a different order: round 1 starts
        // with words 1, 6, 11.
        const std::uint32_t next = b + rotl(a + f + kSine[i] + x[g], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5::Encode(unsigned char *output, const std::uint32_t *input, unsigned len)
{
    for (unsigned i = 0, j = 0; j < len; ++i, j += 4) {
        output[j] = static_cast<unsigned char>(input[i]);
        output[j + 1] = static_cast<unsigned char>(input[i] >> 8);
        output[j + 2] = static_cast<unsigned char>(input[i] >> 16);
        output[j + 3] = static_cast<unsigned char>(input[i] >> 24);
    }
}

void MD5::Decode(std::uint32_t *output, const unsigned char *input, unsigned len)
{
    for (unsigned i = 0, j = 0; j < len; ++i, j += 4)
        output[i] = std::uint32_t(input[j]) | std::uint32_t(input[j + 1]) << 8 | std::uint32_t(input[j + 2]) << 16
                    | std::uint32_t(input[j + 3]) << 24;
}
