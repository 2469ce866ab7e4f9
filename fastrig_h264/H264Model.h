#pragma once

#include <QString>

// The recorder models the H264 installer serves (codes 12 to 21): channel counts, display names, frame-rate budgets
// and default frame-rate indexes.
namespace H264Model {

constexpr int kFirstModel = 12;
constexpr int kLastModel = 21;

bool IsKnown(int modelCode);
// 4, 8 or 16; codes outside 12..21 count as 16-channel models, as their budgets do.
int ChannelsOf(int modelCode);
// The display name; empty outside 12..21.
QString GetModelName(int modelCode);
// Frames per second summed over all channels for a video type (0 NTSC, 1 PAL) and resolution (0..2); 0 for a
// video type or resolution outside those ranges.
int GetMaxFrameRate(int modelCode, int videoType, int resolution);
// The default per-channel frame-rate index into the frame-rate list of the video type.
int GetDefaultFrameRate(int modelCode, int videoType, int resolution);
// The frames per second of a frame-rate index for a video type; -1 outside 0..10.
int FrameRateOf(int videoType, int index);

} // namespace H264Model
