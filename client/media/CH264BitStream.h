#pragma once

#include <array>
#include <cstdint>

// A small big-endian bit writer for hand-made H.264 headers. Bits go in most significant first; a full
// 32-bit word is stored in big-endian order, so the buffer holds the bit string byte by byte.
// The buffer has a fixed size; bits beyond it are dropped (and Finish reports only what fitted), so a
// caller can never write past it.
class CH264BitStream
{
public:
    static constexpr int kCapacity = 128;

    CH264BitStream();
    virtual ~CH264BitStream();

    void Reset();
    // Appends the low `count` bits of `value` (count 1..32).
    void PutBits(int count, std::uint32_t value);
    // Appends a 1 bit, then 0 bits up to the next byte boundary.
    void TrailingBits();
    // Stores the partly filled word and gives the number of whole bytes written; copies them to
    // `destination` when one is given.
    void Finish(std::uint8_t *destination, int *length);

private:
    void StoreWord(std::uint32_t word);

    std::array<std::uint8_t, kCapacity> m_buffer{};
    int m_wordIndex = 0;          // index of the word being filled
    std::uint32_t m_word = 0;     // bits of that word, left-aligned as they arrive
    int m_bitsInWord = 0;         // 0..31
};
