/*
 * Translates between the ways to name a variant: label, model code, channel count and table index.
 * The channel count is the common form through which the others are reached. Unknown input gives
 * 0, an empty text or -1, so a result has to be tested before it is used as an index.
 */
#include "fastrig_m4/M4Model.h"

namespace M4Model {

int ChannelsOfText(const QString &modelText)
{
    // The match is exact and case-sensitive; ModelText produces the same spelling, so the two
    // convert back and forth.
    if (modelText == QLatin1String("4CH DVR"))
        return 4;
    if (modelText == QLatin1String("8CH DVR"))
        return 8;
    if (modelText == QLatin1String("16CH DVR"))
        return 16;
    return 0;
}

int ChannelsOfCode(int modelCode)
{
    switch (modelCode) {
    case 3: return 4;
    case 4: return 8;
    case 5: return 16;
    default: return 0;
    }
}

QString ModelText(int channels)
{
    return channels == 4 || channels == 8 || channels == 16 ? QStringLiteral("%1CH DVR").arg(channels) : QString();
}

int ModelCode(int channels)
{
    switch (channels) {
    case 4: return 3;
    case 8: return 4;
    case 16: return 5;
    default: return 0;
    }
}

int VariantIndex(int channels)
{
    switch (channels) {
    case 4: return 0;
    case 8: return 1;
    case 16: return 2;
    default: return -1;
    }
}

int DefaultFrameRate(int channels, int videoType, int resolution, bool allEntry)
{
    // [variant][pal][all entry][resolution]
    static const int table[3][2][2][3] = {
        {{{11, 13, 7}, {11, 13, 8}}, {{11, 13, 6}, {11, 13, 7}}},
        {{{7, 11, 3}, {8, 11, 4}}, {{6, 11, 3}, {7, 11, 4}}},
        {{{3, 7, 1}, {4, 8, 2}}, {{3, 6, 1}, {4, 7, 2}}},
    };
    const int v = VariantIndex(channels);
    if (v < 0 || resolution < 0 || resolution > 2)
        return 0;
    // For 8 channels, PAL, resolution 0 and a channel entry this reads table[1][1][0][0], which is
    // 6.
    return table[v][videoType != 0][allEntry][resolution];
}

} // namespace M4Model
