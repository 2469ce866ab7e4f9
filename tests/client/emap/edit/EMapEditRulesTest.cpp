/*
 * Checks the rules behind editing a map without any window: which drops are accepted, where items
 * land, and how the item list and its camera table change. A payload is decoded into an optional
 * record, which the accept rules judge against the map. Accepted ones lead to a new item or a new
 * position, and appending or removing must keep every camera's table cell on its item's place in
 * the list. The byte layout of a dragged spot is checked field by field, and an editor's result is
 * compared with the stored item. Each test makes its own data, so their order doesn't matter.
 */
#include "client/settings/FixedText.h"
#include "client/emap/EMapEditRules.h"
#include "client/emap/VMEMapItemSpot.h"

#include <gtest/gtest.h>

using namespace settings;
namespace Rules = EMapEditRules;

namespace {

VMTabInfoEMap emptyMap()
{
    VMTabInfoEMap map;
    // A zeroed cell would claim that its camera is item 0, so every cell gets the empty marker.
    for (auto &row : map.CameraIndex)
        row.fill(kNoTile);
    return map;
}

VMEMapItemInfo item(qint32 kind, quint16 device, quint8 channel)
{
    VMEMapItemInfo it;
    it.Kind = kind;
    it.DeviceID = device;
    it.Channel = channel;
    return it;
}

// Returns the decoded record instead of its bytes. It turns into a filled optional where the
// accept rules expect one.
VMTreeItemInfo treeCamera(quint16 device, quint8 channel, int kind = VMTreeItemInfo::KindCamera)
{
    VMTreeItemInfo t;
    t.wDeviceID = device;
    t.btChannel = channel;
    t.btItemType = quint8(kind);
    t.szDeviceName = "Gate";
    t.szItemName = "Door";
    return t;
}

// Writes the lowest byte first whatever the machine's own order: 0x1234 with width 2 becomes 0x34,
// 0x12. The offset plus the width must stay inside the array.
void putLe(QByteArray &b, int offset, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        b[offset + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

TEST(EMapItemSpot, ReadsAndWritesTheRecordByteForByte)
{
    // The first 12 bytes hold the index, the part and the two offsets. The item's own 456 bytes
    // follow, so its fields start at offset 12.
    QByteArray bytes(468, '\0');
    putLe(bytes, 0, 7, 4);          // item index
    putLe(bytes, 4, 1, 4);          // popup part
    putLe(bytes, 8, 0x1234, 2);     // x offset
    putLe(bytes, 10, 0xBEEF, 2);    // y offset
    putLe(bytes, 12, 4, 4);         // camera
    putLe(bytes, 16, 1023, 2);
    bytes[18] = 15;                 // channel
    bytes[19] = 6;                  // state
    bytes.replace(20, 4, "Gate");
    bytes.replace(84, 4, "Door");
    bytes.replace(148, 6, "/a.png");
    putLe(bytes, 408, 48, 2);       // size
    putLe(bytes, 410, 3, 2);        // direction
    bytes.replace(412, 5, "Arial");
    bytes[444] = 2;                 // bold
    bytes[445] = 9;                 // colour
    bytes[446] = 12;                // font size
    putLe(bytes, 448, 999, 2);
    putLe(bytes, 450, 1000, 2);
    putLe(bytes, 452, 0xFFFFFFFF, 4); // popup type -1
    putLe(bytes, 456, 2, 4);
    putLe(bytes, 460, 640, 2);
    putLe(bytes, 462, 480, 2);
    putLe(bytes, 464, 12, 2);
    putLe(bytes, 466, 0xFFFF, 2);

    const auto spot = VMEMapItemSpot::FromBytes(bytes);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->ItemIndex, 7);
    EXPECT_EQ(spot->DraggedPart, VMEMapItemSpot::Popup);
    EXPECT_EQ(spot->OffsetX, 0x1234);
    // 0xBEEF is above 32767, so this also shows that the offset is read without a sign.
    EXPECT_EQ(spot->OffsetY, 0xBEEF);
    const VMEMapItemInfo &it = spot->Item;
    EXPECT_EQ(it.Kind, VMEMapItemInfo::Camera);
    EXPECT_EQ(it.DeviceID, 1023);
    EXPECT_EQ(it.Channel, 15);
    EXPECT_EQ(it.State, 6);
    EXPECT_EQ(fixedText(it.DeviceName), "Gate");
    EXPECT_EQ(fixedText(it.ItemName), "Door");
    EXPECT_EQ(fixedText(it.FontFamily), "Arial");
    EXPECT_EQ(it.IconSize, 48);
    EXPECT_EQ(it.IconDirection, 3);
    EXPECT_EQ(it.FontStyle, 2);
    EXPECT_EQ(it.FontColor, 9);
    EXPECT_EQ(it.FontSize, 12);
    EXPECT_EQ(it.PosX, 999);
    EXPECT_EQ(it.PosY, 1000);
    // Four bytes of 0xFF are -1 as a signed number, so the popup type must keep its sign.
    EXPECT_EQ(it.PopupType, -1);
    EXPECT_EQ(it.PopupWindowSize, 2);
    EXPECT_EQ(it.PopupImageWidth, 640);
    EXPECT_EQ(it.PopupImageHeight, 480);
    EXPECT_EQ(it.PopupPosX, 12);
    EXPECT_EQ(it.PopupPosY, 0xFFFF);
    // Writing must give back all 468 bytes, including those left at zero, such as byte 447 between
    // the font size and the position.
    EXPECT_EQ(spot->ToBytes(), bytes);

    // Only the exact length is accepted. 456 is an item without the 12 bytes before it. For 469,
    // left() yields all 468 bytes and the padding adds one; for the smaller sizes the padding is
    // empty.
    for (int size : {0, 12, 456, 467, 469})
        EXPECT_FALSE(VMEMapItemSpot::FromBytes(bytes.left(size) + QByteArray(std::max(0, size - 468), '\0')))
            << size;

    // A name that fills its field without a terminating zero is ended inside the field.
    QByteArray unterminated = bytes;
    unterminated.replace(20, 64, QByteArray(64, 'x'));
    // The 64th byte gives way to the terminating zero, which leaves 63 letters.
    EXPECT_EQ(fixedText(VMEMapItemSpot::FromBytes(unterminated)->Item.DeviceName), QByteArray(63, 'x'));
}

TEST(EMapEditRules, TreeDropsTakeNewCamerasOnly)
{
    VMTabInfoEMap map = emptyMap();
    Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 3, 2));
    // The sensor uses device 3 and channel 4, the same numbers as the new camera below. That
    // camera is still accepted, because a sensor does not occupy a camera's place.
    Rules::AppendItem(map, item(VMEMapItemInfo::Sensor, 3, 4));
    struct Case
    {
        const char *name;
        std::optional<VMTreeItemInfo> payload;
        bool accepted;
    };
    // 1024 and 16 are the first values past the ends, as devices go up to 1023 and channels up to
    // 15. A payload of the wrong length decodes to an empty optional, which has to be refused
    // without being read.
    const Case cases[] = {
        {"a new camera", treeCamera(3, 4), true},
        {"the same camera again", treeCamera(3, 2), false},
        {"a device", treeCamera(3, 0, VMTreeItemInfo::KindDevice), false},
        {"a group", treeCamera(0, 0, VMTreeItemInfo::KindGroup), false},
        {"a camera folder", treeCamera(3, 0, VMTreeItemInfo::KindCameraFolder), false},
        {"a sensor", treeCamera(3, 5, VMTreeItemInfo::KindSensor), false},
        {"an alarm", treeCamera(3, 5, VMTreeItemInfo::KindAlarm), false},
        {"device id out of range", treeCamera(1024, 0), false},
        {"channel out of range", treeCamera(3, 16), false},
        {"payload of another length", VMTreeItemInfo::FromBytes(treeCamera(3, 4).ToBytes().left(232)), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::AcceptsTreeItem(map, c.payload), c.accepted) << c.name;
}

TEST(EMapEditRules, NewCameraItemsAndTheirPopupPlaces)
{
    struct Case
    {
        const char *name;
        QSize canvas;
        QPoint drop;
        int nameWidth;
        quint16 posX, posY, popupX;
    };
    // Positions are thousandths with the fraction cut off: 799 of 800 is 998.75 and becomes 998.
    // On the 300 wide canvas 200 becomes 666, which leads back to pixel 199. The wide name wins
    // over the icon's 24 pixels: 100 + 50 + 80 = 230. At the far right it is 999 - 160 - 50 = 789.
    const Case cases[] = {
        // ax 500, popup right of the widest text (the icon's 24 beats a 10-pixel name): 500 + 50 + 24
        {"middle goes right", {1000, 800}, {500, 400}, 10, 500, 500, 574},
        {"wide name", {1000, 800}, {100, 0}, 80, 100, 0, 230},
        // ax 501: a normal popup ends 50 pixels left of the icon: 501 - 160 - 50
        {"right of middle goes left", {1000, 800}, {501, 400}, 10, 501, 500, 291},
        // 300 wide: ax 199, 199 - 210 < 0
        {"narrow canvas clamps to 0", {300, 300}, {200, 10}, 10, 666, 33, 0},
        {"far right", {1000, 800}, {999, 799}, 10, 999, 998, 789},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VMEMapItemInfo it = Rules::NewCameraItem(treeCamera(3, 4), c.drop, c.canvas, c.nameWidth, "/p/Camera_default.png");
        EXPECT_EQ(it.PosX, c.posX);
        EXPECT_EQ(it.PosY, c.posY);
        EXPECT_EQ(it.PopupPosX, c.popupX);
        // The popup starts level with its icon, so its y never needs a calculation of its own.
        EXPECT_EQ(it.PopupPosY, it.PosY);
    }

    VMTreeItemInfo tree = treeCamera(3, 4);
    tree.szItemName = QByteArray(62, 'a') + "\xC3\xA9"; // the two-byte letter would straddle the 64th byte
    const VMEMapItemInfo it = Rules::NewCameraItem(tree, {0, 0}, {640, 480}, 0, "/p/Camera_default.png");
    // The field has room for 63 bytes of text, which would split the last letter. The whole letter
    // is dropped, so the stored name stays valid UTF-8.
    EXPECT_EQ(fixedText(it.ItemName), QByteArray(62, 'a'));
    EXPECT_EQ(fixedText(it.DeviceName), "Gate");
    EXPECT_EQ(it.Kind, VMEMapItemInfo::Camera);
    EXPECT_EQ(it.State, 6);
    EXPECT_EQ(it.IconSize, 24);
    EXPECT_EQ(fixedText(it.FontFamily), "Arial");
    EXPECT_EQ(it.FontSize, 12);
    EXPECT_EQ(it.PopupType, 0);
    EXPECT_EQ(it.PopupWindowSize, 1);
    EXPECT_EQ(fixedText(it.IconPath), "/p/Camera_default.png");
}

TEST(EMapEditRules, AppendingMovingAndRemovingKeepTheIndexTableTrue)
{
    VMTabInfoEMap map = emptyMap();
    // The result is the position of the new item. Channels repeat after 16 items, so items 0 and
    // 16 are the same camera: appending does not look for duplicates, that is up to the accept
    // rule.
    for (int i = 0; i < kMaxEMapItems; ++i)
        EXPECT_EQ(Rules::AppendItem(map, item(i == 1 ? VMEMapItemInfo::Sensor : VMEMapItemInfo::Camera, 5, quint8(i % 16))
                                             ), i);
    EXPECT_EQ(Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 6, 0)), -1) << "a 33rd item";
    EXPECT_EQ(map.ItemCount, 32);
    EXPECT_EQ(map.CameraIndex[5][0], 16) << "the later camera of the same number wins, as on a stored map";

    // A fresh map with cameras at 0, 2 and 4 and other kinds between them, so that moving up
    // changes the cells by position and not by camera count.
    map = emptyMap();
    Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 1, 0));
    Rules::AppendItem(map, item(VMEMapItemInfo::Sensor, 1, 0));
    Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 2, 3));
    Rules::AppendItem(map, item(VMEMapItemInfo::Alarm, 2, 3));
    Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 9, 15));
    map.CameraIndex[7][7] = 200; // a stale cell of an older file

    // With five items 5 is the first index past the end. It and -1 are refused before the map is
    // touched.
    EXPECT_FALSE(Rules::RemoveItem(map, 5));
    EXPECT_FALSE(Rules::RemoveItem(map, -1));
    ASSERT_TRUE(Rules::RemoveItem(map, 0));
    EXPECT_EQ(map.ItemCount, 4);
    EXPECT_EQ(map.Items[0].Kind, VMEMapItemInfo::Sensor);
    // The last camera was item 4 and has moved to 3.
    EXPECT_EQ(map.Items[3].DeviceID, 9);
    EXPECT_EQ(map.Items[31].DeviceID, kNoDevice) << "the freed last slot";
    EXPECT_EQ(map.Items[31].Channel, kNoCamera);
    EXPECT_EQ(map.CameraIndex[1][0], kNoTile);
    // Camera 2/3 moves from 2 to 1, with the sensor now in front of it. Further down, 9/15 goes
    // from 4 to 3.
    EXPECT_EQ(map.CameraIndex[2][3], 1);
    EXPECT_EQ(map.CameraIndex[9][15], 3);
    // Counts the filled cells of the whole table. The stale 200 disappears only if the table is
    // built anew from the items, not if its cells are merely lowered by one.
    int named = 0;
    for (const auto &row : map.CameraIndex)
        named += int(std::count_if(row.begin(), row.end(), [](quint8 c) { return c != kNoTile; }));
    EXPECT_EQ(named, 2) << "sensor and alarm items get no cell, the stale one is gone";

    // Moves: the press offset can put a part left of or above the canvas; it stops at 0.
    EXPECT_EQ(Rules::MovedTo({10, 5}, 30, 4, {1000, 500}), QPoint(0, 2));
    // The offset is taken off first and the rest is scaled: 600 - 100 = 500 of 1000 gives 500, and
    // 250 - 50 = 200 of 500 gives 400.
    EXPECT_EQ(Rules::MovedTo({600, 250}, 100, 50, {1000, 500}), QPoint(500, 400));
    // A canvas without any size gives 0, 0 instead of a division by zero.
    EXPECT_EQ(Rules::MovedTo({600, 250}, 0, 0, {0, 0}), QPoint(0, 0));
}

