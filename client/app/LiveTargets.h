#pragma once

#include "client/emap/EmapFrameRegistry.h"

#include <QHash>
#include <QSize>

#include <array>
#include <memory>
#include <vector>

class WidgetTabLive;

// Where live pictures go: one immutable snapshot of the current page, built on the GUI thread and read by the
// clients' threads. A new page or a new tile size replaces the whole snapshot; a thread that still holds the
// old one finishes its frame on it, so nothing it reads changes underneath it.
struct LiveTargets
{
    static constexpr int kMaxTiles = 64;

    WidgetTabLive *page = nullptr;   // lives as long as the window's tab pages
    int layout = 0;
    QHash<quint32, int> tileOf;      // (device << 8 | camera) -> tile
    std::array<QSize, kMaxTiles> tileSize{};
    // Every E-map page's frame registry; a map that is hidden or in edit mode takes no frames.
    std::vector<std::shared_ptr<EmapFrameRegistry>> emaps;

    static quint32 key(quint16 device, int camera) { return quint32(device) << 8 | quint32(camera & 0xFF); }
    int tile(quint16 device, int camera) const { return tileOf.value(key(device, camera), -1); }
    // The cameras of the device that have a tile, one bit each.
    quint32 cameraMask(quint16 device) const;
};
