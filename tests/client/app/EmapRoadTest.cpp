// Live pictures on the E-map: a fixed popup, a popup opened by motion, and the search from a popup.
#include "../../tools/EventLoop.h"
#include "../../tools/RecSimProcess.h"
#include "DemoRecorder.h"
#include "client/app/MainWindow.h"
#include "client/emap/DialogEmapPopup.h"
#include "client/devices/VMTreeWidget.h"
#include "client/screen/QDrawScreen.h"
#include "client/emap/VMEMapNormal.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/WidgetTabSearch.h"
#include "client/screen/WidgetToolbar.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabEmap.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace settings;

namespace {

// The demo recorder with a site plan holding camera 0 with a fixed popup and camera 1 with an event popup.
app::ListFileIo emapFiles(quint16 port)
{
    // Only the tab loader is replaced; the device list and the other callbacks stay those of
    // demoFiles.
    app::ListFileIo io = demoFiles(port);
    io.loadTabs = [](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo live{};
        live.setName("Live");
        live.Live.clearMapping();
        VMTabInfo map{};
        map.Type = TAB_TYPE_EMAP;
        map.setName("Plan");
        // CameraIndex leads from device and camera to an item number. The zeroed record would send
        // every camera to item 0, so all cells are marked empty before the two real ones are set.
        for (auto &row : map.EMap.CameraIndex)
            row.fill(kNoTile);
        // Camera 0 becomes "Gate" at x 100 with popup type 1, the fixed one; camera 1 becomes
        // "Door" at x 600 with type 0, the one that motion opens.
        for (int camera = 0; camera < 2; ++camera) {
            VMEMapItemInfo &item = map.EMap.Items[camera];
            item.Kind = VMEMapItemInfo::Camera;
            item.DeviceID = 0;
            item.Channel = quint8(camera);
            // Leaves the two low bits clear. The test reads them with State & 3 and expects 2
            // after the login.
            item.State = 4;
            std::strcpy(item.DeviceName.data(), "Demo recorder");
            // These names differ from the recorder's own titles, so the test can see "CAM 01"
            // replace "Gate".
            std::strcpy(item.ItemName.data(), camera ? "Door" : "Gate");
            std::strcpy(item.FontFamily.data(), "Sans");
            item.FontSize = 10;
            item.IconSize = 24;
            item.PosX = quint16(100 + 500 * camera);
            item.PosY = 100;
            item.PopupType = camera ? 0 : 1;
            // The test expects a popup of 320 by 240 for this value.
            item.PopupWindowSize = 2;
            item.PopupPosX = quint16(100 + 500 * camera);
            item.PopupPosY = 300;
            map.EMap.CameraIndex[0][camera] = quint8(camera);
        }
        map.EMap.ItemCount = 2;
        // The order matters: the test fetches the plan as tab page 1.
        tabs = {live, map};
        return true;
    };
    return io;
}

// Samples every fourth pixel both ways, so a 320 by 240 picture gives 80 * 60 = 4800 samples. An
// empty image gives an invalid colour instead of a division by zero.
QColor meanColour(const QImage &image)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

// A stored still does not count as live. Saturation tells a coloured camera picture from a blank
// one: a grey mean of 128, 128, 128 gives 0, while 200, 100, 100 gives about 127 and passes.
bool showsCamera(const DialogEmapPopup *popup)
{
    const QImage picture = popup->GetImage();
    return !picture.isNull() && !popup->IsShowingStill() && meanColour(picture).saturation() > 60;
}

// One window carries all the stages, and their order matters: the search needs a popup that has
// already received a frame, and the repeated searches need the window that the first one opened.
TEST(EmapRoad, PopupsShowTheirCamerasOpenOnMotionAndSearchBeforeTheLastFrame)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", QString::number(kCameras), "--motion-period", "2"},
                          "demo"))
        << sim.errors().toStdString();
    RegisterVelmarClient();
    ScriptedMessages messages({{1, false}}); // OK to the Connect All notice
    MainWindow window(nullptr, emapFiles(sim.port()));
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    window.resize(1200, 800);
    window.show();
    VMTabWidget *tabs = window.GetMainWindowRight()->GetTabWidget();
    const VMTabPageEntry *entry = tabs->GetTabPageEntry(1);
    ASSERT_TRUE(entry && entry->pWidgetTabEmap);
    WidgetTabEmap *page = entry->pWidgetTabEmap;
    tabs->setCurrentWidget(page);
    VMEMapNormal *canvas = page->Canvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->ItemCount(), 2);
    // Both pointers are taken before connecting and used to the end, so the canvas has to show and
    // hide the same popup objects rather than create new ones.
    DialogEmapPopup *fixed = canvas->Item(0).popup;
    DialogEmapPopup *onEvent = canvas->Item(1).popup;

    window.GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return showsCamera(fixed); }, 30000)) << "the fixed popup shows camera 0";
    EXPECT_EQ(page->EmapTabInfo().Items[0].State & 3, 2) << "logged in";
    EXPECT_EQ(fixed->size(), QSize(320, 240));
    // The recorder's camera title replaces the stored one on the icon and on the open popup alike.
    EXPECT_EQ(QByteArray(page->EmapTabInfo().Items[0].ItemName.data()), "CAM 01");
    EXPECT_TRUE(fixed->TitleText().endsWith(QStringLiteral("] CAM 01"))) << fixed->TitleText().toStdString();

    // The simulator's motion reaches channel 1 in turn: its popup opens, gets pictures, and closes again.
    ASSERT_TRUE(TestLoop::waitFor([&] { return onEvent->isVisible(); }, 30000));
    // Ends on either outcome, a picture in the popup or the popup closing first, so a short motion
    // does not use up the whole wait.
    EXPECT_TRUE(TestLoop::waitFor([&] { return showsCamera(onEvent) || !onEvent->isVisible(); }, 30000));
    ASSERT_TRUE(TestLoop::waitFor([&] { return !onEvent->isVisible(); }, 30000));
    EXPECT_TRUE(fixed->isVisible()) << "a fixed popup stays";

    // "Search 20 seconds ago" asks for the popup's last frame time less 20 s.
    canvas->SetLiveAuthority(true);
    qint64 frameTime = 0;
    // Stands in for showing the menu, which would otherwise wait for a user. The frame time is
    // read just before the trigger because the live popup keeps receiving newer frames. If the
    // entry is absent, frameTime stays 0 and the check after the press fails.
    canvas->SetMenuRunner([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->text() == QStringLiteral("Search 20 seconds ago")) {
                frameTime = fixed->GetFrameTime();
                a->trigger();
                return a;
            }
        return nullptr;
    });
    QTest::mousePress(canvas, Qt::RightButton, {}, canvas->Item(0).itemBox.center());
    ASSERT_GT(frameTime, 0);
    ASSERT_TRUE(TestLoop::waitFor([&] { return window.LastSearchRequest().device == 0
                                                   && window.LastSearchRequest().time != 0; }, 5000));
    // Frame times are in milliseconds and requests in whole seconds: 1700000000500 becomes
    // 1700000000, less 20 is 1699999980.
    EXPECT_EQ(window.LastSearchRequest().time, quint32(frameTime / 1000 - 20));

    // The search window connects and plays; closed, it ends its search and is kept. Asked again (the E-map's
    // "Search 20 seconds ago", the tool bar's Search on the device), it connects by itself and plays again.
    QPointer<WidgetTabSearch> search = window.GetSearchWindow();
    ASSERT_TRUE(search);
    // The runner belongs to the class, not to one window, so it also answers the date dialogs of
    // the repeated searches. It picks today in UTC and accepts.
    WidgetTabSearch::DateDialogRunner() = [](DialogSelectDate &dialog) {
        const QDate today = QDateTime::currentDateTimeUtc().date();
        dialog.SetSelectDate(CALENDAR_DATE{quint16(today.year()), quint8(today.month()), quint8(today.day())});
        return int(QDialog::Accepted);
    };
    // One tile with a picture is enough. Negated, it demands that every tile is empty, which the
    // loop below uses after closing.
    auto plays = [&] {
        for (int t = 0; t < kCameras; ++t)
            if (!search->Screen()->GetTileImage(t).isNull())
                return true;
        return false;
    };
    ASSERT_TRUE(TestLoop::waitFor([&] { return search->IsLoggedIn() && plays(); }, 30000)) << "first search";
    // The E-map entry presses the icon again, and the menu runner installed above triggers the
    // same action. The tool bar entry first selects the first device in the tree, then clicks
    // Search.
    const std::vector<std::pair<const char *, std::function<void()>>> again = {
        {"E-map", [&] { QTest::mousePress(canvas, Qt::RightButton, {}, canvas->Item(0).itemBox.center()); }},
        {"tool bar", [&] {
             VMTreeWidget *tree = window.GetTreeWidget();
             tree->setCurrentItem(tree->topLevelItem(0)->child(0));
             window.GetMainWindowRight()->GetToolbar()->GetBtnRemoteSearch()->click();
         }},
    };
    for (const auto &[name, ask] : again) {
        search->close();
        // Waits until the tiles are empty as well as for the logout; pictures left from the
        // previous search would make plays() true at once in the next round.
        ASSERT_TRUE(TestLoop::waitFor([&] { return !search->IsLoggedIn() && !plays(); }, 60000)) << name;
        ask();
        EXPECT_TRUE(TestLoop::waitFor([&] { return search && search->isVisible(); }, 60000)) << name;
        ASSERT_EQ(window.GetSearchWindow(), search.data()) << name << ": the window is reused";
        EXPECT_TRUE(TestLoop::waitFor([&] { return search->IsLoggedIn(); }, 30000)) << name << ": connects";
        // The E-map asks for a definite time, so pictures must follow; for the tool bar it is
        // enough that a day is shown. The std::string makes this compare characters rather than
        // pointers.
        if (std::string(name) == "E-map")
            EXPECT_TRUE(TestLoop::waitFor(plays, 30000)) << name << ": plays";
        else
            EXPECT_TRUE(TestLoop::waitFor([&] { return !search->DateText().isEmpty(); }, 30000)) << name << ": day";
    }
    // The runner is shared state that outlives this test, so it is emptied for whatever runs next
    // in the same process.
    WidgetTabSearch::DateDialogRunner() = nullptr;
}

} // namespace
