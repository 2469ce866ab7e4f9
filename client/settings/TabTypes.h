#pragma once

#include <QtGlobal>

namespace settings {

// The kind of a view tab.
enum TAB_TYPE : qint32 {
    TAB_TYPE_MULTI_LIVE = 0,
    TAB_TYPE_EMAP = 1,
    TAB_TYPE_REMOTE_SEARCH = 2, // the search window's own record only
    TAB_TYPE_BACKUP = 3,
    TAB_TYPE_SINGLE_LIVE = 4,
    TAB_TYPE_EVENT_VIEW = 5,
    TAB_TYPE_ADD = 20, // the "+" page
};

// How an E-map shows its site plan.
enum TAB_EMAP_TYPE : quint8 {
    TAB_EMAP_TYPE_FIT = 0,
    TAB_EMAP_TYPE_SCALE = 1,
};

// Screen grid layouts: 0 1x1, 1 2x2, 2 3x3, 3 4x4, 4 5x5, 5 6x6, 6 8x8 (there is no 7x7).
enum : qint32 {
    TAB_LAYOUT_4X4 = 3,
    TAB_LAYOUT_8X8 = 6,
};

constexpr int kMaxDevices = 1024;      // device ids 0..1023
constexpr int kMaxGroups = 128;        // group ids 0..127
constexpr int kMaxCameras = 16;        // cameras 0..15 of one device
constexpr int kMaxTiles = 64;          // tiles 0..63 of an 8x8 grid
constexpr int kMaxEMapItems = 32;      // items of one E-map
constexpr quint8 kNoTile = 255;        // index tables: the camera is on no tile / no item
constexpr quint16 kNoDevice = 0xFFFF;  // tile entries and items without device
constexpr quint8 kNoCamera = 255;

} // namespace settings
