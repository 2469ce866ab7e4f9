#include "client/tabs/TabRecords.h"
#include "client/tabs/WidgetTabEventView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace settings;

namespace {

// A client thread routes pictures by the page's published mapping and hands them to the page while the GUI
// thread maps and re-initialises the tab: the thread only ever sees whole snapshots.
TEST(LivePagesConcurrency, PicturesWhileTheTabIsReinitialised)
{
    QList<DEVICEINFO> devices(1);
    WidgetTabEventView page;
    VMTabInfoLive live = TabRecords::NewRecord(TAB_TYPE_EVENT_VIEW, "E", {}).Live;
    page.InitializeTab(QStringLiteral("E"), live, &devices, 640, 480);
    std::atomic<bool> stop{false};
    std::atomic<int> shown{0};
    std::atomic<int> torn{0};
    std::thread client([&] {
        const std::vector<quint32> px(16 * 12, 0xFF336699u);
        while (!stop.load()) {
            const auto snapshot = page.GetLiveTabInfo();
            const quint8 tile = snapshot->TileIndex[0][0];
            if (tile >= kMaxTiles)
                continue;
            // Every mapping the GUI thread publishes names camera (0, 0) on the tile its table points at; a
            // snapshot that says otherwise was read while it was being written.
            if (snapshot->Cameo[tile].DeviceID != 0 || snapshot->Cameo[tile].CameraID != 0) {
                torn.fetch_add(1);
                continue;
            }
            page.SetTileImage(6, tile, 16, 12, reinterpret_cast<const uchar *>(px.data()), 16, 12, 100, 0, false);
            shown.fetch_add(1);
            (void)page.GetTileEventTime(tile);
        }
    });
    // At least 2000 re-initialisations, and on until the client thread has drawn a few pictures.
    for (int i = 0; i < 2000 || (shown.load() < 10 && i < 2'000'000); ++i) {
        live.clearMapping();
        const int tile = i % kMaxTiles;
        live.Cameo[tile].DeviceID = 0;
        live.Cameo[tile].CameraID = 0;
        live.TileIndex[0][0] = quint8(tile);
        page.WidgetTabLive::ReInitializeTab(QStringLiteral("E"), live);
        page.ClearAllTileImages();
    }
    stop = true;
    client.join();
    EXPECT_GE(shown.load(), 10);
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
