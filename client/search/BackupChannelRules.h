#pragma once

#include <QtGlobal>

#include <array>

// Which of the sixteen channel boxes of the backup page can be ticked, and what "Select All" shows.
namespace BackupChannelRules {

constexpr int kBoxes = 16;

struct Boxes
{
    std::array<bool, kBoxes> enabled {};
    std::array<bool, kBoxes> checked {};
};

// After the recorded days: a box is enabled and ticked when its channel exists (below the camera count,
// clamped to 16) and is in the camera mask.
Boxes ForRecorder(int cameraCount, quint32 cameraMask);
// "Select All" is ticked when the ticked boxes are exactly the enabled ones (among the recorder's channels).
bool SelectAllState(const Boxes &boxes, int cameraCount);
// "Select All" clicked: every enabled box below the camera count takes its state; disabled boxes keep theirs.
void ApplySelectAll(Boxes &boxes, int cameraCount, bool checked);
// The channel mask of the ticked boxes.
quint32 Mask(const Boxes &boxes);

} // namespace BackupChannelRules
