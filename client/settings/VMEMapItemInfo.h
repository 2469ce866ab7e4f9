#pragma once

#include "client/settings/TabTypes.h"

#include <array>

namespace settings {

// One icon on an E-map: a camera, sensor or alarm output of a device.
struct VMEMapItemInfo
{
    enum Kind : qint32 { Camera = 4, Sensor = 6, Alarm = 8 };

    qint32 Kind = 0;
    quint16 DeviceID = 0;
    quint8 Channel = 0;
    quint8 State = 0; // bits 0-1 the device's connection state; 4 right after loading
    std::array<char, 64> DeviceName{};
    std::array<char, 64> ItemName{};
    std::array<char, 260> IconPath{};
    quint16 IconSize = 0;
    quint16 IconDirection = 0;
    std::array<char, 32> FontFamily{};
    quint8 FontStyle = 0; // 0 normal, 1 italic, 2 bold, 3 bold italic
    quint8 FontColor = 0;
    quint8 FontSize = 0;
    quint8 Reserved = 0;
    quint16 PosX = 0; // thousandths of the map's width
    quint16 PosY = 0; // thousandths of the map's height
    qint32 PopupType = 0; // 0 opens with events, 1 fixed (always requested), 2 never opens
    qint32 PopupWindowSize = 0;
    quint16 PopupImageWidth = 0;
    quint16 PopupImageHeight = 0;
    quint16 PopupPosX = 0;
    quint16 PopupPosY = 0;

    friend bool operator==(const VMEMapItemInfo &, const VMEMapItemInfo &) = default;
};

} // namespace settings
