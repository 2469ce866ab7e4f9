/*
 * Patches the frame number bits of a slice header from a counter the caller keeps between frames.
 * FirstForm tells by the first word which byte order the payload has and uses the masks for that
 * order; SecondForm looks only at the fixed start of the payload.
 */
#include "player/SliceNumberRewrite.h"

#include <QtEndian>

namespace {

constexpr int kFirstSearchWord = 5;
constexpr int kLastSearchWord = 14;

quint32 word(const std::uint8_t *p, int i) { return qFromLittleEndian<quint32>(p + i * 4); }
void setWord(std::uint8_t *p, int i, quint32 v) { qToLittleEndian<quint32>(v, p + i * 4); }

int advance(int counter) { return counter + 1 > 15 ? 0 : counter + 1; }

// The first word among 5..14 equal to a or b whose follower also lies in the payload; -1 when none.
int findSlice(const std::uint8_t *p, int words, quint32 a, quint32 b)
{
    for (int i = kFirstSearchWord; i <= kLastSearchWord && i + 1 < words; ++i) {
        const quint32 w = word(p, i);
        if (w == a || w == b)
            return i;
    }
    return -1;
}

} // namespace

void SliceNumberRewrite::FirstForm(std::uint8_t *p, int length, int &counter)
{
    const int words = length / 4;
    if (!p || words < 1)
        return;
    const quint32 head = word(p, 0);
    if (head == 0x00000106) {
        const int at = findSlice(p, words, 0x00000165, 0x00000141);
        if (at >= 0) {
            quint32 w = word(p, at + 1);
            if (word(p, at) == 0x00000165) {
                w = (w & 0x40000) ? (w & 0xFF841FFF) : (w & 0xFF8707FF);
                counter = 0;
            } else {
                counter = advance(counter);
                const quint32 a = quint32(counter);
                // The mask clears bits 16 to 24, then the counter goes in twice, at 17 to 20 and
                // at 21 to 24: 3 adds 0x60000 and 0x600000.
                w = (w & 0xFE00FFFF) | (a << 17) | (a << 21);
            }
            setWord(p, at + 1, w);
        }
        // The swap also runs when no slice was found; up to three bytes after the last whole word
        // stay as they are.
        for (int i = 0; i < words; ++i)
            setWord(p, i, qbswap(word(p, i)));
    } else if (head == 0x06010000) {
        const int at = findSlice(p, words, 0x65010000, 0x41010000);
        if (at < 0)
            return;
        quint32 w = word(p, at + 1);
        if (word(p, at) == 0x65010000) {
            w = (w & 0x400) ? (w & 0xFF1F84FF) : (w & 0xFF0787FF);
            counter = 0;
        } else {
            counter = advance(counter);
            const quint32 a = quint32(counter);
            // The same two copies as above, seen through a byte swap: the second one is split, its
            // low three bits at 13 to 15 and its top bit at 0. Counter 9 gives 0x1200, 0x2000 and
            // 1.
            w = (w & 0xFFFF00FE) | (a << 9) | ((a << 13) & 0xFFFF) | (a >> 3);
        }
        setWord(p, at + 1, w);
    }
}

void SliceNumberRewrite::SecondForm(std::uint8_t *p, int length, int &counter)
{
    if (!p || length < 8 || p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 1)
        return;
    if (p[4] != 0x61) {
        counter = 0;
        return;
    }
    ++counter;
    const quint32 v = qFromBigEndian<quint32>(p + 4);
    // Keeps the top and bottom 11 bits of the word and puts the counter between them; 6 lands
    // there as 0x3000.
    const quint32 out = ((((v & 0xFFE00000) >> 11) | quint32(counter)) << 11) | (v & 0x7FF);
    qToBigEndian<quint32>(out, p + 4);
}
