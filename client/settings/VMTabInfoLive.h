#pragma once

#include "client/settings/TabTypes.h"

#include <array>

namespace settings {

// One tile of a live grid: the camera it shows.
struct VMCameoInfo
{
    quint16 DeviceID = 0;
    quint8 CameraID = 0;
    std::array<char, 64> DeviceName{};
    std::array<char, 64> CameraName{};

    void clear()
    {
        *this = {};
        DeviceID = kNoDevice;
        CameraID = kNoCamera;
    }
    friend bool operator==(const VMCameoInfo &, const VMCameoInfo &) = default;
};

// The live part of a tab: layout, shown page, the camera of each tile and the tile of each camera.
struct VMTabInfoLive
{
    qint32 Layout = 0;
    qint32 PageFirstTile = 0;
    std::array<VMCameoInfo, kMaxTiles> Cameo{};
    std::array<std::array<quint8, kMaxCameras>, kMaxDevices> TileIndex{}; // [device][camera] -> tile or 255

    // No tile mapped: every entry without device and camera, every index entry 255.
    void clearMapping()
    {
        for (VMCameoInfo &c : Cameo)
            c.clear();
        for (auto &row : TileIndex)
            row.fill(kNoTile);
    }
    bool isMapped(int tile) const
    {
        const VMCameoInfo &c = Cameo[tile];
        return c.CameraID != kNoCamera && c.DeviceID != kNoDevice && c.DeviceID < kMaxDevices
            && c.CameraID < kMaxCameras && TileIndex[c.DeviceID][c.CameraID] != kNoTile;
    }
    friend bool operator==(const VMTabInfoLive &, const VMTabInfoLive &) = default;
};

} // namespace settings
