/*
 * Exercises the state behind the screen without drawing it: layout and page changes, frames,
 * device status, names, audio and selection. Setters change tile state and mark tiles for
 * repainting; BeginPaint then applies a recorded layout change, emits its events, and hands out
 * the dirty marks while clearing them. Many tests therefore call it once to settle the model
 * before checking what a single setter marks. A fresh model starts in the 8x8 layout.
 */
#include "client/screen/ScreenEvent.h"
#include "client/screen/ScreenModel.h"
#include "ScreenFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>


TEST(ScreenModel, ApplyLayoutTable) {
  struct Case {
    int current, tileCount, selected;
    int layout;
    bool pageMode;
    int page;
    int first, selectedAfter;
  };
  // Without page mode, asking for 2x2 again steps on from the group holding the selected tile:
  // selection 5 lies in group 4 to 7, so the next page starts at 8. In page mode the first tile is
  // page * tiles per page, so page 2 starts at 8 and keeps selection 9 but not 3.
  const Case cases[] = {
      {0, 16, 15, 0, false, 0, 0, 0},   // 1x1 again: next tile, wrapping at the tile count
      {1, 16, 6, 0, false, 0, 6, 6},    // from 2x2 into 1x1: shows the selected tile
      {0, 64, 3, 1, true, 2, 8, 8},     // page mode: selection off the page goes to its first tile
      {0, 64, 9, 1, true, 2, 8, 9},
      {1, 64, 5, 1, false, 0, 8, 8},    // 2x2 again: next group of four
      {6, 64, 6, 1, false, 0, 4, 6},
      {2, 64, 0, 2, false, 0, 9, 9},    // 3x3 again: from the first to the second page
      {2, 64, 4, 2, false, 0, 0, 0},
      {2, 9, 0, 2, false, 0, 0, 0},
      {6, 64, 12, 2, false, 0, 9, 9},
      {6, 64, 5, 2, false, 0, 0, 0},
      {6, 64, 20, 3, false, 0, 0, 0},
      {3, 64, 20, 6, false, 0, 0, 20},  // large layouts keep selection and first tile
      {3, 64, 20, 9, true, 0, 0, 0},    // an unknown layout in page mode selects tile 0
  };
  for (const Case &c : cases) {
    ScreenModel m;
    // The starting layout goes first, because applying a layout can itself move the selection set
    // two lines below.
    m.ApplyLayout(c.current, true, 0);
    m.SetTileCount(c.tileCount);
    m.SetSelectedTile(c.selected);
    EXPECT_EQ(m.ApplyLayout(c.layout, c.pageMode, c.page), c.first) << c.current << "->" << c.layout;
    EXPECT_EQ(m.GetPageFirstTile(), c.first);
    EXPECT_EQ(m.GetSelectedTile(), c.selectedAfter) << c.current << "->" << c.layout;
    EXPECT_EQ(m.GetLayout(), c.layout);
  }
}

TEST(ScreenModel, PreviousLayoutIsKeptOnlyInPageMode) {
  ScreenModel m;
  m.ApplyLayout(3, true, 0);
  // Leaving 4x4 stores 3. The next call only turns the page within 1x1, so it must not overwrite
  // that with 0.
  m.ApplyLayout(0, true, 5);
  EXPECT_EQ(m.GetPrevLayout(), 3);
  m.ApplyLayout(0, true, 6);
  EXPECT_EQ(m.GetPrevLayout(), 3);
  m.ApplyLayout(1, false, 0);
  EXPECT_EQ(m.GetPrevLayout(), 3);
}

