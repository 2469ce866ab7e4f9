#pragma once

#include <QString>

// Draws text with seven-segment glyphs straight into an 8-bit plane (the luma of a picture).
// Digits, a few letters (C, H, E, P, L, A, -) and the separators ':' and '.' are enough for
// channel numbers and clocks, and need no font machinery.
class SevenSegment
{
public:
    SevenSegment(unsigned char* plane, int stride, int width, int height);

    // Draws at (x, y) with glyphs of the given height; returns the x after the text.
    int draw(int x, int y, int glyphHeight, const QString& text, unsigned char value);

private:
    void fillRect(int x, int y, int w, int h, unsigned char value);

    unsigned char* m_plane;
    int m_stride;
    int m_width;
    int m_height;
};
