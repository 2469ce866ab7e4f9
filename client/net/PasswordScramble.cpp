#include "client/net/PasswordScramble.h"

#include <array>
#include <cstdint>

namespace {

// 256 rotation counts, fixed for good: files written with one table cannot be read with another. Generated
// once from a fixed seed, with no count that is a multiple of 8 (such a byte would be stored unchanged).
constexpr std::array<std::uint8_t, 256> makeTable()
{
    std::array<std::uint8_t, 256> t{};
    std::uint32_t x = 0x2545F491u;
    for (auto &c : t) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<std::uint8_t>(((x >> 8) % 7 + 1) + 8 * ((x >> 16) % 4));
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> kTable = makeTable();

int countFor(int key, int i)
{
    const int slot = ((key + i) % 255 + 255) % 255;
    return kTable[slot] & 7;
}

unsigned char rotl8(unsigned char v, int c) { return static_cast<unsigned char>((v << c) | (v >> ((8 - c) & 7))); }
unsigned char rotr8(unsigned char v, int c) { return static_cast<unsigned char>((v >> c) | (v << ((8 - c) & 7))); }

} // namespace

void PasswordScramble::Scramble(const char *in, int key, char *out)
{
    for (int i = 0; in[i] != '\0'; ++i)
        out[i] = static_cast<char>(rotl8(static_cast<unsigned char>(in[i]), countFor(key, i)));
}

void PasswordScramble::Unscramble(const char *in, int key, char *out)
{
    for (int i = 0; in[i] != '\0'; ++i)
        out[i] = static_cast<char>(rotr8(static_cast<unsigned char>(in[i]), countFor(key, i)));
}
