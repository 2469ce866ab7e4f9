/*
 * Sets the seven display bytes to 1, except Vga and RecIcon, which get 0.
 */
#include "fastrig_h264/DisplaySection.h"

void DisplaySection::SetDefault(const H264Defaults &)
{
    static const quint8 values[Size] = {1, 1, 1, 1, 0, 0, 1};
    for (int i = 0; i < Size; ++i)
        SetU8(i, values[i]);
}
