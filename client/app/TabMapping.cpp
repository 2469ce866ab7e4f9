/*
 * Keeps two views of a live tab in step: TileIndex, which gives the tile of a camera, and Cameo,
 * which gives the camera of a tile. A drop is planned by DeviceDrop; for each pair MakeRoom has to
 * run before Place, because Place overwrites the target tile without looking for the camera that
 * held it.
 */
#include "client/app/TabMapping.h"

#include "client/settings/FixedText.h"

#include <QSet>

#include <algorithm>

using namespace settings;

namespace app::TabMapping {

int CountMappedDevices(const QList<VMTabInfo> &tabs)
{
    // A set, so a device found on several tabs counts once.
    QSet<int> devices;
    for (const VMTabInfo &tab : tabs) {
        for (int d = 0; d < kMaxDevices; ++d) {
            const auto &row = tab.Type == TAB_TYPE_MULTI_LIVE ? tab.Live.TileIndex[d]
                              : tab.Type == TAB_TYPE_EMAP     ? tab.EMap.CameraIndex[d]
                                                              : tab.Live.TileIndex[0];
            // For other tab types the row above is just a stand-by to bind the reference; the
            // break leaves the device loop before it is read.
            if (tab.Type != TAB_TYPE_MULTI_LIVE && tab.Type != TAB_TYPE_EMAP)
                break;
            if (std::any_of(row.begin(), row.end(), [](quint8 b) { return b != kNoTile; }))
                devices.insert(d);
        }
    }
    return int(devices.size());
}

bool CameraOffered(const DEVICEINFO &device, int camera)
{
    return camera >= 0 && camera < kMaxCameras && (device.dwEnableCameraMask & (1u << camera))
        && (device.stSystemInfo.dwCameraMask & (1u << camera));
}

QList<int> MakeRoom(VMTabInfoLive &live, quint16 device, int camera, int tile)
{
    QList<int> emptied;
    if (tile >= 0 && tile < kMaxTiles) {
        // Every device's row is searched, since the tile may belong to a camera of another device.
        for (auto &row : live.TileIndex)
            for (quint8 &t : row)
                if (t == tile)
                    t = kNoTile;
        live.Cameo[tile].clear();
        emptied << tile;
    }
    if (device < kMaxDevices && camera >= 0 && camera < kMaxCameras) {
        const quint8 former = live.TileIndex[device][camera];
        // Moving a camera from tile 3 to tile 5 empties 5, then 3, and returns both. Dropped on
        // its own tile, its entry was already reset above, so the tile is listed once.
        if (former < kMaxTiles && former != tile) {
            live.Cameo[former].clear();
            emptied << former;
        }
        live.TileIndex[device][camera] = kNoTile;
    }
    return emptied;
}

void Place(VMTabInfoLive &live, const DEVICEINFO &device, int camera, int tile)
{
    if (device.wDeviceID >= kMaxDevices || camera < 0 || camera >= kMaxCameras || tile < 0 || tile >= kMaxTiles)
        return;
    live.TileIndex[device.wDeviceID][camera] = quint8(tile);
    VMCameoInfo &c = live.Cameo[tile];
    c.clear();
    c.DeviceID = device.wDeviceID;
    c.CameraID = quint8(camera);
    // At most 63 bytes are read, so a name that fills its buffer without a terminator does not run
    // on.
    setFixedText(c.DeviceName, QByteArray(device.szDeviceName, int(qstrnlen(device.szDeviceName, 63))));
    const char *title = device.stSystemInfo.astCamera[camera].szTitle;
    setFixedText(c.CameraName, QByteArray(title, int(qstrnlen(title, 63))));
}

QList<QPair<int, int>> DeviceDrop(const DEVICEINFO &device, qint32 tabType, int firstTile)
{
    QList<QPair<int, int>> pairs;
    const int cameras = std::min<int>(device.stSystemInfo.btCameraCount, kMaxCameras);
    if (tabType == TAB_TYPE_SINGLE_LIVE)
        firstTile = 0;
    else if (tabType != TAB_TYPE_MULTI_LIVE || firstTile < 0 || firstTile >= kMaxTiles)
        return pairs;
    // Cameras are counted against the tiles left after the drop tile, whether or not each one is offered.
    const int limit = std::min(cameras, kMaxTiles - firstTile);
    // Tiles advance only for offered cameras: from tile 60 the limit is 4, and with camera 1 not
    // offered the pairs are (0,60), (2,61), (3,62).
    int tile = firstTile;
    for (int c = 0; c < limit; ++c)
        if (CameraOffered(device, c))
            pairs << qMakePair(c, tile++);
    return pairs;
}

} // namespace app::TabMapping