TEST(EMapEditRules, SpotsMustStillNameTheirItem)
{
    VMTabInfoEMap map = emptyMap();
    Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 1, 0));
    Rules::AppendItem(map, item(VMEMapItemInfo::Camera, 2, 3));
    // Takes the item by value, so a test can pass a changed record without touching the map.
    auto spot = [&](qint32 index, qint32 part, VMEMapItemInfo it) {
        VMEMapItemSpot s;
        s.ItemIndex = index;
        s.DraggedPart = part;
        s.Item = it;
        return std::optional(s);
    };
    // Part 0 is the icon and part 1 the popup. Both are accepted while the index still leads to
    // the same item.
    EXPECT_TRUE(Rules::AcceptsSpot(map, spot(1, 0, map.Items[1])));
    EXPECT_TRUE(Rules::AcceptsSpot(map, spot(1, 1, map.Items[1])));
    EXPECT_FALSE(Rules::AcceptsSpot(map, spot(0, 0, map.Items[1]))) << "list changed during the drag";
    EXPECT_FALSE(Rules::AcceptsSpot(map, spot(2, 0, map.Items[1]))) << "index past the list";
    EXPECT_FALSE(Rules::AcceptsSpot(map, spot(-1, 0, map.Items[1])));
    EXPECT_FALSE(Rules::AcceptsSpot(map, spot(1, 2, map.Items[1]))) << "no such part";
    EXPECT_FALSE(Rules::AcceptsSpot(map, std::nullopt));
    VMEMapItemInfo sensor = map.Items[1];
    // Device and channel still match, so the kind alone makes this a different item.
    sensor.Kind = VMEMapItemInfo::Sensor;
    EXPECT_FALSE(Rules::AcceptsSpot(map, spot(1, 0, sensor)));
}

