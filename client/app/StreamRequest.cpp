/*
 * Turns the tab records and the shown page into one stream request per device. MappedCameraMask
 * gathers the cameras that have a place on some tab; Compute takes that mask, narrows it to what
 * the page covers and picks the stream through SecondStream. Masks carry one bit per camera, bit 0
 * for camera 0.
 */
#include "client/app/StreamRequest.h"

#include "client/screen/ScreenLayout.h"

#include <algorithm>
#include <bit>

using namespace settings;

namespace app::StreamRequest {

int Request::cameraCount() const
{
    return std::popcount(mask & 0xFFFFu);
}

quint32 MappedCameraMask(const QList<VMTabInfo> &tabs, int currentTab, quint16 device)
{
    if (device >= kMaxDevices)
        return 0;
    quint32 mask = 0;
    for (int i = 0; i < tabs.size(); ++i) {
        const VMTabInfo &tab = tabs[i];
        const bool live = tab.Type == TAB_TYPE_MULTI_LIVE
            || (i == currentTab && (tab.Type == TAB_TYPE_SINGLE_LIVE || tab.Type == TAB_TYPE_EVENT_VIEW));
        const bool emap = tab.Type == TAB_TYPE_EMAP && tab.EMap.EditMode == 0;
        if (!live && !emap)
            continue;
        // Live tabs and maps keep separate tables, but both have one row per device and hold
        // kNoTile for a camera without a place.
        const auto &row = live ? tab.Live.TileIndex[device] : tab.EMap.CameraIndex[device];
        for (int c = 0; c < kMaxCameras; ++c)
            if (row[c] != kNoTile)
                mask |= 1u << c;
    }
    return mask;
}

bool SecondStream(int dualStreamMode, int layout)
{
    switch (dualStreamMode) {
    case 1:
        return true;
    case 0:
        // kNoPageLayout is 7, so in this mode an E-map takes the second stream.
        return layout > 1;
    default:
        return false;
    }
}

Request Compute(const DEVICEINFO &device, quint32 mapped, const Page &page, quint32 recorded)
{
    Request r;
    // Returning the default Request leaves send false, which differs from sending an empty mask.
    if (mapped == 0 || !device.pNetworkHandle || page.type < 0)
        return r;
    const int cameras = std::min<int>(device.stSystemInfo.btCameraCount, kMaxCameras);
    int layout = kNoPageLayout;
    if (page.type == TAB_TYPE_EMAP) {
        if (page.emap) {
            for (int c = 0; c < cameras; ++c) {
                const quint8 item = page.emap->CameraIndex[device.wDeviceID][c];
                if (item >= kMaxEMapItems)
                    continue;
                // Fixed popups always show; event popups only while motion lasts; "no popup" (2) never.
                const qint32 popup = page.emap->Items[item].PopupType;
                if (popup == 1 || (popup == 0 && (device.dwMotionMask & (1u << c))))
                    r.mask |= 1u << c;
            }
        }
    } else if ((page.type == TAB_TYPE_MULTI_LIVE || page.type == TAB_TYPE_SINGLE_LIVE
                || page.type == TAB_TYPE_EVENT_VIEW)
               && page.live) {
        layout = page.layout;
        // An unknown layout covers no tiles, so only recorded cameras can remain in the mask.
        const int covered = ScreenLayout::IsValid(layout) ? ScreenLayout::TilesPerPage(layout) : 0;
        const int first = std::clamp(page.firstTile, 0, kMaxTiles);
        // The page is cut at the last tile: from tile 60, a 16-tile page covers 60 to 63.
        for (int t = first; t < std::min(first + covered, kMaxTiles); ++t) {
            const VMCameoInfo &c = page.live->Cameo[t];
            if (c.DeviceID == device.wDeviceID && c.CameraID < kMaxCameras && (mapped & (1u << c.CameraID)))
                r.mask |= 1u << c.CameraID;
        }
        // In any live state but 2 the mask is emptied, recorded cameras included, yet the request
        // is still sent.
        r.mask = DeviceLiveState(device) == 2 ? r.mask | recorded : 0;
    } else {
        return r;
    }
    r.send = true;
    r.secondStream = SecondStream(DeviceDualStreamMode(device), layout);
    return r;
}

} // namespace app::StreamRequest
