#pragma once

#include <QStringList>

// The record frame-rate lists and budgets of the M4 recorders. A channel entry offers 14 rates; the all-channels
// entry offers a prefix of them, up to the largest rate whose n-fold sum fits the budget, and on some variants one
// rate more, whose choice splits the budget over the channels. An item's index is what the records store, its text
// the frames per second.
class M4FrameRates
{
public:
    // The 14 rates of a single channel: "0".."10", then "15", "20", "30" (NTSC) or "12", "20", "25" (PAL).
    static QStringList ChannelList(int videoType);
    // The all-channels list of a variant (4, 8, 16) at a resolution (0..2); empty for another variant or resolution.
    static QStringList AllChannelsList(int channels, int videoType, int resolution);
    // The list shown for the all-channels entry (`allEntry`) or a single channel.
    static QStringList Items(int channels, int videoType, int resolution, bool allEntry);
    // Frames per second all channels share: 60/120/30 (NTSC), 50/100/25 (PAL); a resolution other than 0 or 1
    // counts as 2.
    static int Budget(int resolution, int videoType);
    // The frames per second an item's text reads; 0 for a text that is no number.
    static int Value(const QString &itemText);
};
