/*
 * Translates a live tab's record into the description the screen uses, in one pass over the device
 * and camera table and one over the tiles.
 */
#include "client/tabs/LiveScreenDescription.h"

#include "client/settings/FixedText.h"

ScreenTabDescription DescribeLiveTab(const settings::VMTabInfoLive &live)
{
    ScreenTabDescription d;
    d.layout = live.Layout;
    d.firstTile = live.PageFirstTile;
    for (int device = 0; device < settings::kMaxDevices; ++device) {
        for (int camera = 0; camera < settings::kMaxCameras; ++camera) {
            const quint8 tile = live.TileIndex[device][camera];
            // Only values below kMaxTiles name a tile; a camera with a larger one gets no mapping.
            if (tile < settings::kMaxTiles)
                d.Map(device, camera, tile);
        }
    }
    for (int tile = 0; tile < settings::kMaxTiles; ++tile) {
        const settings::VMCameoInfo &c = live.Cameo[tile];
        // Such a tile keeps the default names of the fresh description.
        if (c.DeviceID >= settings::kMaxDevices || c.CameraID >= settings::kMaxCameras)
            continue;
        d.deviceNames[tile] = QString::fromUtf8(settings::fixedText(c.DeviceName));
        d.cameraNames[tile] = QString::fromUtf8(settings::fixedText(c.CameraName));
    }
    return d;
}
