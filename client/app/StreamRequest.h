#pragma once

#include "client/net/DeviceInfo.h"
#include "client/settings/VMTabInfo.h"

#include <QList>

namespace app {

// Which cameras of a logged-in device stream, and whether the main or the second stream: exactly the cameras
// the shown page covers (or the E-map's always-on and moving cameras) that are mapped somewhere, plus those
// being recorded. Plain code over the records, so the rule is tested without a window.
namespace StreamRequest {

// The E-map path's and the other paths' layout value: above 2x2, as the dual-stream rule reads it.
constexpr int kNoPageLayout = 7;

struct Request
{
    bool send = false;          // false: nothing is sent, the device keeps its previous request
    bool secondStream = false;
    quint32 mask = 0;
    int cameraCount() const;    // bits set among cameras 0 to 15
};

// Cameras of the device on any multi-live tab, on the current tab when it is a single view or an event view,
// and on any E-map that is not in edit mode.
quint32 MappedCameraMask(const QList<settings::VMTabInfo> &tabs, int currentTab, quint16 device);

// Dual-stream mode 1 (Network) always takes the second stream, 2 and 3 (Main) never; 0 (Auto) takes it for
// layouts above 2x2.
bool SecondStream(int dualStreamMode, int layout);

// The shown page: its live block (the page's own copy), layout and first tile; or the E-map record when the
// current tab is a shown E-map. `recorded` is the device's AVI recording mask.
struct Page
{
    qint32 type = -1;                               // TAB_TYPE of the current tab, -1 without a page
    const settings::VMTabInfoLive *live = nullptr;
    int layout = kNoPageLayout;
    int firstTile = 0;
    const settings::VMTabInfoEMap *emap = nullptr;  // E-map tabs: null while the page is hidden
};

Request Compute(const DEVICEINFO &device, quint32 mapped, const Page &page, quint32 recorded);

} // namespace StreamRequest
} // namespace app
