/*
 * Takes a camera out of both places that name it: the table indexed by device and camera, and the
 * tile or item that the table points to. The device-wide calls repeat the one-camera calls for
 * each camera number.
 */
#include "client/tabs/TabUnmapping.h"

#include "client/emap/EMapEditRules.h"

using namespace settings;

namespace TabUnmapping {

int ClearCameraTile(VMTabInfoLive &live, quint16 deviceId, int camera)
{
    if (deviceId >= kMaxDevices || camera < 0 || camera >= kMaxCameras)
        return -1;
    quint8 &tile = live.TileIndex[deviceId][std::size_t(camera)];
    const int cleared = tile;
    if (cleared == kNoTile)
        return -1;
    // The table cell is emptied even when its tile number is out of range; -1 then tells the
    // caller that no tile changed.
    tile = kNoTile;
    if (cleared >= kMaxTiles)
        return -1;
    live.Cameo[std::size_t(cleared)].clear();
    return cleared;
}

QList<int> ClearDeviceTiles(VMTabInfoLive &live, quint16 deviceId)
{
    QList<int> cleared;
    for (int c = 0; c < kMaxCameras; ++c) {
        const int tile = ClearCameraTile(live, deviceId, c);
        if (tile >= 0)
            cleared.append(tile);
    }
    return cleared;
}

bool RemoveCameraItem(VMTabInfoEMap &emap, quint16 deviceId, int camera)
{
    if (deviceId >= kMaxDevices || camera < 0 || camera >= kMaxCameras)
        return false;
    const quint8 item = emap.CameraIndex[deviceId][std::size_t(camera)];
    if (item == kNoTile)
        return false;
    emap.CameraIndex[deviceId][std::size_t(camera)] = kNoTile;
    // The table is built again from the items left, so no cell can come to name a slot it never held.
    return EMapEditRules::RemoveItem(emap, item);
}

int RemoveDeviceCameraItems(VMTabInfoEMap &emap, quint16 deviceId)
{
    int removed = 0;
    // Each pass reads the table afresh, because a removal renumbers the items behind it. With
    // cameras 0 and 1 at items 2 and 5, removing item 2 makes camera 1's cell read 4 before its
    // turn comes.
    for (int c = 0; c < kMaxCameras; ++c)
        removed += RemoveCameraItem(emap, deviceId, c) ? 1 : 0;
    return removed;
}

} // namespace TabUnmapping
