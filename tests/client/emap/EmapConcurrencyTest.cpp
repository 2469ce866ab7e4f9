// Frames arrive from a client thread while the GUI thread rebuilds, switches and finally deletes the map.
#include "client/emap/EmapFrameRegistry.h"
#include "client/emap/VMEMapNormal.h"
#include "client/tabs/WidgetTabEmap.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace settings;

namespace {

// Fills slot i with channel i of device 3, so channel and item index are the same number. Size
// codes cycle through 0, 1 and 2, which gives the client thread targets of different sizes.
VMTabInfoEMap fixedCameras(int count)
{
    VMTabInfoEMap map{};
    for (auto &row : map.CameraIndex)
        row.fill(kNoTile);
    for (int i = 0; i < count; ++i) {
        VMEMapItemInfo &item = map.Items[i];
        item.Kind = VMEMapItemInfo::Camera;
        item.DeviceID = 3;
        item.Channel = quint8(i);
        item.State = i % 2 ? 4 : 6; // half of them are proved connected by their first frame
        item.IconSize = 24;
        item.PosX = quint16(50 * i);
        item.PopupType = 1;
        item.PopupWindowSize = i % 3;
        item.PopupPosX = quint16(50 * i);
        item.PopupPosY = 400;
        map.CameraIndex[3][i] = quint8(i);
    }
    map.ItemCount = quint8(count);
    return map;
}

} // namespace

// One thread keeps asking the registry for targets and delivering frames while this thread clears,
// reloads, switches and deletes the map. A target can go stale between TargetFor and Deliver, and
// that gap is what the rounds exercise.
TEST(EmapConcurrency, FramesWhileTheMapIsClearedSwitchedAndDeleted)
{
    auto *page = new WidgetTabEmap;
    // Shown as far as Qt is concerned, without a window on any screen.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    const VMTabInfoEMap map = fixedCameras(8);
    page->CreateEmapCanvas(QStringLiteral("Plan"), map);
    page->resize(900, 700);
    page->show();
    QCoreApplication::processEvents();
    // Sharing ownership keeps the registry alive after the page is deleted, so the client thread
    // can go on calling it.
    std::shared_ptr<EmapFrameRegistry> registry = page->FrameRegistry();
    ASSERT_TRUE(registry->TargetFor(3, 0));

    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    std::thread client([&] {
        // The buffer must hold the largest target, since Deliver is given only a pointer and a
        // size. Size code 2 is 320 by 240, so 245 rows leave a little to spare.
        std::vector<quint32> picture(320 * 245, 0xFF336699u);
        int sec = 1'700'000'000;
        while (!stop.load()) {
            for (int ch = 0; ch < 8; ++ch) {
                const EmapFrameRegistry::Target t = registry->TargetFor(3, ch);
                if (t && registry->Deliver(t.item, reinterpret_cast<const uchar *>(picture.data()), t.size.width(),
                                           t.size.height(), PopupFrameStore::PixelFormat::Rgb32, sec, 0, true))
                    delivered.fetch_add(1);
            }
            ++sec;
        }
    });

    // Waits for 20 more frames while handling events, so each step of a round meets live traffic.
    // The limit of 2000 turns keeps it from hanging if no frames arrive.
    const auto waitForFrames = [&] {
        const int before = delivered.load();
        for (int i = 0; i < 2000 && delivered.load() < before + 20; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::yield();
        }
    };
    for (int round = 0; round < 8; ++round) {
        waitForFrames();
        page->Canvas()->ClearItems();
        page->ReInitializeTab(QStringLiteral("Plan"), map);
        waitForFrames();
        page->SetEmapType(TAB_EMAP_TYPE_SCALE);
        QCoreApplication::processEvents();
        // Going back to the fit type makes every round start from the same kind of canvas.
        page->SetEmapType(TAB_EMAP_TYPE_FIT);
        ASSERT_NE(page->Canvas(), nullptr);
    }
    waitForFrames();
    EXPECT_GT(delivered.load(), 0);
    delete page;
    // The thread goes on with the registry it holds; every frame is now dropped.
    const int atDeletion = delivered.load();
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    stop = true;
    client.join();
    // The count is raised only after Deliver returns, so a frame accepted before the deletion may
    // be counted after atDeletion was read. The allowance is one pass over the eight channels.
    EXPECT_LE(delivered.load(), atDeletion + 8) << "at most the frames already past the lock";
    EXPECT_FALSE(registry->TargetFor(3, 0));
}
