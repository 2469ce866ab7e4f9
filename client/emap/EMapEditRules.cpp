/*
 * Checks drops onto an E-map record and adds, moves, removes and compares its items. Positions are
 * stored in thousandths of the canvas, so they do not depend on its pixel size. For a tree drop
 * the order is AcceptsTreeItem, NewCameraItem, AppendItem. Items, ItemCount and CameraIndex must
 * agree: a camera's cell in CameraIndex holds its position in Items, so whatever shifts items has
 * to rebuild that table.
 */
#include "client/emap/EMapEditRules.h"

#include "client/net/TextField.h"
#include "client/settings/FixedText.h"

#include <algorithm>
#include <cmath>

using namespace settings;

namespace EMapEditRules {

namespace {

constexpr int kPopupGap = 50;        // pixels between the widest text and a popup placed beside it
// Belongs to PopupWindowSize 1, which NewCameraItem gives a new item; the two have to change
// together.
constexpr int kNormalPopupWidth = 160;
constexpr int kNewIconSize = 24;
constexpr int kNewFontSize = 12;

// Also the bounds check for CameraIndex: device and channel may be used as indexes only after this
// returned true.
bool realCamera(int kind, int device, int channel)
{
    return kind == VMEMapItemInfo::Camera && device >= 0 && device < kMaxDevices && channel >= 0
        && channel < kMaxCameras;
}

bool onMap(const VMTabInfoEMap &map, quint16 device, quint8 channel)
{
    // The stored count is capped so that a larger value cannot lead past the end of Items.
    const int count = std::min<int>(map.ItemCount, kMaxEMapItems);
    return std::any_of(map.Items.begin(), map.Items.begin() + count, [&](const VMEMapItemInfo &it) {
        return it.Kind == VMEMapItemInfo::Camera && it.DeviceID == device && it.Channel == channel;
    });
}

// The limit of N - 1 bytes leaves room for the terminating zero.
template <std::size_t N> void setUtf8(std::array<char, N> &field, const QByteArray &text)
{
    setFixedText(field, TextField::CutUtf8(text, qsizetype(N) - 1));
}

} // namespace

// A camera may be on the map once only, since CameraIndex has a single cell for each device and
// channel.
bool AcceptsTreeItem(const VMTabInfoEMap &map, const std::optional<VMTreeItemInfo> &item)
{
    return item && realCamera(item->Kind(), item->wDeviceID, item->btChannel)
        && !onMap(map, item->wDeviceID, item->btChannel);
}

bool AcceptsSpot(const VMTabInfoEMap &map, const std::optional<VMEMapItemSpot> &spot)
{
    // The index is checked before Items is read with it below.
    if (!spot || spot->ItemIndex < 0 || spot->ItemIndex >= std::min<int>(map.ItemCount, kMaxEMapItems))
        return false;
    if (spot->DraggedPart != VMEMapItemSpot::Icon && spot->DraggedPart != VMEMapItemSpot::Popup)
        return false;
    if (spot->Item.DeviceID >= kMaxDevices || spot->Item.Channel >= kMaxCameras)
        return false;
    // The list may have changed since the drag began. If an earlier item was removed, the same
    // index now names another item and the drop is refused.
    const VMEMapItemInfo &now = map.Items[std::size_t(spot->ItemIndex)];
    return now.Kind == spot->Item.Kind && now.DeviceID == spot->Item.DeviceID && now.Channel == spot->Item.Channel;
}

// 80 pixels of 640 give 125, and 1 pixel gives 1.56, cut to 1. Clamping comes before the cast
// because a negative value does not fit quint16.
quint16 Thousandths(double pixels, int extent)
{
    if (extent <= 0)
        return 0;
    return quint16(std::clamp(std::trunc(1000.0 * pixels / extent), 0.0, 1000.0));
}

// On a canvas 1000 wide with a name width of 80, a drop at x 300 puts the popup at 300 + 50 + 80 =
// 430. A drop at 700 puts it at 700 - 160 - 50 = 490, so it ends at 650, 50 short of the icon.
VMEMapItemInfo NewCameraItem(const VMTreeItemInfo &tree, QPoint drop, QSize canvas, int nameWidth,
                             const QByteArray &iconPath)
{
    VMEMapItemInfo it;
    it.Kind = VMEMapItemInfo::Camera;
    it.DeviceID = tree.wDeviceID;
    it.Channel = tree.btChannel;
    it.State = 6; // connected, no event: a camera only shows in the tree once its recorder is logged in
    setUtf8(it.DeviceName, tree.szDeviceName);
    setUtf8(it.ItemName, tree.szItemName);
    setFixedText(it.IconPath, iconPath);
    it.IconSize = kNewIconSize;
    setFixedText(it.FontFamily, "Arial");
    it.FontSize = kNewFontSize;
    it.PosX = Thousandths(drop.x(), canvas.width());
    it.PosY = Thousandths(drop.y(), canvas.height());
    it.PopupWindowSize = 1;

    // Beside the icon on the side with more room: right of the widest text, or ending left of the icon.
    const int width = canvas.width();
    // The name may be narrower than the icon; the popup has to clear both.
    const int textWidth = std::max(nameWidth, kNewIconSize);
    // Goes back to pixels from the stored position rather than the drop point, so clamping and
    // truncation are included.
    const int ax = width > 0 ? int(std::trunc(double(width) * it.PosX / 1000.0)) : 0;
    const int popupLeft = it.PosX <= 500 ? ax + kPopupGap + textWidth : ax - kNormalPopupWidth - kPopupGap;
    it.PopupPosX = Thousandths(popupLeft, width); // a narrow canvas gives a negative left edge: clamped to 0
    it.PopupPosY = it.PosY;
    return it;
}

// A full map is left untouched. Duplicates are not looked for here: a second item of the same
// camera would take over its index cell.
int AppendItem(VMTabInfoEMap &map, const VMEMapItemInfo &item)
{
    const int index = map.ItemCount;
    if (index >= kMaxEMapItems)
        return -1;
    map.Items[std::size_t(index)] = item;
    map.ItemCount = quint8(index + 1);
    if (realCamera(item.Kind, item.DeviceID, item.Channel))
        map.CameraIndex[item.DeviceID][item.Channel] = quint8(index);
    return index;
}

// The offset is where in the part the mouse was pressed. A drop at (300,200) with offset (20,10)
// on a 1000 x 500 canvas puts the corner at pixel (280,190), returned as (280,380).
QPoint MovedTo(QPoint drop, quint16 offsetX, quint16 offsetY, QSize canvas)
{
    const int x = std::max(0, drop.x() - int(offsetX));
    const int y = std::max(0, drop.y() - int(offsetY));
    return {Thousandths(x, canvas.width()), Thousandths(y, canvas.height())};
}

bool RemoveItem(VMTabInfoEMap &map, int index)
{
    const int count = std::min<int>(map.ItemCount, kMaxEMapItems);
    if (index < 0 || index >= count)
        return false;
    // Removing item 1 of 4 moves items 2 and 3 to places 1 and 2 and leaves a count of 3.
    for (int i = index; i + 1 < kMaxEMapItems; ++i)
        map.Items[std::size_t(i)] = map.Items[std::size_t(i) + 1];
    VMEMapItemInfo &last = map.Items[kMaxEMapItems - 1];
    last = {};
    // The emptied slot must not look like an item of an existing device and channel.
    last.DeviceID = kNoDevice;
    last.Channel = kNoCamera;
    map.ItemCount = quint8(count - 1);
    // Has to follow the new count, which the rebuild reads. Each camera behind the removed item
    // has moved, so its old cell is off by one.
    RebuildCameraIndex(map);
    return true;
}

void RebuildCameraIndex(VMTabInfoEMap &map)
{
    // Clearing first makes cameras that left the map lose their cell.
    for (auto &row : map.CameraIndex)
        row.fill(kNoTile);
    const int count = std::min<int>(map.ItemCount, kMaxEMapItems);
    for (int i = 0; i < count; ++i) {
        const VMEMapItemInfo &it = map.Items[std::size_t(i)];
        if (realCamera(it.Kind, it.DeviceID, it.Channel))
            map.CameraIndex[it.DeviceID][it.Channel] = quint8(i);
    }
}

// Kind, device, names and state are not compared, so a difference there alone reports no change.
EditChanges Compare(const VMEMapItemInfo &now, const VMEMapItemInfo &edited)
{
    EditChanges c;
    c.icon = now.IconPath != edited.IconPath || now.IconDirection != edited.IconDirection;
    c.size = now.IconSize != edited.IconSize;
    c.position = now.PosX != edited.PosX || now.PosY != edited.PosY;
    c.popupPosition = now.PopupPosX != edited.PopupPosX || now.PopupPosY != edited.PopupPosY;
    c.font = now.FontSize != edited.FontSize || now.FontFamily != edited.FontFamily;
    c.popup = now.PopupType != edited.PopupType || now.PopupWindowSize != edited.PopupWindowSize;
    return c;
}

} // namespace EMapEditRules