TEST(ScreenModel, RecordedLayoutChangeAppliesAtPaint) {
  ScreenModel m;
  QSignalSpy events(&m, &ScreenModel::sig_ScreenEvent);
  // The first pass with a new size reports the resize; it is taken out so the layout events can be
  // counted alone.
  m.BeginPaint(QSize(800, 600));
  ASSERT_EQ(events.count(), 1);
  EXPECT_EQ(events.takeFirst().at(0).toInt(), SME_SCREEN_RESIZE);

  m.ChangeLayout(3, true, 1);
  m.ChangeLayout(3, true, 1);  // the same request again is ignored
  // The request is only recorded, so the old layout stays in force until the next pass.
  EXPECT_EQ(m.GetLayout(), 6);
  EXPECT_TRUE(m.NeedsRepaint());
  m.BeginPaint(QSize(800, 600));
  ASSERT_EQ(events.count(), 2);
  // The first event still carries the old layout 6 and first tile 0. The second carries the new
  // layout 3 and first tile 16, which is page 1 times 16 tiles.
  EXPECT_EQ(events.at(0), (QList<QVariant>{SME_SCREEN_LAYOUT_CHANGING, 6, 0, 0}));
  EXPECT_EQ(events.at(1), (QList<QVariant>{SME_SCREEN_LAYOUT_CHANGED, 3, 16, 0}));
  EXPECT_FALSE(m.NeedsRepaint());
  EXPECT_TRUE(m.IsTileVisible(16));
  EXPECT_FALSE(m.IsTileVisible(15));
  EXPECT_EQ(m.GetTileRect(16), QRect(0, 0, 200, 150));
  EXPECT_EQ(m.GetTileRect(15), QRect());  // before the first tile of the page
}

TEST(ScreenModel, ALayoutChangeAskedForDuringPaintIsKept) {
  ScreenModel m;
  bool asked = false;
  // The handler runs inside BeginPaint. A request made there must survive the running pass and be
  // applied by the next one; the flag limits it to a single request.
  QObject::connect(&m, &ScreenModel::sig_ScreenEvent, [&](int type, int, int, int) {
    if (type == SME_SCREEN_RESIZE && !asked) {
      asked = true;
      m.ChangeLayout(0, true, 2);
    }
  });
  m.BeginPaint(QSize(800, 600));
  EXPECT_TRUE(m.NeedsRepaint());
  m.BeginPaint(QSize(800, 600));
  EXPECT_EQ(m.GetLayout(), 0);
  EXPECT_EQ(m.GetPageFirstTile(), 2);
}

