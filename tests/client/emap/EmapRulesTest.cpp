// The plain rules of the E-map: boxes, pixel rules, the motion rule and the once-a-second event pass.
#include "client/emap/EmapEventCheck.h"
#include "client/emap/EmapGeometry.h"
#include "client/emap/EmapMotionRule.h"
#include "client/emap/EmapPixels.h"

#include <gtest/gtest.h>

#include <cstring>

using settings::VMEMapItemInfo;

namespace {

// The record is zeroed and at most size - 1 characters are copied, so a long name is cut and still
// ends in a zero. State, positions and popup type stay 0: not connected, no event mark, popup not
// fixed.
VMEMapItemInfo camera(quint16 device, quint8 channel, const char *deviceName = "", const char *itemName = "")
{
    VMEMapItemInfo item{};
    item.Kind = VMEMapItemInfo::Camera;
    item.DeviceID = device;
    item.Channel = channel;
    std::strncpy(item.DeviceName.data(), deviceName, item.DeviceName.size() - 1);
    std::strncpy(item.ItemName.data(), itemName, item.ItemName.size() - 1);
    item.IconSize = 24;
    item.PopupWindowSize = 1;
    return item;
}

// Every character 7 pixels wide, lines 12 high: boxes follow from the text lengths.
const EmapGeometry::TextMeasure kMeasure{[](const QString &t) { return int(t.size()) * 7; }, 12};

} // namespace

TEST(EmapGeometry, PopupBoxKeepsItsSizeInsideTheCanvas)
{
    // Positions are thousandths of the canvas: 100 on 1000 by 800 gives left 100 and top 80, and a
    // 160 by 120 popup then ends at 100 + 160 - 2 = 258 and 80 + 120 - 2 = 198. A box past the
    // edge is moved, not shrunk: the large one ends at 999, so it starts at 999 - 318 = 681. If
    // that would fall below 0, it starts at 0 and sticks out on the far side.
    struct Case
    {
        const char *what;
        int windowSize;
        quint16 posX, posY;
        QSize canvas;
        QRect box;  // stored as the canvas keeps it: right and bottom one less than the last pixel
    } cases[] = {
        {"normal at 10%", 1, 100, 100, {1000, 800}, QRect(QPoint(100, 80), QPoint(258, 198))},
        {"small", 0, 0, 0, {1000, 800}, QRect(QPoint(0, 0), QPoint(78, 58))},
        {"large pushed back from the right and bottom", 2, 1000, 1000, {1000, 800},
         QRect(QPoint(681, 561), QPoint(999, 799))},
        {"wider than the canvas starts at 0 with its own width", 2, 500, 0, {200, 800},
         QRect(QPoint(0, 0), QPoint(318, 238))},
        {"taller than the canvas starts at 0", 2, 0, 900, {1000, 100}, QRect(QPoint(0, 0), QPoint(318, 238))},
        {"unknown size code counts as normal", 7, 0, 0, {1000, 800}, QRect(QPoint(0, 0), QPoint(158, 118))},
        {"negative size code counts as normal", -1, 0, 0, {1000, 800}, QRect(QPoint(0, 0), QPoint(158, 118))},
    };
    for (const Case &c : cases) {
        VMEMapItemInfo item = camera(1, 0);
        item.PopupWindowSize = c.windowSize;
        item.PopupPosX = c.posX;
        item.PopupPosY = c.posY;
        EXPECT_EQ(EmapGeometry::PopupRect(item, c.canvas), c.box) << c.what;
    }
    EXPECT_EQ(EmapGeometry::PopupSize(99), QSize(160, 120));
}

