/*
 * Fills the six named display bytes with their defaults and leaves bytes 6 to 11 as they are.
 */
#include "fastrig_m4/M4DisplayRecord.h"

void M4DisplayRecord::SetDefault()
{
    static const quint8 values[6] = {1, 1, 1, 1, 3, 0};
    for (int i = 0; i < 6; ++i)
        SetU8(i, values[i]);
}
