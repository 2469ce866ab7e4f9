#include "client/tabs/TabUnmapping.h"

#include <algorithm>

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
    const int count = std::min<int>(emap.ItemCount, kMaxEMapItems);
    if (item >= count)
        return false; // an index beyond the items in use names nothing to remove
    for (int i = item; i + 1 < kMaxEMapItems; ++i)
        emap.Items[std::size_t(i)] = emap.Items[std::size_t(i) + 1];
    VMEMapItemInfo &last = emap.Items[kMaxEMapItems - 1];
    last = {};
    last.DeviceID = kNoDevice;
    last.Channel = kNoCamera;
    if (emap.ItemCount > 0)
        --emap.ItemCount;
    for (auto &row : emap.CameraIndex) {
        for (quint8 &index : row) {
            if (index != kNoTile && index > item)
                --index;
        }
    }
    return true;
}

int RemoveDeviceCameraItems(VMTabInfoEMap &emap, quint16 deviceId)
{
    int removed = 0;
    for (int c = 0; c < kMaxCameras; ++c)
        removed += RemoveCameraItem(emap, deviceId, c) ? 1 : 0;
    return removed;
}

} // namespace TabUnmapping