TEST(EmapGeometry, ItemBoxesFollowTextAndStayInside)
{
    // In the plain case the device text starts one pixel in from the icon's left and one below it,
    // at 101 and 100 + 24 + 1 = 125, and ends at 101 + 42 = 143. The name follows at 137, where
    // the device box ends. The item box encloses both with one pixel more, up to 144 and 150. An
    // empty name still gets the icon's width of 24.
    struct Case
    {
        const char *what;
        quint16 posX, posY;
        const char *device, *name;
        QSize canvas;
        QRect deviceBox, nameBox, itemBox;
    } cases[] = {
        // "[Gate]" is 6 characters, 42 px; "Cam1" 28 px, below the 24 px icon width.
        {"plain", 100, 100, "Gate", "Cam1", {1000, 1000}, QRect(QPoint(101, 125), QPoint(143, 137)),
         QRect(QPoint(101, 137), QPoint(129, 149)), QRect(QPoint(100, 100), QPoint(144, 150))},
        {"at the right and bottom edge", 1000, 1000, "Gate", "Cam1", {1000, 1000},
         QRect(QPoint(959, 989), QPoint(1001, 1001)), QRect(QPoint(973, 989), QPoint(1001, 1001)),
         QRect(QPoint(936, 966), QPoint(1001, 1001))},
        // 30 characters, 224 px: wider than the canvas, so the box starts before 0.
        {"name wider than the canvas", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "", {200, 300},
         QRect(QPoint(-23, 25), QPoint(201, 37)), QRect(QPoint(1, 37), QPoint(25, 49)),
         QRect(QPoint(-24, 0), QPoint(201, 50))},
    };
    for (const Case &c : cases) {
        VMEMapItemInfo item = camera(1, 0, c.device, c.name);
        item.PosX = c.posX;
        item.PosY = c.posY;
        // The order is fixed by the arguments: the name box is placed from the device box, and the
        // item box needs both.
        const QRect device = EmapGeometry::DeviceNameRect(item, c.canvas, kMeasure);
        const QRect name = EmapGeometry::ItemNameRect(item, c.canvas, kMeasure, device);
        EXPECT_EQ(device, c.deviceBox) << c.what;
        EXPECT_EQ(name, c.nameBox) << c.what;
        EXPECT_EQ(EmapGeometry::ItemRect(item, c.canvas, device, name), c.itemBox) << c.what;
    }
}

// Dimming halves each channel, rounding down (255 gives 127), and keeps alpha. Highlighting makes
// a coloured pixel opaque, as 40 turning into 255 shows, but black keeps its alpha, so the
// transparent black around an icon stays transparent. Even a red of 1 counts as coloured.
TEST(EmapPixels, HighlightAndDimLeaveBlackAlone)
{
    struct Case
    {
        QRgb in, highlight, dim;
    } cases[] = {
        {qRgba(200, 150, 100, 255), qRgba(150, 50, 0, 255), qRgba(100, 75, 50, 255)},
        {qRgba(10, 20, 30, 40), qRgba(20, 20, 30, 255), qRgba(5, 10, 15, 40)},
        {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},
        {qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255)},
        {qRgba(255, 255, 255, 255), qRgba(255, 55, 55, 255), qRgba(127, 127, 127, 255)},
        {qRgba(1, 0, 0, 128), qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 128)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EmapPixels::HighlightPixel(c.in), c.highlight) << std::hex << c.in;
        EXPECT_EQ(EmapPixels::DimPixel(c.in), c.dim) << std::hex << c.in;
    }
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(200, 150, 100, 255));
    icon.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const QImage lit = EmapPixels::Highlight(icon);
    EXPECT_EQ(lit.pixel(0, 0), qRgba(150, 50, 0, 255));
    EXPECT_EQ(lit.pixel(1, 0), qRgba(0, 0, 0, 0));
}

// An event lasts ten seconds from its start, both ends included: it starts at 1'000'000, still
// moves at 1'010'000 and is over at 1'010'001 although the bit is still set. Only a bit that has
// been cleared and set again, or a cleared rule, begins a new event.
TEST(EmapMotionRule, TenSecondEventAndANewEventAfterAClearedBit)
{
    qint64 now = 1'000'000;
    EmapMotionRule rule([&now] { return now; });
    rule.Update(3, 0b10);
    EXPECT_TRUE(rule.IsMoving(3, 1));
    now += 10'000;
    rule.Update(3, 0b10);
    EXPECT_TRUE(rule.IsMoving(3, 1)) << "10,000 ms after the start still moves";
    now += 1;
    rule.Update(3, 0b10);
    EXPECT_FALSE(rule.IsMoving(3, 1)) << "10,001 ms after the start ends the event";

    // A bit that clears and comes back a minute later is a new event.
    rule.Update(3, 0b10);
    rule.Update(3, 0);
    EXPECT_FALSE(rule.IsMoving(3, 1));
    now += 60'000;
    rule.Update(3, 0b10);
    EXPECT_TRUE(rule.IsMoving(3, 1));
    EXPECT_EQ(rule.StartTime(3, 1), now);

    // Clearing the map forgets the running event, start time included.
    rule.Clear();
    now += 60'000;
    // The bit was never reported as clear here. With the old start time kept, 60,000 ms would have
    // passed and the event would count as over.
    rule.Update(3, 0b10);
    EXPECT_TRUE(rule.IsMoving(3, 1));

    // Device 1024 lies outside the range the rule keeps, so its report is dropped and reading it
    // back gives no motion and an empty mask.
    rule.Update(1024, 1);
    EXPECT_FALSE(rule.IsMoving(1024, 0));
    EXPECT_EQ(rule.Mask(1024), 0u);
    rule.Update(4, 1u << 16);
    EXPECT_EQ(rule.Mask(4), 0u) << "channels above 15 are ignored";
}