TEST(EMapEditRules, AnEditorResultIsComparedOnEveryFieldItCanChange)
{
    VMEMapItemInfo now = item(VMEMapItemInfo::Camera, 1, 0);
    setFixedText(now.IconPath, "/p/a.png");
    setFixedText(now.FontFamily, "DejaVu Sans");
    struct Case
    {
        const char *name;
        std::function<void(VMEMapItemInfo &)> edit;
        // A pointer to the member that the edit has to raise, so one loop can check a different
        // flag in each row.
        bool Rules::EditChanges::*flag;
    };
    // Several fields share a flag: the direction counts as an icon change, and family and size
    // both count as font. The popup's type and size are set one at a time, as either must be
    // noticed without the other.
    const Case cases[] = {
        {"icon", [](VMEMapItemInfo &e) { setFixedText(e.IconPath, "/p/b.png"); }, &Rules::EditChanges::icon},
        {"direction", [](VMEMapItemInfo &e) { e.IconDirection = 2; }, &Rules::EditChanges::icon},
        {"size", [](VMEMapItemInfo &e) { e.IconSize = 48; }, &Rules::EditChanges::size},
        {"position", [](VMEMapItemInfo &e) { e.PosY = 3; }, &Rules::EditChanges::position},
        {"popup position", [](VMEMapItemInfo &e) { e.PopupPosX = 3; }, &Rules::EditChanges::popupPosition},
        {"font size", [](VMEMapItemInfo &e) { e.FontSize = 9; }, &Rules::EditChanges::font},
        {"font family", [](VMEMapItemInfo &e) { setFixedText(e.FontFamily, "DejaVu Serif"); }, &Rules::EditChanges::font},
        {"popup type only", [](VMEMapItemInfo &e) { e.PopupType = 2; }, &Rules::EditChanges::popup},
        {"popup size only", [](VMEMapItemInfo &e) { e.PopupWindowSize = 2; }, &Rules::EditChanges::popup},
    };
    for (const Case &c : cases) {
        // Each case starts from the unchanged item, so a flag can't come from an earlier row.
        VMEMapItemInfo edited = now;
        c.edit(edited);
        const Rules::EditChanges changes = Rules::Compare(now, edited);
        EXPECT_TRUE(changes.*c.flag) << c.name;
        EXPECT_TRUE(changes.Any()) << c.name;
    }
    // Two equal records must raise no flag, or a result without changes would count as an edit.
    EXPECT_FALSE(Rules::Compare(now, now).Any());
}
