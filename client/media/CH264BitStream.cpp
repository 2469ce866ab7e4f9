/*
 * Collects bits in a 32-bit word and moves each full word into a fixed buffer. Finish adds the
 * partly filled word and copies out the whole bytes; Reset must come before the next header.
 */
#include "client/media/CH264BitStream.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kWords = CH264BitStream::kCapacity / 4;
}

CH264BitStream::CH264BitStream() = default;

CH264BitStream::~CH264BitStream() = default;

void CH264BitStream::Reset()
{
    m_buffer.fill(0);
    m_wordIndex = 0;
    m_word = 0;
    m_bitsInWord = 0;
}

void CH264BitStream::StoreWord(std::uint32_t word)
{
    if (m_wordIndex >= kWords)
        return;
    std::uint8_t *out = m_buffer.data() + m_wordIndex * 4;
    out[0] = std::uint8_t(word >> 24);
    out[1] = std::uint8_t(word >> 16);
    out[2] = std::uint8_t(word >> 8);
    out[3] = std::uint8_t(word);
}

void CH264BitStream::PutBits(int count, std::uint32_t value)
{
    if (count <= 0 || count > 32)
        return;
    while (count > 0) {
        const int room = 32 - m_bitsInWord;
        const int take = std::min(room, count);
        const int rest = count - take;
        // Takes the highest bits left. With 30 bits in the word, PutBits(8, 0x67) puts 1 in the
        // last two and 0x27 at the top of the next word. The 64-bit mask allows a take of 32.
        const auto chunk = std::uint32_t((std::uint64_t(value) >> rest) & ((std::uint64_t(1) << take) - 1));
        m_word |= chunk << (room - take);
        m_bitsInWord += take;
        count = rest;
        if (m_bitsInWord == 32) {
            StoreWord(m_word);
            if (m_wordIndex < kWords)
                ++m_wordIndex;
            m_word = 0;
            m_bitsInWord = 0;
        }
    }
}

void CH264BitStream::TrailingBits()
{
    PutBits(1, 1);
    // With 13 bits in the word, pad is 3; on a byte boundary it is 0.
    const int pad = (8 - m_bitsInWord % 8) % 8;
    if (pad > 0)
        PutBits(pad, 0);
}

void CH264BitStream::Finish(std::uint8_t *destination, int *length)
{
    if (m_bitsInWord > 0)
        StoreWord(m_word);
    // Bits short of a whole byte are not counted, so TrailingBits belongs before Finish.
    const int bytes = std::min(kCapacity, m_wordIndex * 4 + m_bitsInWord / 8);
    if (length)
        *length = bytes;
    if (destination && bytes > 0)
        std::memcpy(destination, m_buffer.data(), std::size_t(bytes));
}
