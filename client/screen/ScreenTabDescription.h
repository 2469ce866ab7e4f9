#pragma once

#include <QString>
#include <array>
#include <cstdint>

// What a screen takes from its tab: the layout, the first tile shown, the names per tile and which
// tile shows each camera of each device (255 when none does).
struct ScreenTabDescription {
  static constexpr int kDevices = 1024;
  static constexpr int kCameras = 16;
  static constexpr uint8_t kNoTile = 255;

  int layout = 6;
  int firstTile = 0;
  std::array<QString, 64> deviceNames;
  std::array<QString, 64> cameraNames;
  std::array<uint8_t, kDevices * kCameras> cameraTile;

  ScreenTabDescription() { cameraTile.fill(kNoTile); }
  uint8_t TileOf(int device, int camera) const { return cameraTile[device * kCameras + camera]; }
  void Map(int device, int camera, uint8_t tile) { cameraTile[device * kCameras + camera] = tile; }
};
