/*
 * Supplies the frame-rate choices for a channel count, video type and resolution. The all-channels
 * list is cut from the front of the channel list, so an index means the same rate in both.
 */
#include "fastrig_m4/forms/M4FrameRates.h"

namespace {

// How many items of the channel list the all-channels list holds: [variant][pal][resolution].
constexpr int kAllCount[3][2][3] = {
    {{12, 14, 9}, {12, 14, 8}},
    {{9, 12, 5}, {8, 12, 5}},
    {{5, 9, 3}, {5, 8, 3}},
};

int variant(int channels)
{
    switch (channels) {
    case 4: return 0;
    case 8: return 1;
    case 16: return 2;
    default: return -1;
    }
}

} // namespace

QStringList M4FrameRates::ChannelList(int videoType)
{
    QStringList items;
    for (int i = 0; i <= 10; ++i)
        items.append(QString::number(i));
    if (videoType == 0)
        items << QStringLiteral("15") << QStringLiteral("20") << QStringLiteral("30");
    else
        items << QStringLiteral("12") << QStringLiteral("20") << QStringLiteral("25");
    return items;
}

QStringList M4FrameRates::AllChannelsList(int channels, int videoType, int resolution)
{
    const int v = variant(channels);
    // Turns away what would index outside kAllCount, including the -1 that variant gives for an
    // unknown channel count.
    if (v < 0 || resolution < 0 || resolution > 2)
        return {};
    // With 4 channels, video type 0 and resolution 0 the count is 12, giving "0" to "10" and "15";
    // 4 x 15 is exactly the budget of 60.
    return ChannelList(videoType).mid(0, kAllCount[v][videoType == 0 ? 0 : 1][resolution]);
}

QStringList M4FrameRates::Items(int channels, int videoType, int resolution, bool allEntry)
{
    return allEntry ? AllChannelsList(channels, videoType, resolution) : ChannelList(videoType);
}

int M4FrameRates::Budget(int resolution, int videoType)
{
    const bool ntsc = videoType == 0;
    switch (resolution) {
    case 0: return ntsc ? 60 : 50;
    case 1: return ntsc ? 120 : 100;
    default: return ntsc ? 30 : 25;
    }
}

int M4FrameRates::Value(const QString &itemText)
{
    bool ok = false;
    const int v = itemText.toInt(&ok);
    return ok ? v : 0;
}
