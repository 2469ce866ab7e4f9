// What the pages and the device tree ask of the window, done through the shown window: the page's full-screen
// button and Escape, an E-map change made outside edit mode, the tree's blinking, the event view's expiry and
// the backup page following the tree.
#include "DemoRecorder.h"
#include "client/devices/VMTreeWidget.h"
#include "client/devices/VMTreeWidgetItem.h"
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/VMEMapNormal.h"
#include "client/logs/MessagePresenter.h"
#include "client/screen/VMDockWidget.h"
#include "client/net/StatusHeaders.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabBackup.h"

#include <QComboBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// Entry numbers in the order loadTabs lists the records. They index TabInfoList and the page
// entries; the position on the tab bar is looked up with TabOfEntry.
constexpr int kLive = 0, kEvents = 1, kMap = 2, kBackup = 3;

// Device 0 "Gate" (event view, 4 cameras) and device 1 "Yard" in group "G"; tabs "Live", "Events", "Map" with
// Gate's camera 0 in a fixed popup, and "Backup". The saved tab lists are kept.
app::ListFileIo files(QList<QList<VMTabInfo>> *saved)
{
    app::ListFileIo io = demoFiles(1);
    io.loadDeviceList = [](DeviceGroupLists &lists) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("G"));
        lists.setGroupInfo(g);
        for (const char *name : {"Gate", "Yard"}) {
            DEVICEINFO d{};
            // The ID is the list's size before the device is added, so Gate gets 0 and Yard gets
            // 1.
            d.wDeviceID = quint16(lists.devices.size());
            TextField::Set(d.szDeviceName, 64, QString::fromLatin1(name));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            // The first letter decides: Gate gets the event view bit and Yard does not.
            d.btModel = DEVICE_SERIES_VELMAR | (name[0] == 'G' ? DeviceInfoBits::kEventView : 0);
            d.wLivePort = 1;
            d.dwEnableCameraMask = 0xF;
            lists.addDeviceInfo(0, d, 1);
        }
        return true;
    };
    io.loadTabs = [](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo live = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live"), {});
        live.Live.Layout = 1;
        VMTabInfo map = TabRecords::NewRecord(TAB_TYPE_EMAP, QStringLiteral("Map"), QStringLiteral("/none.jpg"));
        // A reference into the map record, so the assignments below fill it in place. They have to
        // be finished before map is copied into tabs.
        VMEMapItemInfo &camera = map.EMap.Items[0];
        camera = VMEMapItemInfo{};
        camera.Kind = VMEMapItemInfo::Camera;
        camera.DeviceID = 0;
        camera.Channel = 0;
        camera.State = 6;
        setFixedText(camera.DeviceName, "Gate");
        setFixedText(camera.ItemName, "Door");
        camera.IconSize = 24;
        camera.FontSize = 10;
        camera.PosX = 100;
        camera.PosY = 100;
        // Type 1 is the fixed popup that is open when the page is built; closing it must turn the
        // stored value into 0.
        camera.PopupType = 1;
        camera.PopupPosX = 100;
        camera.PopupPosY = 200;
        map.EMap.ItemCount = 1;
        // The lookup from device and channel to item number: device 0, channel 0 is item 0. It has
        // to agree with the DeviceID and Channel set above.
        map.EMap.CameraIndex[0][0] = 0;
        tabs = {live, TabRecords::NewRecord(TAB_TYPE_EVENT_VIEW, QStringLiteral("Events"), {}), map,
                TabRecords::NewRecord(TAB_TYPE_BACKUP, QStringLiteral("Backup"), {})};
        return true;
    };
    // Each save is appended as a whole list, so the last element is the newest state of the tab
    // file.
    io.saveTabs = [saved](const QList<VMTabInfo> &tabs) {
        saved->append(tabs);
        return true;
    };
    return io;
}

