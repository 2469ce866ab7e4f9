#pragma once

#include "client/net/DeviceInfo.h"
#include "client/settings/VMTabInfo.h"

#include <QList>
#include <QPair>

namespace app {

// The mapping rules of the live tabs on the records alone, so they are tested without a window.
namespace TabMapping {

constexpr int kMaxMappedDevices = 200;

// Devices with at least one camera on a multi-live tab or an E-map tab.
int CountMappedDevices(const QList<settings::VMTabInfo> &tabs);

// Whether a camera may go on a tile: a real camera, enabled in the record and offered by the recorder.
bool CameraOffered(const DEVICEINFO &device, int camera);

// Makes room for (device, camera) on `tile`: empties the tile and the camera's former tile. Returns the tiles
// emptied, which the page resets.
QList<int> MakeRoom(settings::VMTabInfoLive &live, quint16 device, int camera, int tile);

// Puts the camera on the tile, with the device's name and the camera's title.
void Place(settings::VMTabInfoLive &live, const DEVICEINFO &device, int camera, int tile);

// The (camera, tile) pairs a device drop tries in order: offered cameras on consecutive tiles from the drop
// tile (multi live, never past tile 63) or from tile 0 (single view).
QList<QPair<int, int>> DeviceDrop(const DEVICEINFO &device, qint32 tabType, int firstTile);

} // namespace TabMapping
} // namespace app
