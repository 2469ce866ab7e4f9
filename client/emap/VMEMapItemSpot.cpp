/*
 * Turns a dragged map item into a fixed 468 byte little-endian record and back. ToBytes writes a
 * 12 byte head and then the item through writeItem, and FromBytes checks the length before it
 * reads the same places through readItem. Both directions share one table of offsets, so a change
 * of layout has to be made in the table, the writer and the reader together.
 */
#include "client/emap/VMEMapItemSpot.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

using settings::VMEMapItemInfo;

namespace {

// Offsets of the item record's fields.
enum : int {
    // Offsets count from the start of the item, and the caller adds the base. With the base of 12
    // used below, kPosX lands at byte 12 + 436 = 448 of the whole record.
    kKind = 0,
    kDevice = 4,
    kChannel = 6,
    kState = 7,
    kDeviceName = 8,
    kItemName = 72,
    kIconPath = 136,
    kIconSize = 396,
    kDirection = 398,
    kFontFamily = 400,
    kFontStyle = 432,
    kFontColor = 433,
    kFontSize = 434,
    kReserved = 435,
    kPosX = 436,
    kPosY = 438,
    kPopupType = 440,
    kWindowSize = 444,
    kImageWidth = 448,
    kImageHeight = 450,
    kPopupPosX = 452,
    kPopupPosY = 454,
    kEnd = 456,
};
static_assert(kEnd == VMEMapItemSpot::kItemSize);
// The text fields are copied by their array size, so a resized array would run into the next
// field. These checks stop the build instead: DeviceName must fill exactly 72 - 8 = 64 bytes.
static_assert(kDeviceName + sizeof(VMEMapItemInfo::DeviceName) == kItemName);
static_assert(kItemName + sizeof(VMEMapItemInfo::ItemName) == kIconPath);
static_assert(kIconPath + sizeof(VMEMapItemInfo::IconPath) == kIconSize);
static_assert(kFontFamily + sizeof(VMEMapItemInfo::FontFamily) == kFontStyle);
static_assert(VMEMapItemSpot::kSize == 468);

template <std::size_t N> void readText(const WireReader &r, int offset, std::array<char, N> &field)
{
    // The full field is copied first and its last byte overwritten after, so at most N - 1
    // characters survive and a shorter text keeps its own terminator.
    r.bytes(offset, field.data(), int(N));
    field[N - 1] = '\0'; // a text from outside always ends inside its field
}

void writeItem(WireWriter &w, int base, const VMEMapItemInfo &it)
{
    // Signed fields travel as their unsigned bit pattern, and readItem casts them back, so -1 goes
    // out as 0xFFFFFFFF and returns as -1.
    w.u32(base + kKind, quint32(it.Kind));
    w.u16(base + kDevice, it.DeviceID);
    w.u8(base + kChannel, it.Channel);
    w.u8(base + kState, it.State);
    w.bytes(base + kDeviceName, it.DeviceName.data(), int(it.DeviceName.size()));
    w.bytes(base + kItemName, it.ItemName.data(), int(it.ItemName.size()));
    w.bytes(base + kIconPath, it.IconPath.data(), int(it.IconPath.size()));
    w.u16(base + kIconSize, it.IconSize);
    w.u16(base + kDirection, it.IconDirection);
    w.bytes(base + kFontFamily, it.FontFamily.data(), int(it.FontFamily.size()));
    w.u8(base + kFontStyle, it.FontStyle);
    w.u8(base + kFontColor, it.FontColor);
    w.u8(base + kFontSize, it.FontSize);
    w.u8(base + kReserved, it.Reserved);
    w.u16(base + kPosX, it.PosX);
    w.u16(base + kPosY, it.PosY);
    w.u32(base + kPopupType, quint32(it.PopupType));
    w.u32(base + kWindowSize, quint32(it.PopupWindowSize));
    w.u16(base + kImageWidth, it.PopupImageWidth);
    w.u16(base + kImageHeight, it.PopupImageHeight);
    w.u16(base + kPopupPosX, it.PopupPosX);
    w.u16(base + kPopupPosY, it.PopupPosY);
}

VMEMapItemInfo readItem(const WireReader &r, int base)
{
    VMEMapItemInfo it;
    it.Kind = qint32(r.u32(base + kKind));
    it.DeviceID = r.u16(base + kDevice);
    it.Channel = r.u8(base + kChannel);
    it.State = r.u8(base + kState);
    readText(r, base + kDeviceName, it.DeviceName);
    readText(r, base + kItemName, it.ItemName);
    readText(r, base + kIconPath, it.IconPath);
    it.IconSize = r.u16(base + kIconSize);
    it.IconDirection = r.u16(base + kDirection);
    readText(r, base + kFontFamily, it.FontFamily);
    it.FontStyle = r.u8(base + kFontStyle);
    it.FontColor = r.u8(base + kFontColor);
    it.FontSize = r.u8(base + kFontSize);
    it.Reserved = r.u8(base + kReserved);
    it.PosX = r.u16(base + kPosX);
    it.PosY = r.u16(base + kPosY);
    it.PopupType = qint32(r.u32(base + kPopupType));
    it.PopupWindowSize = qint32(r.u32(base + kWindowSize));
    it.PopupImageWidth = r.u16(base + kImageWidth);
    it.PopupImageHeight = r.u16(base + kImageHeight);
    it.PopupPosX = r.u16(base + kPopupPosX);
    it.PopupPosY = r.u16(base + kPopupPosY);
    return it;
}

} // namespace

QByteArray VMEMapItemSpot::ToBytes() const
{
    // Zero filled at full size before the writer gets the raw pointer. The array must not be
    // resized while w is in use, as that could move the buffer.
    QByteArray out(kSize, '\0');
    WireWriter w(out.data(), Endian::Little);
    w.u32(0, quint32(ItemIndex));
    w.u32(4, quint32(DraggedPart));
    w.u16(8, OffsetX);
    w.u16(10, OffsetY);
    // The item starts right after the head of 4 + 4 + 2 + 2 = 12 bytes.
    writeItem(w, 12, Item);
    return out;
}

std::optional<VMEMapItemSpot> VMEMapItemSpot::FromBytes(QByteArrayView bytes)
{
    // The reads below use fixed offsets up to the end of the record, so this exact check is what
    // keeps them inside the buffer.
    if (bytes.size() != kSize)
        return std::nullopt;
    const WireReader r(bytes.data(), Endian::Little);
    VMEMapItemSpot spot;
    spot.ItemIndex = qint32(r.u32(0));
    spot.DraggedPart = qint32(r.u32(4));
    spot.OffsetX = r.u16(8);
    spot.OffsetY = r.u16(10);
    spot.Item = readItem(r, 12);
    return spot;
}