// Gives each test a logged-in, visible window over the lists above. Clicks and keys go to the
// window's native handle, so they take the same way through focus and hit testing as real input.
struct PageRequests : ::testing::Test
{
    ScriptedMessages messages;
    // The window's save function holds a pointer to this list. It is declared before the window,
    // so it is destroyed after it.
    QList<QList<VMTabInfo>> saved;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(nullptr, files(&saved));
        ASSERT_TRUE(window->IsInitOK());
        ASSERT_TRUE(logIn(*window));
        window->show();
        // Input is sent to the native window, which has to be on the screen before the first
        // click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Gate logged in as a 4-camera recorder with one sensor and one alarm output.
    void logInGate()
    {
        DEVICEINFO d{};
        // GetDeviceInfo fills a local copy; the changes count once SetDeviceInfo hands it back.
        ASSERT_TRUE(window->GetDeviceInfo(0, &d));
        // Live state 2 means logged in. The whole byte is assigned, so other state bits are
        // cleared.
        d.btState = quint8(2 << DeviceInfoBits::kLiveStateShift);
        d.stSystemInfo.btCameraCount = 4;
        d.stSystemInfo.btSensorCount = 1;
        d.stSystemInfo.btAlarmCount = 1;
        d.stSystemInfo.dwCameraMask = 0xF;
        window->SetDeviceInfo(0, &d);
    }
    VMTabWidget *tabs() const { return window->GetMainWindowRight()->GetTabWidget(); }
    void show(int tab)
    {
        // An entry number is not a tab bar position, hence the conversion; the wait ends when the
        // window itself reports the entry as current.
        tabs()->setCurrentIndex(tabs()->TabOfEntry(tab));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->CurrentTab() == tab; }));
    }
    // A left click where the widget's point lies, sent to the window as the display would.
    void click(QWidget *widget, QPoint at)
    {
        // The point is given in the widget's coordinates and has to be mapped to the window's,
        // because the window handle receives the click.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window.get(), at));
    }
    VMTreeWidgetItem *deviceItem(int device) const
    {
        VMTreeWidget *tree = window->GetTreeWidget();
        return tree->DeviceItem(tree->GroupItem(0), quint16(device));
    }
};

TEST_F(PageRequests, FullScreenButtonThenEscapeFromThePage)
{
    WidgetTabLive *page = window->livePage(kLive);
    ASSERT_NE(page, nullptr);
    auto *button = page->findChild<QToolButton *>(QStringLiteral("m_pBtnFullScreen"));
    ASSERT_TRUE(button && button->isVisible());
    click(button, button->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isFullScreen(); }, 3000));
    EXPECT_FALSE(tabs()->tabBar()->isVisible());
    EXPECT_FALSE(window->GetControlPanelDock()->isVisible());

    // Escape where the operator is: on the page.
    page->setFocus();
    // The key goes to the window, and Qt passes it on to the widget with the focus. That is why
    // the page takes the focus first.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isFullScreen(); }, 3000));
    EXPECT_TRUE(tabs()->tabBar()->isVisible());
    EXPECT_TRUE(button->isVisible());
}

TEST_F(PageRequests, AFixedPopupClosedOutsideEditModeIsStored)
{
    show(kMap);
    VMEMapNormal *canvas = tabs()->GetTabPageEntry(kMap)->pWidgetTabEmap->Canvas();
    ASSERT_NE(canvas, nullptr);
    // The page is built anew from the stored record, popups included.
    const QPointer<DialogEmapPopup> popup = canvas->Item(0).popup;
    ASSERT_TRUE(popup && popup->isVisible());
    QAction *close = canvas->findChild<QAction *>(QStringLiteral("m_pActionPopupItemHide"));
    ASSERT_NE(close, nullptr);
    // Drops saves made while the window started, so the wait below can end only through a save
    // that follows the close.
    saved.clear();
    // The action reads from its data which popup is meant, so the data must be set before the
    // trigger.
    close->setData(QVariant::fromValue<void *>(popup.data()));
    close->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, 3000)) << "the tab file is written";
    EXPECT_EQ(saved.last()[kMap].EMap.Items[0].PopupType, 0);
    EXPECT_EQ(window->TabInfoList()[kMap].EMap.Items[0].PopupType, 0);
    // The canvas is fetched again because storing a change can build the page anew, and the
    // earlier pointer may then be stale.
    VMEMapNormal *shown = tabs()->GetTabPageEntry(kMap)->pWidgetTabEmap->Canvas();
    ASSERT_EQ(shown->ItemCount(), 1);
    EXPECT_FALSE(shown->Item(0).popup->isVisible());
}

