#pragma once

#include "client/devices/VMTreeItemInfo.h"
#include "client/settings/VMTabInfoEMap.h"
#include "client/emap/VMEMapItemSpot.h"

#include <QPoint>
#include <QSize>

#include <optional>

// The record side of editing an E-map: which drops it takes, where new and moved items go, how items
// leave it and which edits change what the canvas shows. The canvas calls these; they touch no widget.
namespace EMapEditRules {

constexpr int kPathBytes = 259; // the longest path that fits a 260-byte field with its terminating zero

// A device-tree record the map takes: a camera of a real device and channel that is not on the map yet.
bool AcceptsTreeItem(const settings::VMTabInfoEMap &map, const std::optional<VMTreeItemInfo> &item);

// A spot that still names the item it was taken from: index in the list, same kind, device and channel.
bool AcceptsSpot(const settings::VMTabInfoEMap &map, const std::optional<VMEMapItemSpot> &spot);

// A pixel position in thousandths of extent, truncated; 0 for an empty extent, never beyond 0..1000.
quint16 Thousandths(double pixels, int extent);

// The camera item a tree drop at drop on a canvas of the given size makes. nameWidth is the width of the
// item name in the new item's font; iconPath the default camera icon, which the caller has checked fits.
settings::VMEMapItemInfo NewCameraItem(const VMTreeItemInfo &tree, QPoint drop, QSize canvas, int nameWidth,
                                       const QByteArray &iconPath);

// Appends an item to the record and, for a camera, points its index cell at it. -1 when the map is full.
int AppendItem(settings::VMTabInfoEMap &map, const settings::VMEMapItemInfo &item);

// The new top-left corner, in thousandths, of a part dragged by its press offset and dropped at drop.
QPoint MovedTo(QPoint drop, quint16 offsetX, quint16 offsetY, QSize canvas);

// Takes item index out of the record: the items behind move up, the freed slot is emptied and the
// camera index table is built again from the camera items left.
bool RemoveItem(settings::VMTabInfoEMap &map, int index);
void RebuildCameraIndex(settings::VMTabInfoEMap &map);

// What an editor's result changes on the canvas.
struct EditChanges
{
    bool icon = false;          // picture or direction
    bool size = false;          // icon edge: boxes and icon size
    bool position = false;      // icon place: boxes
    bool popupPosition = false; // popup place
    bool font = false;          // text font: boxes
    bool popup = false;         // popup type or size: the popup is placed and shown again
    bool Any() const { return icon || size || position || popupPosition || font || popup; }
};
EditChanges Compare(const settings::VMEMapItemInfo &now, const settings::VMEMapItemInfo &edited);

} // namespace EMapEditRules
