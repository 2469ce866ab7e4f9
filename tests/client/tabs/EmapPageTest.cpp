// The E-map page: its menu, its floating window, the map type and the connection state of its items.
#include "tests/client/logs/TestPrinters.h"
#include "client/emap/VMEMapNormal.h"
#include "client/tabs/WidgetTabEmap.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>

using namespace settings;

namespace {

// Builds a map record with three camera items: channels 0 and 1 on device 4 and channel 2 on
// device 9, all in state 4. A change to device 4 therefore touches items 0 and 1 and must leave
// item 2 alone.
VMTabInfoEMap mapWithCameras(quint8 emapType)
{
    VMTabInfoEMap map{};
    map.EmapType = emapType;
    // Each slot must start as kNoTile, because the zeroes of the empty record would read as "item
    // 0" for each device and channel that has no item.
    for (auto &row : map.CameraIndex)
        row.fill(kNoTile);
    for (int i = 0; i < 3; ++i) {
        VMEMapItemInfo &item = map.Items[i];
        item.Kind = VMEMapItemInfo::Camera;
        item.DeviceID = quint16(i < 2 ? 4 : 9);
        item.Channel = quint8(i);
        item.State = 4;
        std::strcpy(item.ItemName.data(), "Cam");
        item.IconSize = 24;
        item.PosX = quint16(100 * i);
        item.PopupWindowSize = 0;
        // The reverse lookup must agree with Items: here [4][0] gives 0, [4][1] gives 1 and [9][2]
        // gives 2.
        map.CameraIndex[item.DeviceID][item.Channel] = quint8(i);
    }
    map.ItemCount = 3;
    return map;
}

// Reads the context menu without opening it: the runner receives the finished menu, notes its
// entries and returns nullptr, as QMenu::exec does when nothing is chosen.
QStringList menuTexts(WidgetTabEmap &page)
{
    QStringList texts;
    page.SetMenuRunner([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return nullptr;
    });
    page.sl_CreateContextManu();
    return texts;
}

} // namespace

TEST(EmapPage, MenuFollowsEditModeAndFloating)
{
    // Floating drops "Popup Emap" together with one separator. Edit mode adds "Unmap All" and
    // turns "Edit Map" into "Exit Edit". The two effects are independent, hence four rows.
    struct Case
    {
        quint8 editMode, floating;
        QStringList texts;
    } cases[] = {
        {0, 0, {"Connect", "Disconnect", "-", "Popup Emap", "-", "Rename", "Change Base Image", "-", "Edit Map"}},
        {0, 1, {"Connect", "Disconnect", "-", "Rename", "Change Base Image", "-", "Edit Map"}},
        {1, 0, {"Connect", "Disconnect", "-", "Popup Emap", "-", "Unmap All", "Rename", "Change Base Image", "-",
                "Exit Edit"}},
        {1, 1, {"Connect", "Disconnect", "-", "Unmap All", "Rename", "Change Base Image", "-", "Exit Edit"}},
    };
    for (const Case &c : cases) {
        WidgetTabEmap page;
        VMTabInfoEMap map = mapWithCameras(TAB_EMAP_TYPE_SCALE);
        // The modes go into the record before the page takes it, because SetEditMode has no effect
        // on a scale map, which has no canvas.
        map.EditMode = c.editMode;
        map.Floating = c.floating;
        page.CreateEmapCanvas(QStringLiteral("Plan"), map);
        EXPECT_EQ(menuTexts(page), c.texts) << int(c.editMode) << int(c.floating);
    }
}

TEST(EmapPage, MenuActionsBecomeRequestsOfThePage)
{
    WidgetTabEmap page;
    page.CreateEmapCanvas(QStringLiteral("Plan"), mapWithCameras(TAB_EMAP_TYPE_SCALE));
    // Argument 0 of these mode requests is the page and argument 1 the wanted mode. The record
    // starts with both modes at 0, so each trigger has to ask for 1.
    QSignalSpy edit(&page, &VMTabPage::sig_EmapRequestChangeEditMode);
    QSignalSpy floating(&page, &VMTabPage::sig_EmapRequestChangeFloatMode);
    QSignalSpy connectAll(&page, &VMTabPage::sig_EmapRequestTabConnect);
    QSignalSpy deleted(&page, &VMTabPage::sig_RightButtonClicked);
    // The actions are looked up by object name, so renaming one in the page makes findChild return
    // null here.
    page.findChild<QAction *>(QStringLiteral("actionEditMode"))->trigger();
    page.findChild<QAction *>(QStringLiteral("actionFloat"))->trigger();
    page.findChild<QAction *>(QStringLiteral("actionConnect"))->trigger();
    ASSERT_EQ(edit.size(), 1);
    EXPECT_EQ(edit[0][1].value<unsigned char>(), 1);
    ASSERT_EQ(floating.size(), 1);
    EXPECT_EQ(floating[0][1].value<unsigned char>(), 1);
    EXPECT_EQ(connectAll.size(), 1);
    EXPECT_EQ(edit[0][0].value<QWidget *>(), &page);

    page.sl_RightButtonClick();
    EXPECT_EQ(deleted.size(), 0) << "without the live right the delete button does nothing";
    page.SetLiveAuthority(true);
    page.sl_RightButtonClick();
    EXPECT_EQ(deleted.size(), 1);
}

