#pragma once

#include "client/settings/TabTypes.h"
#include "client/settings/VMEMapItemInfo.h"

#include <array>

namespace settings {

// The E-map part of a tab: map settings, the item slots and the slot of each camera item.
struct VMTabInfoEMap
{
    quint8 EmapType = TAB_EMAP_TYPE_FIT;
    quint8 Floating = 0;
    quint8 EditMode = 0;
    quint8 ItemCount = 0; // at most 32
    std::array<VMEMapItemInfo, kMaxEMapItems> Items{};
    std::array<char, 260> BaseImage{};
    std::array<std::array<quint8, kMaxCameras>, kMaxDevices> CameraIndex{}; // [device][channel] -> slot or 255

    friend bool operator==(const VMTabInfoEMap &, const VMTabInfoEMap &) = default;
};

} // namespace settings
