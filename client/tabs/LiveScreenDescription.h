#pragma once

#include "client/screen/ScreenTabDescription.h"
#include "client/settings/VMTabInfoLive.h"

// What a live page's screen takes from the page's copy of its tab: names per mapped tile and the tile of
// every camera. Entries naming a device or camera beyond the tables are left out.
ScreenTabDescription DescribeLiveTab(const settings::VMTabInfoLive &live);