TEST_F(PageRequests, TheTreeBlinksConnectingDevicesAndMovingCameras)
{
    logInGate();
    // Mask 0b10 has bit 1 set: camera 1 moves and camera 0 stays still as the one to compare with.
    window->ApplyMotionStatus(0, MOTION_STATUS_HEADER::kKind, 0b10);
    DEVICEINFO yard{};
    ASSERT_TRUE(window->GetDeviceInfo(1, &yard));
    // Live state 1 is connecting, the state in which the device icon blinks.
    yard.btState = quint8(1 << DeviceInfoBits::kLiveStateShift);
    window->SetDeviceInfo(1, &yard);
    window->GetTreeWidget()->UpdateDeviceItem(0, &yard);
    window->GetTreeWidget()->expandAll();
    // The device's first child holds the cameras, and its child n is camera n.
    VMTreeWidgetItem *cameras = deviceItem(0)->Child(0);
    ASSERT_NE(cameras, nullptr);

    // The window's one-second status timer drives both blinks; two steps show both pictures of each.
    QSet<QString> device, moving, still;
    // Polling gathers each icon name seen; the sets drop repeats. The wait ends after three device
    // icons and two icons of the moving camera, and the exact comparisons below then reject a
    // wrong name among them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            device << deviceItem(1)->IconFile();
            moving << cameras->Child(1)->IconFile();
            still << cameras->Child(0)->IconFile();
            return device.size() >= 3 && moving.size() >= 2;
        },
        5000))
        << device.values().join(' ').toStdString() << " / " << moving.values().join(' ').toStdString();
    EXPECT_EQ(device, (QSet<QString>{"DeviceIcon_Disconnect.png", "DeviceIcon_Connecting.png", "DeviceIcon_Connect.png"}));
    EXPECT_EQ(moving, (QSet<QString>{"CameraIconEvent.png", "CameraIcon.png"}));
    EXPECT_EQ(still, QSet<QString>{"CameraIcon.png"});
}

TEST_F(PageRequests, AnEventCameraLeavesItsTileWhenItsPeriodEnds)
{
    logInGate();
    show(kEvents);
    auto *page = qobject_cast<WidgetTabEventView *>(window->livePage(kEvents));
    ASSERT_NE(page, nullptr);
    qint64 now = 1'000'000;
    // The page takes its time from this variable, so the test can end the period by adding to it
    // instead of waiting.
    page->SetClock([&] { return now; });
    window->ApplyMotionStatus(0, MOTION_STATUS_HEADER::kKind, 1u << 2);
    // Bit 2 of the mask is camera 2, which has to land on the first tile of the empty event page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->LiveTileOf(0, 2) == 0; }, 3000));
    EXPECT_EQ(window->TabInfoList()[kEvents].Live.Cameo[0].DeviceID, 0);

    // Motion ends; the period runs out and the page's next check takes the camera off.
    window->ApplyMotionStatus(0, MOTION_STATUS_HEADER::kKind, 0);
    // Moves the clock past the period. The page notices at its next check, so the result is waited
    // for.
    now += 11'000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->TabInfoList()[kEvents].Live.Cameo[0].DeviceID == kNoDevice; },
                                3000));
    EXPECT_EQ(window->LiveTileOf(0, 2), -1) << "no more pictures for the emptied tile";
    // The camera must be gone in both directions: the tile no longer names a device, and the
    // lookup from device 0, camera 2 no longer names a tile.
    EXPECT_EQ(page->GetLiveTabInfo()->TileIndex[0][2], kNoTile);
}

TEST_F(PageRequests, TheBackupPageFollowsTheTree)
{
    VMTreeWidget *tree = window->GetTreeWidget();
    tree->expandAll();
    auto *devices = tabs()->GetTabPageEntry(kBackup)->pWidgetTabBackup->findChild<QComboBox *>(
        QStringLiteral("comboBox_deviceList"));
    ASSERT_NE(devices, nullptr);
    // Before anything is clicked the page stands on the first device, so the change to Yard below
    // is a real one.
    ASSERT_EQ(devices->currentText(), "Gate");

    // A new selection while the backup page is shown.
    show(kBackup);
    click(tree->viewport(), tree->visualItemRect(deviceItem(1)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices->currentText() == "Yard"; }, 3000));

    // Entering the page with a device chosen meanwhile.
    show(kLive);
    click(tree->viewport(), tree->visualItemRect(deviceItem(0)).center());
    // Lets queued work run first; otherwise the next check would pass even if the hidden page were
    // about to follow the selection.
    QCoreApplication::processEvents();
    EXPECT_EQ(devices->currentText(), "Yard");
    // Entering the page is what takes over the selection made while it was hidden.
    show(kBackup);
    EXPECT_EQ(devices->currentText(), "Gate");
}

} // namespace