// Run is fed a list of items, the motion rule, the number of popups open before the pass and the
// blink phase, and it returns decisions without touching any window. The cases go through opening,
// the limit, closing, fixed popups and a quiet camera.
TEST(EmapEventCheck, EventsOpenPopupsUpToTheLimitAndFixedPopupsStay)
{
    qint64 now = 5'000;
    EmapMotionRule rule([&now] { return now; });
    // 15 fixed, open popups; 3 cameras of device 2 whose events start together.
    std::vector<EmapEventCheck::Item> items;
    for (int i = 0; i < 15; ++i) {
        EmapEventCheck::Item fixed{camera(1, quint8(i)), true, true};
        fixed.info.PopupType = 1;
        items.push_back(fixed);
    }
    for (int i = 0; i < 3; ++i)
        items.push_back({camera(2, quint8(i)), true, false});
    rule.Update(2, 0b111);
    // 0x7FFF sets the 15 bits for channels 0 to 14, one for each fixed popup.
    rule.Update(1, 0x7FFF);   // events on fixed popups change nothing about them

    EmapEventCheck::Outcome out = EmapEventCheck::Run(items, rule, 15, true);
    // The limit is tested against the count passed in, not against a running total: 15 is below
    // 16, so all three events open their popups in the same pass and the total reaches 18.
    EXPECT_EQ(out.openPopups, 18);
    EXPECT_TRUE(out.changed);
    for (int i = 15; i < 18; ++i) {
        EXPECT_EQ(out.items[i].popup, EmapEventCheck::Popup::Show);
        EXPECT_TRUE(out.items[i].updateStream);
        EXPECT_EQ(out.items[i].icon, EmapEventCheck::Icon::Highlight);
        EXPECT_EQ(out.items[i].state & 0x0C, EmapEventCheck::kEventMark);
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(out.items[i].popup, EmapEventCheck::Popup::Keep) << i;
        EXPECT_FALSE(out.items[i].updateStream);
    }

    // With 16 open, an event only blinks.
    const std::vector<EmapEventCheck::Item> one{{camera(2, 0), true, false}};
    out = EmapEventCheck::Run(one, rule, 16, false);
    EXPECT_EQ(out.items[0].popup, EmapEventCheck::Popup::Keep);
    EXPECT_EQ(out.items[0].icon, EmapEventCheck::Icon::Normal);
    // The record is written even though no popup opens, since the event mark has to change from
    // its initial state.
    EXPECT_TRUE(out.items[0].write);
    // The count returned is made from the items in the list, not from the 16 passed in, and the
    // one camera here is closed.
    EXPECT_EQ(out.openPopups, 0);

    // The event ends: the popup closes, the icon goes back to normal, and the streams are recomputed.
    std::vector<EmapEventCheck::Item> ending{{camera(2, 0), true, true}};
    // Starts as a connected camera in the middle of an event with its popup open, so the pass has
    // something to undo. The connection bits must survive the change of mark.
    ending[0].info.State = 2 | EmapEventCheck::kEventMark;
    rule.Update(2, 0);
    out = EmapEventCheck::Run(ending, rule, 1, true);
    EXPECT_EQ(out.items[0].popup, EmapEventCheck::Popup::Hide);
    // The blink phase passed in is the highlighted one, yet the icon is normal, because the phase
    // applies only while the camera is moving.
    EXPECT_EQ(out.items[0].icon, EmapEventCheck::Icon::Normal);
    EXPECT_EQ(out.items[0].state, 2 | EmapEventCheck::kNoEventMark);
    EXPECT_EQ(out.openPopups, 0);

    // A fixed popup whose event ends stays open.
    ending[0].info.PopupType = 1;
    out = EmapEventCheck::Run(ending, rule, 1, true);
    EXPECT_EQ(out.items[0].popup, EmapEventCheck::Popup::Keep);
    EXPECT_EQ(out.openPopups, 1);

    // A quiet camera that never had an event is not written.
    const std::vector<EmapEventCheck::Item> quiet{{camera(9, 0), true, false}};
    EXPECT_FALSE(EmapEventCheck::Run(quiet, rule, 0, true).items[0].write);
}
