/*
 * Sorts model codes into three channel-count groups and answers from that group, so models in one
 * group differ here only in display name. The group picks the frame-rate budget for all channels
 * together and the default index per channel. That index leads through FrameRateOf to frames per
 * second. Budgets, default indexes and rate lists depend on each other and have to be changed
 * together.
 */
#include "fastrig_h264/H264Model.h"

#include <QObject>

namespace H264Model {

namespace {

// The order matters: the values 0, 1 and 2 are the first index of the budget table in
// GetMaxFrameRate.
enum Group { Four, Eight, Sixteen };

Group groupOf(int code)
{
    switch (code) {
    case 12: case 13: case 16: case 19:
        return Four;
    case 14: case 17: case 20:
        return Eight;
    default:
        return Sixteen;
    }
}

constexpr int kLastIndex = 10;

} // namespace

bool IsKnown(int modelCode)
{
    return modelCode >= kFirstModel && modelCode <= kLastModel;
}

int ChannelsOf(int modelCode)
{
    switch (groupOf(modelCode)) {
    case Four:
        return 4;
    case Eight:
        return 8;
    default:
        return 16;
    }
}

QString GetModelName(int modelCode)
{
    switch (modelCode) {
    case 12: return QStringLiteral("FHD-0412");
    case 13: return QStringLiteral("FHD-0422");
    case 14: return QStringLiteral("FHD-0812");
    case 15: return QStringLiteral("FHD-1612");
    case 16: return QStringLiteral("FHD-0432 (Cost Effective)");
    case 17: return QStringLiteral("FHD-0832 (Cost Effective)");
    case 18: return QStringLiteral("FHD-1632 (Cost Effective)");
    case 19: return QStringLiteral("FHD-0442");
    case 20: return QStringLiteral("FHD-0842");
    case 21: return QStringLiteral("FHD-1642");
    default: return QString();
    }
}

// Example: code 14 with video type 0 and resolution 1 reads budget[1][0][1], 240 frames, or 30 for
// each of 8 channels.
int GetMaxFrameRate(int modelCode, int videoType, int resolution)
{
    if (videoType < 0 || videoType > 1 || resolution < 0 || resolution > 2)
        return 0;
    static const int budget[3][2][3] = {
        {{120, 120, 120}, {100, 100, 100}},
        {{240, 240, 120}, {200, 200, 100}},
        {{240, 480, 120}, {200, 400, 100}},
    };
    return budget[groupOf(modelCode)][videoType][resolution];
}

// Each default is the highest index whose rate times the channel count stays within the budget.
// For 16 channels, PAL, resolution 2, index 5 gives 5 * 16 = 80 of 100, while index 6 would need 7
// * 16 = 112.
int GetDefaultFrameRate(int modelCode, int videoType, int resolution)
{
    const bool pal = videoType != 0;
    switch (groupOf(modelCode)) {
    case Four:
        return kLastIndex;
    case Eight:
        return resolution == 0 || resolution == 1 ? kLastIndex : (pal ? 7 : 9);
    default:
        if (resolution == 0)
            return pal ? 7 : 9;
        if (resolution == 1)
            return kLastIndex;
        return pal ? 5 : 6;
    }
}

int FrameRateOf(int videoType, int index)
{
    static const int ntsc[11] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 30};
    static const int pal[11] = {0, 1, 2, 3, 4, 5, 7, 9, 13, 20, 25};
    if (index < 0 || index > 10)
        return -1;
    return videoType ? pal[index] : ntsc[index];
}

} // namespace H264Model
