#include "client/tabs/TabUnmapping.h"

#include <algorithm>

using namespace settings;

namespace TabUnmapping {

QList<int> ClearDeviceTiles(VMTabInfoLive &live, quint16 deviceId)
{
    QList<int> cleared;
    if (deviceId >= kMaxDevices)
        return cleared;
    for (int c = 0; c < kMaxCameras; ++c) {
        quint8 &tile = live.TileIndex[deviceId][std::size_t(c)];
        if (tile == kNoTile)
            continue;
        if (tile < kMaxTiles) {
            live.Cameo[tile].clear();
            cleared.append(tile);
        }
        tile = kNoTile;
    }
    return cleared;
}

int RemoveDeviceCameraItems(VMTabInfoEMap &emap, quint16 deviceId)
{
    if (deviceId >= kMaxDevices)
        return 0;
    int removed = 0;
    for (int c = 0; c < kMaxCameras; ++c) {
        const quint8 item = emap.CameraIndex[deviceId][std::size_t(c)];
        if (item == kNoTile)
            continue;
        emap.CameraIndex[deviceId][std::size_t(c)] = kNoTile;
        const int count = std::min<int>(emap.ItemCount, kMaxEMapItems);
        if (item >= count)
            continue; // an index beyond the items in use names nothing to remove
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
        ++removed;
    }
    return removed;
}

} // namespace TabUnmapping