TEST(EmapPage, ClosingTheFloatingWindowAsksToDockIt)
{
    WidgetTabEmap page;
    page.CreateEmapCanvas(QStringLiteral("Plan"), mapWithCameras(TAB_EMAP_TYPE_SCALE));
    // The page has to float first, since it is the closing of the floating window that is turned
    // into a request.
    page.SetFloatMode(1);
    page.show();
    QSignalSpy floating(&page, &VMTabPage::sig_EmapRequestChangeFloatMode);
    EXPECT_FALSE(page.close());
    EXPECT_TRUE(page.isVisible());
    ASSERT_EQ(floating.size(), 1);
    EXPECT_EQ(floating[0][1].value<unsigned char>(), 0);
    // The page only asks for mode 0. Its own record keeps Floating at 1, and the window stays
    // open.
    EXPECT_EQ(page.EmapTabInfo().Floating, 1);
}

TEST(EmapPage, ScaleModeHasNoCanvasUntilTheTypeTurnsToFit)
{
    WidgetTabEmap page;
    page.CreateEmapCanvas(QStringLiteral("Plan"), mapWithCameras(TAB_EMAP_TYPE_SCALE));
    EXPECT_EQ(page.Canvas(), nullptr);
    EXPECT_FALSE(page.HasActiveEvent());
    MOTION_STATUS_HEADER motion{};
    motion.dwChannelMask = 1;
    // No expectation follows this call. It passes by returning although there is no canvas to show
    // the motion on.
    page.UpdateMotionStatus(4, motion);
    page.SetEditMode(1, page.EmapTabInfo());
    EXPECT_EQ(page.EmapTabInfo().EditMode, 0) << "edit mode needs the canvas";

    page.SetEmapType(TAB_EMAP_TYPE_SCALE);
    EXPECT_EQ(page.Canvas(), nullptr);
    // The canvas is built on the change to fit, from the items the page has kept since
    // CreateEmapCanvas, so all three are present.
    page.SetEmapType(TAB_EMAP_TYPE_FIT);
    ASSERT_NE(page.Canvas(), nullptr);
    EXPECT_EQ(page.Canvas()->ItemCount(), 3);
    EXPECT_EQ(page.EmapTabInfo().ItemCount, 3);
    // The pointer is kept to show that setting the same type again does not rebuild the canvas.
    VMEMapNormal *canvas = page.Canvas();
    page.SetEmapType(TAB_EMAP_TYPE_FIT);
    EXPECT_EQ(page.Canvas(), canvas) << "the same type changes nothing";
}

TEST(EmapPage, ConnectionStateMarksTheDevicesItems)
{
    WidgetTabEmap page;
    page.CreateEmapCanvas(QStringLiteral("Plan"), mapWithCameras(TAB_EMAP_TYPE_FIT));
    // Connection state 2 takes an item from 4 to 6, and state 0 below takes it back to 4, so the
    // connection part is replaced and not added up.
    page.SetDeviceConnectState(4, 2);
    EXPECT_EQ(page.EmapTabInfo().Items[0].State, 6);
    EXPECT_EQ(page.EmapTabInfo().Items[1].State, 6);
    EXPECT_EQ(page.EmapTabInfo().Items[2].State, 4) << "another device";
    EXPECT_EQ(page.Canvas()->Item(1).info.State, 6) << "the canvas re-reads the items";
    page.SetDeviceConnectState(4, 0);
    EXPECT_EQ(page.EmapTabInfo().Items[0].State, 4);
    // Neither id belongs to an item of the map, and the calls pass by returning.
    page.SetDeviceConnectState(1024, 2);
    page.SetDeviceConnectState(0xFFFF, 2);
}
