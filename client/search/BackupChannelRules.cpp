/*
 * Works out the channel boxes without touching any widget: ForRecorder builds the state,
 * ApplySelectAll changes it, and SelectAllState and Mask read it. Camera counts are clamped first,
 * so loops stay inside the arrays.
 */
#include "client/search/BackupChannelRules.h"

#include <algorithm>

namespace BackupChannelRules {

namespace {
int clampCount(int count)
{
    return std::clamp(count, 0, kBoxes);
}
} // namespace

Boxes ForRecorder(int cameraCount, quint32 cameraMask)
{
    Boxes b;
    const int count = clampCount(cameraCount);
    for (int i = 0; i < kBoxes; ++i) {
        // With 4 cameras and mask 0x15, boxes 0 and 2 are set; bit 4 lies beyond the count and is
        // dropped.
        const bool on = i < count && (cameraMask & (1u << i));
        b.enabled[std::size_t(i)] = on;
        b.checked[std::size_t(i)] = on;
    }
    return b;
}

bool SelectAllState(const Boxes &boxes, int cameraCount)
{
    const int count = clampCount(cameraCount);
    for (int i = 0; i < count; ++i)
        if (boxes.enabled[std::size_t(i)] != boxes.checked[std::size_t(i)])
            return false;
    // With no cameras nothing differs, so the answer is true.
    return true;
}

void ApplySelectAll(Boxes &boxes, int cameraCount, bool checked)
{
    const int count = clampCount(cameraCount);
    for (int i = 0; i < count; ++i)
        if (boxes.enabled[std::size_t(i)])
            boxes.checked[std::size_t(i)] = checked;
}

quint32 Mask(const Boxes &boxes)
{
    quint32 mask = 0;
    for (int i = 0; i < kBoxes; ++i)
        if (boxes.checked[std::size_t(i)])
            mask |= 1u << i;
    return mask;
}

} // namespace BackupChannelRules
