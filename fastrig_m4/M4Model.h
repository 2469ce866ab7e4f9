#pragma once

#include <QString>

// The three variants of the M4 recorder family: "4CH DVR", "8CH DVR" and "16CH DVR", model codes 3, 4 and 5.
namespace M4Model {

// 4, 8 or 16 for a variant text or model code; 0 for anything else.
int ChannelsOfText(const QString &modelText);
int ChannelsOfCode(int modelCode);
QString ModelText(int channels);
int ModelCode(int channels);
// 0, 1, 2 for 4, 8, 16 channels; -1 otherwise.
int VariantIndex(int channels);
// The default positions of the record frame-rate lists for resolutions 0..2, for a channel entry or the
// all-channels entry. A video type other than 0 counts as PAL.
int DefaultFrameRate(int channels, int videoType, int resolution, bool allEntry);

} // namespace M4Model
