/*
 * Renders text by looking up a segment mask for each character and filling one rectangle per lit
 * segment. All drawing ends in fillRect, which clips to the plane, so text may run over an edge.
 * The plane belongs to the caller and must outlive the object.
 */
#include "tools/recsim/SevenSegment.h"

#include <algorithm>

namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

// Lower-case letters share the upper-case shapes. A character without a shape returns 0, so it
// draws nothing but still takes up a full glyph's width.
unsigned segmentsOf(QChar ch)
{
    switch (ch.toUpper().unicode()) {
    case '0': return A | B | C | D | E | F;
    case '1': return B | C;
    case '2': return A | B | G | E | D;
    case '3': return A | B | G | C | D;
    case '4': return F | G | B | C;
    case '5': return A | F | G | C | D;
    case '6': return A | F | G | E | C | D;
    case '7': return A | B | C;
    case '8': return A | B | C | D | E | F | G;
    case '9': return A | B | C | D | F | G;
    case 'A': return A | B | C | E | F | G;
    case 'C': return A | D | E | F;
    case 'E': return A | D | E | F | G;
    case 'H': return B | C | E | F | G;
    case 'L': return D | E | F;
    case 'P': return A | B | E | F | G;
    case '-': return G;
    default: return 0;
    }
}

}

SevenSegment::SevenSegment(unsigned char* plane, int stride, int width, int height)
    : m_plane(plane), m_stride(stride), m_width(width), m_height(height)
{
}

void SevenSegment::fillRect(int x, int y, int w, int h, unsigned char value)
{
    // Both ends are clamped, so a rectangle wholly outside becomes empty instead of writing beyond
    // the plane.
    const int x0 = std::clamp(x, 0, m_width), x1 = std::clamp(x + w, 0, m_width);
    const int y0 = std::clamp(y, 0, m_height), y1 = std::clamp(y + h, 0, m_height);
    for (int row = y0; row < y1; ++row)
        std::fill(m_plane + row * m_stride + x0, m_plane + row * m_stride + x1, value);
}

int SevenSegment::draw(int x, int y, int glyphHeight, const QString& text, unsigned char value)
{
    const int h = glyphHeight;
    const int w = h / 2;
    // Strokes are a tenth of the height but at least 2 pixels, so small text stays visible. Height
    // 40 gives glyphs 20 wide with strokes of 4.
    const int t = std::max(2, h / 10);
    const int half = h / 2;
    for (QChar ch : text) {
        if (ch == ':' || ch == '.') {
            if (ch == ':')
                fillRect(x + t, y + h / 3 - t / 2, t, t, value);
            // This dot serves both separators: the lower one of ':' at two thirds of the height,
            // or the single one of '.' near the bottom.
            fillRect(x + t, y + (ch == ':' ? 2 * h / 3 : h - t) - t / 2, t, t, value);
            x += 3 * t;
            continue;
        }
        const unsigned s = segmentsOf(ch);
        if (s & A) fillRect(x, y, w, t, value);
        if (s & B) fillRect(x + w - t, y, t, half, value);
        // The lower half takes h - half so that odd heights are fully covered: 45 splits into 22
        // and 23.
        if (s & C) fillRect(x + w - t, y + half, t, h - half, value);
        if (s & D) fillRect(x, y + h - t, w, t, value);
        if (s & E) fillRect(x, y + half, t, h - half, value);
        if (s & F) fillRect(x, y, t, half, value);
        if (s & G) fillRect(x, y + half - t / 2, w, t, value);
        // The gap is two strokes: at height 40 a glyph advances 28 pixels and a separator 12.
        x += w + 2 * t;
    }
    return x;
}
