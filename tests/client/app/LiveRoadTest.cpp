#include "../../tools/EventLoop.h"
#include "../../tools/RecSimProcess.h"
#include "DemoRecorder.h"
#include "client/app/MainWindow.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabLive.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace settings;

namespace {

QColor meanColour(const QImage &image, const QRect &rect)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4)
        for (int x = rect.left(); x <= rect.right(); x += 4) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

TEST(LiveRoad, ConnectAllBringsEachCameraToItsTile)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", QString::number(kCameras)}, "demo")) << sim.errors().toStdString();
    RegisterVelmarClient();
    ScriptedMessages messages({{1, false}}); // OK to the Connect All notice
    MainWindow window(nullptr, demoFiles(sim.port()));
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    window.resize(1200, 800);
    window.show();
    const VMTabPageEntry *entry = window.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0);
    ASSERT_TRUE(entry && entry->pWidgetTabLive);
    QDrawScreen *screen = entry->pWidgetTabLive->Screen();
    ASSERT_NE(screen, nullptr);

    window.GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();
    // An empty tile is grey; the simulator draws each camera on a coloured background.
    QList<QColor> colours;
    const bool shown = TestLoop::waitFor([&] {
        const QImage image = screen->grabFramebuffer();
        colours.clear();
        for (int tile = 0; tile < kCameras; ++tile)
            colours << meanColour(image, screen->GetTileRect(tile));
        return std::all_of(colours.begin(), colours.end(), [](const QColor &c) { return c.saturation() > 60; });
    }, 30000);
    ASSERT_TRUE(shown);
    // Each camera draws its own picture, so no two tiles look alike.
    for (int a = 0; a < kCameras; ++a)
        for (int b = a + 1; b < kCameras; ++b)
            EXPECT_NE(colours[a], colours[b]) << a << " " << b;
    DEVICEINFO device{};
    ASSERT_TRUE(window.GetDeviceInfo(0, &device));
    EXPECT_EQ(DeviceLiveState(device), 2);
    EXPECT_EQ(device.stSystemInfo.btCameraCount, kCameras);

    // Logging out takes the pictures away from nobody: the live connection ends with the user.
    window.findChild<QAction *>(QStringLiteral("actionLogout"))->trigger();
    ASSERT_TRUE(window.GetDeviceInfo(0, &device));
    EXPECT_EQ(DeviceLiveState(device), 0);
    ASSERT_NE(device.pNetworkHandle, nullptr);

    // An edit to another model type drops the old client; the next connection makes one of the new type.
    device.btModel = DEVICE_SERIES_BRENIK;
    ASSERT_TRUE(window.ReplaceDeviceInfo(0, &device));
    ASSERT_TRUE(window.GetDeviceInfo(0, &device));
    EXPECT_EQ(device.pNetworkHandle, nullptr);
    EXPECT_EQ(DeviceModelType(device), DEVICE_SERIES_BRENIK);
}

} // namespace