TEST(ScreenModel, SetTileImageIgnoreRules) {
  ScreenModel m;
  m.BeginPaint(QSize(800, 600));
  const auto red = SolidRgb24(8, 6, QColor(255, 0, 0));

  // The first argument is the layout the frame was made for. It must equal the current one, so a
  // frame for 4x4 is dropped while 8x8 is shown.
  m.SetTileImage(3, 2, 0, 8, 6, 0, red.data(), 8, 6, 0, 0, false);  // another layout: nothing at all
  EXPECT_FALSE(m.HasTileImage(2));
  EXPECT_FALSE(m.NeedsRepaint());

  m.SetTileImage(6, 2, 0, 8, 6, 0, red.data(), 8, 6, 0, 0, false);
  EXPECT_TRUE(m.HasTileImage(2));
  EXPECT_EQ(m.GetTileImage(2).pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_TRUE(m.NeedsRepaint());
  auto pass = m.BeginPaint(QSize(800, 600));
  EXPECT_TRUE(pass.dirty[2]);
  EXPECT_FALSE(pass.dirty[3]);

  const auto green = SolidRgb24(8, 6, QColor(0, 255, 0));
  // Freezing brings its own picture, which later frames must not replace.
  m.SetTileFreeze(2, true, reinterpret_cast<const char *>(red.data()), 8, 6);
  m.SetTileImage(6, 2, 0, 8, 6, 0, green.data(), 8, 6, 0, 0, false);  // frozen: dropped
  EXPECT_EQ(m.GetTileImage(2).pixel(0, 0), qRgb(255, 0, 0));
  m.SetTileFreeze(2, false, nullptr, 0, 0);
  EXPECT_EQ(m.GetTileImage(2).pixel(0, 0), qRgb(255, 0, 0));  // the frozen picture until the next frame
  m.SetTileImage(6, 2, 0, 8, 6, 0, green.data(), 8, 6, 0, 0, false);
  EXPECT_EQ(m.GetTileImage(2).pixel(0, 0), qRgb(0, 255, 0));

  m.SetTileVideoLoss(4, true);
  // This pass uses up the mark left by the video loss change, so the mark checked below can only
  // come from the frame.
  m.BeginPaint(QSize(800, 600));
  m.SetTileImage(6, 4, 0, 8, 6, 0, green.data(), 8, 6, 0, 0, false);  // video loss: marked, not stored
  EXPECT_FALSE(m.HasTileImage(4));
  pass = m.BeginPaint(QSize(800, 600));
  EXPECT_TRUE(pass.dirty[4]);

  m.SetTileImage(6, 64, 0, 8, 6, 0, green.data(), 8, 6, 0, 0, false);   // no such tile
  m.SetTileImage(6, 5, 0, 8, 6, 0, nullptr, 8, 6, 0, 0, false);         // no data
  m.SetTileImage(6, 5, 0, -8, 6, 0, green.data(), 8, 6, 0, 0, false);   // no size
  EXPECT_FALSE(m.HasTileImage(5));
}

TEST(ScreenModel, TimeAndResolutionTexts) {
  struct Case {
    int layout, srcW, srcH;
    QString time, resolution;
  };
  // 2026-01-02 03:04:05 UTC
  const Case cases[] = {
      {3, 944, 480, "2026/01/02 03:04:05", "960x480"},
      {4, 704, 576, "03:04:05", "720x576"},
      {5, 1920, 1080, "03:04:05", "1920x1080"},
      {6, 352, 240, "03:04:05", "352x240"},
      {0, 640, 480, "2026/01/02 03:04:05", "640x480"},
  };
  const auto px = SolidRgb24(4, 4, QColor(1, 2, 3));
  for (const Case &c : cases) {
    ScreenModel m;
    m.ApplyLayout(c.layout, true, 0);
    // The pixels are just 4x4, while the source size is passed separately. Resolution text and
    // image size must follow the source size.
    m.SetTileImage(c.layout, 0, 0, 4, 4, 0, px.data(), c.srcW, c.srcH, 1767323045, 250, false);
    EXPECT_EQ(m.GetTileTimeText(0), c.time) << c.layout;
    EXPECT_EQ(m.GetTileResolutionText(0), c.resolution);
    EXPECT_EQ(m.GetTileImageSize(0), QSize(c.srcW, c.srcH));
  }
  ScreenModel m;
  m.SetDateTimeFormat("dd.MM.yyyy");
  m.ApplyLayout(1, true, 0);
  // A custom format replaces the default text entirely, so only the date appears here.
  m.SetTileTime(1, 1767323045, 0, false);
  EXPECT_EQ(m.GetTileTimeText(1), "02.01.2026");
  m.SetTileImage(1, 1, 0, 4, 4, 0, px.data(), 4, 4, 1767323045, 0, false);
  EXPECT_EQ(m.GetCurrentPlayTime(1, "yyyyMMdd_hhmmss"), "20260102_030405");
}

TEST(ScreenModel, StatusMasksFollowTheCameraTable) {
  ScreenModel m;
  ScreenTabDescription tab;
  tab.layout = 3;
  // Cameras 0 and 3 of device 7 are placed on tiles 5 and 9. Bit n of a status mask belongs to
  // camera n, so 0b1001 reaches both tiles.
  tab.Map(7, 0, 5);
  tab.Map(7, 3, 9);
  m.InitializeScreen("Tab", tab, 1920, 1080);
  m.BeginPaint(QSize(800, 600));

  m.SetMotionStatus(7, 0, 0b1001);
  EXPECT_TRUE(m.IsTileMotion(5));
  EXPECT_TRUE(m.IsTileMotion(9));
  auto pass = m.BeginPaint(QSize(800, 600));
  EXPECT_TRUE(pass.dirty[5] && pass.dirty[9]);

  // Clearing bit 3 must both reset tile 9 and mark it, or its old motion state would remain on
  // screen.
  m.SetMotionStatus(7, 0, 0b0001);
  pass = m.BeginPaint(QSize(800, 600));
  EXPECT_FALSE(m.IsTileMotion(9));
  EXPECT_TRUE(pass.dirty[9]);
  EXPECT_TRUE(pass.dirty[5]);  // still set: marked again

  m.SetMotionStatus(8, 0, 0xFFFF);     // no row: nothing changes
  m.SetVideoLossStatus(2000, 0, 0xFFFF);  // outside the table
  EXPECT_FALSE(m.NeedsRepaint());
  m.SetVideoLossStatus(7, 0, 0b1000);
  EXPECT_TRUE(m.IsTileVideoLoss(9));
  EXPECT_FALSE(m.IsTileVideoLoss(5));
}

TEST(ScreenModel, InitializeResetsUnmappedTiles) {
  ScreenModel m;
  for (int t : {4, 5}) {
    m.SetTileDeviceName(t, "dev");
    m.SetTileColor(t, 10, 20, 30);
    m.SetTileMotion(t, true);
    m.SetTileAudio(t, true);
  }
  ScreenTabDescription tab;
  // Only tile 4 is mapped, so it keeps its name while tile 5 goes back to its defaults. A camera
  // without a tile is reported as 255.
  tab.Map(1, 0, 4);
  m.InitializeScreen("Tab", tab, 1920, 1080);
  EXPECT_EQ(m.GetTileDeviceName(4), "dev");
  EXPECT_EQ(m.GetTileDeviceName(5), "");
  EXPECT_EQ(m.GetTileColor(5), QColor(Qt::white));
  EXPECT_FALSE(m.IsTileMotion(5));
  EXPECT_FALSE(m.IsTileAudio(5));
  EXPECT_EQ(m.TileOfCamera(1, 0), 4);
  EXPECT_EQ(m.TileOfCamera(1, 1), 255);

  tab.deviceNames[4] = "Gate";
  tab.cameraNames[4] = "Cam 1";
  m.ReInitializeScreen(tab);
  EXPECT_EQ(m.GetTileDeviceName(4), "Gate");
  EXPECT_EQ(m.GetTileCameraName(4), "Cam 1");
}

TEST(ScreenModel, AudioPlayingNeedsAudio) {
  ScreenModel m;
  // A tile without audio refuses the playing state, and -1 means that no tile is playing.
  m.SetTileAudioPlaying(3, true);
  EXPECT_FALSE(m.IsTileAudioPlaying(3));
  EXPECT_EQ(m.GetAudioPlayingTile(), -1);
  m.SetTileAudio(3, true);
  m.SetTileAudio(7, true);
  m.SetTileAudioPlaying(3, true);
  m.SetTileAudioPlaying(7, true);
  EXPECT_EQ(m.GetAudioPlayingTile(), 7);
  // Taking away audio also ends playing on tile 7. The flag of tile 3 was never cleared, so that
  // tile is reported again.
  m.SetTileAudio(7, false);
  EXPECT_EQ(m.GetAudioPlayingTile(), 3);
  EXPECT_TRUE(m.IsTileAudioPlaying2(3));
}

TEST(ScreenModel, OutOfRangeTilesAreIgnored) {
  ScreenModel m;
  // The values sit just below the range, just above it and far outside; tiles run from 0 to 63.
  for (int t : {-1, 64, 1000}) {
    m.SetTileDeviceName(t, "x");
    m.SetTileMotion(t, true);
    m.SetTileFreeze(t, true, nullptr, 0, 0);
    m.InitializeTile(t);
    EXPECT_FALSE(m.IsTileMotion(t));
    EXPECT_EQ(m.GetTileTimeText(t), "");
    EXPECT_TRUE(m.GetTileImage(t).isNull());
  }
}
