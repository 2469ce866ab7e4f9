/*
 * Keeps the state of a screen of tiles and turns changes to it into paint work. Most setters store
 * a value, raise the tile's mark and request a paint; BeginPaint later collects the marks and
 * tells the caller what to draw. ChangeLayout merely records a request, which BeginPaint carries
 * out through ApplyLayout before RunGeometryPass places the tiles. Pictures and their times live
 * in m_frames, and SyncFrameTexts turns new times into tile texts when these are read, changed or
 * painted. SetTileImage itself touches no plain tile field: it works through m_frames and atomics.
 */
#include "client/screen/ScreenModel.h"

#include "client/screen/ScreenEvent.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QtEndian>
#include <algorithm>

// The threshold is info, so the qCDebug lines of this category print nothing unless logging rules
// switch them on.
Q_LOGGING_CATEGORY(lcScreen, "tessar.screen", QtInfoMsg)

ScreenModel::ScreenModel(QObject *parent) : QObject(parent) { m_cameraTile.fill(ScreenTabDescription::kNoTile); }

ScreenModel::~ScreenModel() = default;

// ---- marks -------------------------------------------------------------------------------------------

void ScreenModel::MarkDirty(int tile) {
  // Ignores tiles out of range, so callers need not check first. The counter serves as a flag:
  // BeginPaint swaps it for 0, and a mark raised after that swap stays for the next paint. Relaxed
  // order gives no guarantee about other data written beside the mark.
  if (Valid(tile)) {
    m_dirty[tile].fetch_add(1, std::memory_order_relaxed);
  }
}

void ScreenModel::MarkAllDirty() {
  for (auto &d : m_dirty) {
    d.fetch_add(1, std::memory_order_relaxed);
  }
}

// ---- layouts and pages -------------------------------------------------------------------------------

int ScreenModel::ChangeLayout(int layout, bool pageMode, int page) {
  // A repeated request is dropped outside player mode. In player mode it goes through, because
  // ApplyLayout without page mode takes a repeat of 1x1, 2x2 or 3x3 as a step onward.
  if (!m_playerMode && page == m_requestedPage && layout == m_requestedLayout) {
    return 0;
  }
  m_requestedLayout = layout;
  m_requestedPageMode = pageMode;
  m_requestedPage = page;
  // Nothing changes until the next BeginPaint. Several requests before it collapse into the last
  // one, since each overwrites the requested values.
  m_pendingChange = 1;
  qCDebug(lcScreen) << "QDrawScreen::ChangeLayout" << layout;
  // PTZ steering needs 1x1, so the mode ends right away instead of waiting for the paint that
  // applies the layout.
  if (layout != ScreenLayout::kLayout1x1) {
    m_ptzMode = false;
    SetCursor(CursorKind::Default);
  }
  return 0;
}

// Works out the first tile and the selection for the new layout and returns the first tile. In
// page mode the page number decides; otherwise the selection does. The rectangles in m_geometry
// still belong to the old layout until the next geometry pass.
int ScreenModel::ApplyLayout(int layout, bool pageMode, int page) {
  const int current = GetLayout();
  const int perPage = ScreenLayout::TilesPerPage(layout);
  // At least 1, because a tile count of 0 is allowed and the steps below take a modulo by it.
  const int count = std::max(1, m_tileCount);
  int s = m_selectedTile;
  int first = m_firstTile;
  if (pageMode) {
    // Remembers the last layout that was not 1x1; going from 1x1 to 1x1 must not overwrite it.
    if (current != ScreenLayout::kLayout1x1) {
      m_prevLayout = current;
    }
    first = page * perPage;
    // Page 3 of 2x2 covers tiles 12..15: a selected tile 14 stays selected, while tile 5 gives way
    // to 12.
    if (s < first || s > first + perPage - 1) {
      s = first;
    }
    if (!ScreenLayout::IsValid(layout)) {
      s = 0;
    }
  } else {
    // Without page mode, entering a small layout shows the group that holds the selection, and
    // asking for the current one again moves on.
    switch (layout) {
      case ScreenLayout::kLayout1x1:
        if (current == ScreenLayout::kLayout1x1) {
          s = (s + 1) % count;
        }
        first = s;
        break;
      case ScreenLayout::kLayout2x2:
        if (current == ScreenLayout::kLayout2x2) {
          // Tile 5 lies in group 4..7, so the step goes to 4 + 4 = 8. With 16 tiles, the step from
          // group 12 gives 16 % 16 = 0.
          s = (s / 4 * 4 + 4) % count;
        }
        first = s / 4 * 4;
        break;
      case ScreenLayout::kLayout3x3:
        if (current == ScreenLayout::kLayout3x3) {
          s = (m_tileCount <= 9 || s != 0) ? 0 : 9;
        } else {
          // This path knows two starts for 3x3: a selection of 0..8 shows tiles from 0, a higher
          // one from 9.
          s = s > 8 ? 9 : 0;
        }
        first = s;
        break;
      case ScreenLayout::kLayout4x4:
        s = first = 0;
        break;
      default:
        break;
    }
  }
  m_layout.store(layout, std::memory_order_relaxed);
  m_page = page;
  m_selectedTile = s;
  m_firstTile = first;
  // Both counters go up together: the first makes BeginPaint run the geometry pass, the second
  // makes it report a layout change instead of a resize.
  ++m_geometryCounter;
  ++m_layoutChangedCounter;
  MarkAllDirty();
  RequestPaint();
  return first;
}

void ScreenModel::SetSelectedTile(int tile) {
  if (Valid(tile)) {
    m_selectedTile = tile;
  }
}

int ScreenModel::GetSelectedTilePage(int layout) const {
  const int perPage = ScreenLayout::TilesPerPage(layout);
  // Tile 13 in 3x3 is on page 13 / 9 = 1. An invalid layout has no tiles per page and answers 0.
  return perPage > 0 ? m_selectedTile / perPage : 0;
}

void ScreenModel::SetTileCount(int count) { m_tileCount = std::clamp(count, 0, kTiles); }

bool ScreenModel::IsTileVisible(int tile) const { return Valid(tile) && m_tiles[tile].visible; }

// Answers from the last geometry pass. A tile before the first one shown gives a null rectangle,
// and so does one past the page, whose entry Compute leaves empty.
QRect ScreenModel::GetTileRect(int tile) const {
  const int position = tile - m_firstTile;
  if (position < 0 || position >= kTiles) {
    return QRect();
  }
  return m_geometry[position].tile;
}

// The table is flat, with kCameras entries per device. Both numbers are checked separately,
// because a camera number too large would otherwise land in the next device's entries.
int ScreenModel::TileOfCamera(int device, int camera) const {
  if (device < 0 || device >= ScreenTabDescription::kDevices || camera < 0 ||
      camera >= ScreenTabDescription::kCameras) {
    return ScreenTabDescription::kNoTile;
  }
  return m_cameraTile[device * ScreenTabDescription::kCameras + camera];
}

// Takes over a tab's layout and camera table. Tiles that the table names keep their texts, flags
// and pictures; the others are reset.
void ScreenModel::InitializeScreen(const QString &tabName, const ScreenTabDescription &tab, int width, int height) {
  m_tabName = tabName;
  m_layout.store(tab.layout, std::memory_order_relaxed);
  // The requested layout must follow the current one, or ChangeLayout would compare new requests
  // with a stale value.
  m_requestedLayout = tab.layout;
  m_firstTile = std::clamp(tab.firstTile, 0, kTiles - 1);
  m_fullSize = QSize(width, height);
  qCDebug(lcScreen) << "QDrawScreen::InitializeScreen" << tab.layout;
  m_zoom = 0;
  m_cameraTile = tab.cameraTile;
  ++m_geometryCounter;
  std::array<bool, kTiles> named{};
  for (uint8_t t : m_cameraTile) {
    // Entries without a tile hold a number outside 0..kTiles - 1 and must not index the array.
    if (t < kTiles) {
      named[t] = true;
    }
  }
  for (int t = 0; t < kTiles; ++t) {
    if (!named[t]) {
      InitializeTile(t);
    }
  }
}

// Unlike InitializeScreen, this leaves the tab name, first tile and picture size alone, and copies
// device and camera names into the tiles that the table names.
void ScreenModel::ReInitializeScreen(const ScreenTabDescription &tab) {
  m_layout.store(tab.layout, std::memory_order_relaxed);
  m_requestedLayout = tab.layout;
  qCDebug(lcScreen) << "QDrawScreen::ReInitializeScreen" << tab.layout;
  std::array<bool, kTiles> named{};
  for (uint8_t t : tab.cameraTile) {
    if (t < kTiles) {
      named[t] = true;
    }
  }
  for (int t = 0; t < kTiles; ++t) {
    if (named[t]) {
      m_tiles[t].deviceName = tab.deviceNames[t];
      m_tiles[t].cameraName = tab.cameraNames[t];
      MarkDirty(t);
    } else {
      InitializeTile(t);
    }
  }
  m_cameraTile = tab.cameraTile;
  m_zoom = 0;
  ++m_geometryCounter;
  RequestPaint();
}

// ---- tile attributes ---------------------------------------------------------------------------------


namespace {
template <typename T>
bool setAndMark(T &field, const T &value) {
  field = value;
  return true;
}
}  // namespace

void ScreenModel::SetTileDeviceName(int tile, const QString &name) {
  if (Valid(tile) && setAndMark(m_tiles[tile].deviceName, name)) { MarkDirty(tile); RequestPaint(); }
}
void ScreenModel::SetTileCameraName(int tile, const QString &name) {
  if (Valid(tile) && setAndMark(m_tiles[tile].cameraName, name)) { MarkDirty(tile); RequestPaint(); }
}
void ScreenModel::SetTileResolutionText(int tile, const QString &text) {
  if (Valid(tile) && setAndMark(m_tiles[tile].resolutionText, text)) { MarkDirty(tile); RequestPaint(); }
}
void ScreenModel::SetTileTimeText(int tile, const QString &text) {
  if (!Valid(tile)) return;
  SyncFrameTexts(tile);  // a later explicit text wins over the frame time already stored
  m_tiles[tile].timeText = text;
  MarkDirty(tile);
  RequestPaint();
}
void ScreenModel::SetTileSpareText1(int tile, const QString &text) {
  if (Valid(tile) && setAndMark(m_tiles[tile].spareText1, text)) { MarkDirty(tile); RequestPaint(); }
}
void ScreenModel::SetTileSpareText2(int tile, const QString &text) {
  if (Valid(tile) && setAndMark(m_tiles[tile].spareText2, text)) { MarkDirty(tile); RequestPaint(); }
}

// Not const: a newer frame time is first turned into text, so the answer does not depend on a
// paint having happened.
QString ScreenModel::GetTileTimeText(int tile) {
  if (!Valid(tile)) return {};
  SyncFrameTexts(tile);
  return m_tiles[tile].timeText;
}

QString ScreenModel::GetTileResolutionText(int tile) {
  if (!Valid(tile)) return {};
  SyncFrameTexts(tile);
  return m_tiles[tile].resolutionText;
}

QString ScreenModel::GetTileDeviceName(int tile) const { return Valid(tile) ? m_tiles[tile].deviceName : QString(); }
QString ScreenModel::GetTileCameraName(int tile) const { return Valid(tile) ? m_tiles[tile].cameraName : QString(); }

void ScreenModel::SetTileColor(int tile, int r, int g, int b) {
  if (!Valid(tile)) return;
  m_tiles[tile].color = QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
  MarkDirty(tile);
  RequestPaint();
}

QColor ScreenModel::GetTileColor(int tile) const { return Valid(tile) ? m_tiles[tile].color : QColor(); }

// Reads 9 bytes: five single ones, then a 32-bit colour in little-endian order. qFromLittleEndian
// reads from any address, so the odd offset 5 is no problem, and the result is the same on every
// host.
ScreenTileMask ScreenTileMask::FromBytes(const uchar *b) {
  ScreenTileMask m;
  m.enable = b[0];
  m.left = b[1];
  m.top = b[2];
  m.right = b[3];
  m.bottom = b[4];
  m.color = qFromLittleEndian<quint32>(b + 5);
  return m;
}

// A null record is ignored; any other must hold at least the 9 bytes that FromBytes reads.
void ScreenModel::SetTileCameraInfo(int tile, const uchar *maskRecord) {
  if (!Valid(tile) || maskRecord == nullptr) return;
  m_tiles[tile].mask = ScreenTileMask::FromBytes(maskRecord);
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::SetFlag(int tile, bool ScreenTile::*flag, bool on) {
  if (!Valid(tile)) return;
  m_tiles[tile].*flag = on;
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::SetTileVideoLoss(int tile, bool on) {
  if (!Valid(tile)) return;
  // Kept in an atomic outside ScreenTile, since SetTileImage consults it for each picture.
  m_videoLoss[tile].store(on, std::memory_order_relaxed);
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::SetTileMotion(int tile, bool on) { SetFlag(tile, &ScreenTile::motion, on); }

void ScreenModel::SetTilePTZ(int tile, bool on) { SetFlag(tile, &ScreenTile::ptz, on); }

void ScreenModel::SetTileAviRecording(int tile, bool on) { SetFlag(tile, &ScreenTile::aviRecording, on); }

void ScreenModel::SetTileDualStream(int tile, bool on) {
  if (Valid(tile)) m_tiles[tile].dualStream = on;
}

void ScreenModel::SetTileAudio(int tile, bool on) {
  if (!Valid(tile)) return;
  m_tiles[tile].audio = on;
  // Playing implies audio: switching audio off ends playing as well, and SetTileAudioPlaying
  // refuses tiles without audio.
  if (!on) m_tiles[tile].audioPlaying = false;
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::SetTileAudioPlaying(int tile, bool on) {
  if (!Valid(tile) || !m_tiles[tile].audio) return;
  m_tiles[tile].audioPlaying = on;
  MarkDirty(tile);
  RequestPaint();
}

bool ScreenModel::IsTileVideoLoss(int tile) const { return Valid(tile) && m_videoLoss[tile].load(std::memory_order_relaxed); }
bool ScreenModel::IsTileMotion(int tile) const { return Valid(tile) && m_tiles[tile].motion; }
bool ScreenModel::IsTileDualStream(int tile) const { return Valid(tile) && m_tiles[tile].dualStream; }
bool ScreenModel::IsTilePTZ(int tile) const { return Valid(tile) && m_tiles[tile].ptz; }
bool ScreenModel::IsTileAudio(int tile) const { return Valid(tile) && m_tiles[tile].audio; }
bool ScreenModel::IsTileAudioPlaying(int tile) const { return Valid(tile) && m_tiles[tile].audioPlaying; }
bool ScreenModel::IsTileAviRecording(int tile) const { return Valid(tile) && m_tiles[tile].aviRecording; }

int ScreenModel::GetAudioPlayingTile() const {
  // Searches downwards, so the highest tile wins if several are playing; -1 means none.
  for (int t = kTiles - 1; t >= 0; --t) {
    if (m_tiles[t].audioPlaying) return t;
  }
  return -1;
}

void ScreenModel::SetTileSpareFlag1(int tile, bool on) { if (Valid(tile)) m_tiles[tile].spareFlags[0] = on; }
void ScreenModel::SetTileSpareFlag2(int tile, bool on) { if (Valid(tile)) m_tiles[tile].spareFlags[1] = on; }
void ScreenModel::SetTileSpareFlag3(int tile, bool on) { if (Valid(tile)) m_tiles[tile].spareFlags[2] = on; }
void ScreenModel::SetTileTimeSource(int tile, bool on) { if (Valid(tile)) m_tiles[tile].timeSource = on; }

// Spreads a device's camera bits over the tiles showing those cameras. A mask of 5 sets cameras 0
// and 2 and clears the others. With videoLoss set, flag is not used and may be null, so each
// access to it must stay behind that test.
void ScreenModel::SetStatusFromMask(int deviceId, int mask, bool ScreenTile::*flag, bool videoLoss) {
  if (deviceId < 0 || deviceId >= ScreenTabDescription::kDevices) {
    return;
  }
  bool marked = false;
  for (int c = 0; c < ScreenTabDescription::kCameras; ++c) {
    const int t = m_cameraTile[deviceId * ScreenTabDescription::kCameras + c];
    if (t >= kTiles) continue;
    const bool on = (mask >> c) & 1;
    const bool was = videoLoss ? m_videoLoss[t].load(std::memory_order_relaxed) : m_tiles[t].*flag;
    // A tile that was off and stays off is left alone. One that is on is marked each time, even
    // without a change.
    if (on || was) {
      if (videoLoss) m_videoLoss[t].store(on, std::memory_order_relaxed);
      else m_tiles[t].*flag = on;
      MarkDirty(t);
      marked = true;
    }
  }
  if (marked) RequestPaint();
}

void ScreenModel::SetMotionStatus(unsigned short deviceId, int, int cameraMask) {
  SetStatusFromMask(deviceId, cameraMask, &ScreenTile::motion, false);
}

void ScreenModel::SetVideoLossStatus(unsigned short deviceId, int, int cameraMask) {
  SetStatusFromMask(deviceId, cameraMask, nullptr, true);
}

// Returns a tile to its empty state. It is unfrozen as well, because SetTileImage drops pictures
// for frozen tiles.
void ScreenModel::InitializeTile(int tile) {
  if (!Valid(tile)) return;
  SetTileFreeze(tile, false, nullptr, 0, 0);
  ScreenTile &t = m_tiles[tile];
  t.audio = t.audioPlaying = t.dualStream = t.ptz = t.motion = t.aviRecording = false;
  m_videoLoss[tile].store(false, std::memory_order_relaxed);
  t.color = Qt::white;
  ClearTileImage(tile, true);
  // Must come before the texts are emptied: it marks the stored frame time as seen, so a later
  // sync cannot fill them again from an old frame.
  SyncFrameTexts(tile);
  ClearTileTexts(tile);
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::ClearTileTexts(int tile) {
  if (!Valid(tile)) return;
  ScreenTile &t = m_tiles[tile];
  t.deviceName.clear();
  t.cameraName.clear();
  t.resolutionText.clear();
  t.timeText.clear();
  t.spareText1.clear();
  t.spareText2.clear();
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::ClearAllTileTexts(bool spare1, bool spare2, bool resolution, bool deviceName, bool cameraName,
                                    bool time) {
  for (int i = 0; i < kTiles; ++i) {
    ScreenTile &t = m_tiles[i];
    // Syncs first for the same reason as InitializeTile: a frame time not yet seen would bring
    // back the resolution and time texts after they were cleared.
    SyncFrameTexts(i);
    if (spare1) t.spareText1.clear();
    if (spare2) t.spareText2.clear();
    if (resolution) t.resolutionText.clear();
    if (deviceName) t.deviceName.clear();
    if (cameraName) t.cameraName.clear();
    if (time) t.timeText.clear();
  }
}

// ---- OSD options -------------------------------------------------------------------------------------

void ScreenModel::SetDisplayDeviceTitle(bool on) { m_showDeviceTitle = on; MarkAllDirty(); RequestPaint(); }
void ScreenModel::SetDisplayCameraTitle(bool on) { m_showCameraTitle = on; MarkAllDirty(); RequestPaint(); }
void ScreenModel::SetDisplayCameraStatus(bool on) { m_showStatus = on; MarkAllDirty(); RequestPaint(); }
void ScreenModel::SetDisplayTime(bool on) { m_showTime = on; MarkAllDirty(); RequestPaint(); }
void ScreenModel::SetOSDFontSize(int size) {
  // Fonts are drawn four points smaller than this; below 5 there is nothing left to draw.
  m_fontSize = std::clamp(size, 5, 72);
  // The font size is part of the title, time and icon rectangles, so a repaint alone would leave
  // them in their old places.
  ++m_geometryCounter;
  MarkAllDirty();
  RequestPaint();
}
void ScreenModel::SetDisplayRatio(int ratio) { m_displayRatio = ratio; MarkAllDirty(); RequestPaint(); }
// Affects texts built from now on; a time text already stored keeps its old form until the next
// frame time or SetTileTime.
void ScreenModel::SetDateTimeFormat(const QString &format) { m_dateTimeFormat = format; MarkAllDirty(); RequestPaint(); }

// ---- pictures ----------------------------------------------------------------------------------------

void ScreenModel::SetTileImage(int layout, int tile, int imageType, int decodedWidth, int decodedHeight, int,
                               const unsigned char *data, int srcWidth, int srcHeight, int sec, int msec,
                               bool localTime) {
  // The caller passes the layout the picture was made for, so one that arrives after a layout
  // change is dropped.
  if (!Valid(tile) || m_frames.IsFrozen(tile) || layout != m_layout.load(std::memory_order_relaxed)) {
    return;
  }
  // With video loss the picture is not stored, yet the tile is still marked and painted. Without
  // it, a failed store returns early and leaves the tile unmarked.
  if (!m_videoLoss[tile].load(std::memory_order_relaxed) &&
      !m_frames.Store(tile, data, decodedWidth, decodedHeight, srcWidth, srcHeight, quint32(sec), quint32(msec),
                      localTime,
                      imageType == kImageRgb32 ? TileFrameStore::PixelFormat::Rgb32
                                               : TileFrameStore::PixelFormat::Rgb24)) {
    return;
  }
  MarkDirty(tile);
  RequestPaint();
}

QString ScreenModel::FormatTime(quint32 sec, quint32 msec, bool local, const QString &format) const {
  // Widened before the multiplication: in 32 bits the product would overflow after about 4.29
  // million seconds, some 50 days.
  const qint64 ms = qint64(sec) * 1000 + msec;
  const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms, local ? Qt::LocalTime : Qt::UTC);
  return time.toString(format);
}

void ScreenModel::BuildTimeTexts(int tile, quint32 sec, quint32 msec, bool local, int srcWidth, int srcHeight) {
  ScreenTile &t = m_tiles[tile];
  // Layouts from 5x5 up show the time of day alone, whatever format is set.
  const bool shortTime = GetLayout() >= ScreenLayout::kLayout5x5 && GetLayout() <= ScreenLayout::kLayout8x8;
  t.timeText = FormatTime(sec, msec, local, shortTime ? QStringLiteral("hh:mm:ss") : m_dateTimeFormat);
  // Recorders report a few encoder widths that operators know by their display width.
  const int shownWidth = srcWidth == 944 ? 960 : srcWidth == 704 ? 720 : srcWidth;
  t.resolutionText = QStringLiteral("%1x%2").arg(shownWidth).arg(srcHeight);
}

// Rebuilds time and resolution texts when the stored frame time has a new serial. The tile is not
// checked here, so callers must pass a valid one.
void ScreenModel::SyncFrameTexts(int tile) {
  const TileFrameStore::FrameTime time = m_frames.Time(tile);
  if (time.serial == m_tiles[tile].timeSerialSeen) {
    return;
  }
  // Recorded before the test for a cleared frame, so that a clear is also handled once.
  m_tiles[tile].timeSerialSeen = time.serial;
  if (time.srcWidth == 0 && time.srcHeight == 0 && time.sec == 0 && time.msec == 0) {
    return;  // cleared: the texts stay until the page empties them
  }
  BuildTimeTexts(tile, time.sec, time.msec, time.local, time.srcWidth, time.srcHeight);
}

void ScreenModel::SetTileTime(int tile, unsigned sec, unsigned msec, bool localTime) {
  if (!Valid(tile)) return;
  // Takes in any waiting frame time first; otherwise the next sync would overwrite the time set
  // here with an older one.
  SyncFrameTexts(tile);
  const QSize src = m_frames.SourceSize(tile);
  BuildTimeTexts(tile, sec, msec, localTime, src.width(), src.height());
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::SetTileFreeze(int tile, bool freeze, const char *rgb24, int width, int height) {
  if (!Valid(tile)) return;
  if (freeze) {
    m_frames.Freeze(tile, reinterpret_cast<const uchar *>(rgb24), width, height);
  } else {
    m_frames.Unfreeze(tile);
  }
  MarkDirty(tile);
  RequestPaint();
}

void ScreenModel::ClearTileImage(int tile, bool) {
  if (!Valid(tile)) return;
  m_frames.Clear(tile);
  MarkDirty(tile);
  RequestPaint();  // otherwise the mark waits for some other change to be painted
}

void ScreenModel::ClearAllTileImages() {
  m_frames.ClearAll();
  MarkAllDirty();
  RequestPaint();
}

bool ScreenModel::HasTileImage(int tile) const {
  // The lock must be held while Peek's result is examined, so it needs a name: an unnamed
  // temporary would be released at the end of its own statement.
  auto lock = m_frames.LockForReading();
  return m_frames.Peek(tile).bits != nullptr;
}

// Formats the stored frame time directly, so texts set through SetTileTimeText have no influence
// on the result.
QString ScreenModel::GetCurrentPlayTime(int tile, const QString &format) const {
  if (!Valid(tile)) return {};
  const TileFrameStore::FrameTime time = m_frames.Time(tile);
  const QString text = FormatTime(time.sec, time.msec, time.local, format);
  qCDebug(lcScreen) << "GetCurrentPlayTime" << text;
  return text;
}

// ---- PTZ mode and zoom -------------------------------------------------------------------------------

void ScreenModel::SetPTZMode(bool on) {
  // Asking for the mode in any other layout turns it off.
  m_ptzMode = on && GetLayout() == ScreenLayout::kLayout1x1;
  SetCursor(CursorKind::Default);
}

void ScreenModel::SetZoomMode(int factor, QPoint mouse) {
  qCDebug(lcScreen) << "SetZoomMode X = " << 0 << "Y = " << 0;
  const int W0 = m_fullSize.width();
  const int H0 = m_fullSize.height();
  if (factor <= 0 || W0 <= 0 || H0 <= 0) {
    m_zoomRect = QRect();
    m_dragAnchor = QPoint();
    m_dragStartRect = QRect();
    m_zoom = 0;
  } else {
    factor = std::min(factor, kMaxZoom);
    QRect ref = m_zoomRect;
    // Zoom starts from the whole picture when it was off or has no window. Setting 2 again while
    // at 2 also starts over from there.
    if (m_zoom == 0 || (m_zoom == 2 && factor == 2) || ref.isEmpty()) {
      ref = QRect(0, 0, W0, H0);
      m_zoomRect = ref;
    }
    const int zw = W0 / factor;
    const int zh = H0 / factor;
    const QRect tile = GetTileRect(m_selectedTile);
    const double rx = tile.width() > 0 ? double(mouse.x()) / tile.width() : 0.5;
    const double ry = tile.height() > 0 ? double(mouse.y()) / tile.height() : 0.5;
    // Keeps the picture point under the mouse in place. For a picture 1920 wide and the mouse at
    // half the tile, factor 2 gives 960 + 0 - 480 = 480. Going on to 3 gives 480 + 480 - 320 =
    // 640, still centred on 960. The mouse position is taken as relative to the tile, which fits
    // 1x1, where the tile starts at the origin.
    int left = int(rx * ref.width() + ref.left() - rx * zw);
    int top = int(ry * ref.height() + ref.top() - ry * zh);
    // Near an edge the window is pushed back inside the picture, and the point under the mouse
    // then shifts.
    left = std::max(0, std::min(left, W0 - zw));
    top = std::max(0, std::min(top, H0 - zh));
    m_zoomRect = QRect(left, top, zw, zh);
    qCDebug(lcScreen) << "SetZoomMode" << m_zoomRect;
    m_dragStartRect = m_zoomRect;
    m_zoom = factor;
  }
  MarkDirty(m_selectedTile);
  RequestPaint();
}

// ---- selection and hit tests -------------------------------------------------------------------------

int ScreenModel::TileAt(QPoint p) const {
  for (int pos = 0; pos < m_tilesOnPage; ++pos) {
    if (m_geometry[pos].tile.contains(p)) {
      return m_firstTile + pos;
    }
  }
  return -1;
}

void ScreenModel::SelectTile(int tile) {
  // A click outside the tiles arrives as -1 and leaves the selection as it is.
  if (!Valid(tile) || tile == m_selectedTile) return;
  // The old tile needs a mark too, and must get it before m_selectedTile is overwritten.
  MarkDirty(m_selectedTile);
  MarkDirty(tile);
  RequestPaint();
  m_selectedTile = tile;
}

// ---- paint cycle -------------------------------------------------------------------------------------

bool ScreenModel::NeedsRepaint() const {
  return m_geometryCounter > 0 || m_layoutChangedCounter > 0 || m_pendingChange > 0 ||
         m_paintRequest.load(std::memory_order_relaxed) > 0;
}

void ScreenModel::NotifyResize() {
  ++m_geometryCounter;
  RequestPaint();
}

// Raising both counters sends this down the layout-change path of BeginPaint, which also resets
// the zoom.
void ScreenModel::NotifyLanguageChange() {
  ++m_geometryCounter;
  ++m_layoutChangedCounter;
  RequestPaint();
}

void ScreenModel::RunGeometryPass(QSize contents) {
  m_contents = contents;
  for (ScreenTile &t : m_tiles) t.visible = false;
  const int layout = GetLayout();
  m_geometry = ScreenLayout::Compute(contents.width(), contents.height(), layout, m_fontSize, kIconSize);
  m_tilesOnPage = ScreenLayout::TilesPerPage(layout);
  for (int p = 0; p < m_tilesOnPage; ++p) {
    const int t = m_firstTile + p;
    // The last page may have more positions than tiles: page 7 of 3x3 starts at tile 63, so only
    // its first position has one.
    if (t < kTiles) {
      m_tiles[t].visible = true;
      MarkDirty(t);
    }
  }
  m_geometryRan = true;
  RequestPaint();
}

// Runs once per paint, in a fixed order: pending layout change, geometry, then collecting requests
// and marks. Each step can raise marks that the last one picks up for this same paint.
ScreenModel::PaintPass ScreenModel::BeginPaint(QSize contents) {
  PaintPass pass;
  m_geometryRan = false;
  // A new size is noticed here even if NotifyResize was not called.
  if (contents != m_contents) {
    ++m_geometryCounter;
  }
  // Marks are taken before the events go out, so that whatever a page does in its slots is painted next.
  const bool pending = m_pendingChange > 0;
  m_pendingChange = 0;
  if (pending) {
    // Copied before the signal, because a slot may call ChangeLayout and overwrite the requested
    // values. That newer request then waits for the next paint.
    const int layout = m_requestedLayout;
    const bool pageMode = m_requestedPageMode;
    const int page = m_requestedPage;
    // Sent while the old layout is still in force, so slots see the state that is about to go.
    emit sig_ScreenEvent(SME_SCREEN_LAYOUT_CHANGING, GetLayout(), 0, 0);
    qCDebug(lcScreen) << "ChangeLayoutProcess" << layout;
    ApplyLayout(layout, pageMode, page);
    // Search mode keeps its pictures across a layout change; otherwise they are cleared and the
    // background is filled.
    if (!m_searchMode) {
      ClearAllTileImages();
      pass.fillBackground = true;
    }
  }
  if (m_geometryCounter > 0) {
    const bool layoutChanged = m_layoutChangedCounter > 0;
    // Reset before the signals below, so a change that a slot asks for is kept for the next paint.
    m_geometryCounter = 0;
    m_layoutChangedCounter = 0;
    RunGeometryPass(contents);
    if (layoutChanged) {
      m_zoom = 0;
      emit sig_ScreenEvent(SME_SCREEN_LAYOUT_CHANGED, GetLayout(), m_firstTile, 0);
    } else {
      emit sig_ScreenEvent(SME_SCREEN_RESIZE, 0, 0, 0);
    }
  }
  if (pending && m_searchMode) {
    qCDebug(lcScreen) << "Search ChangeScreenLayout Update";
  }
  // The exchange stands first so that short-circuiting cannot skip it and leave an old request
  // behind.
  pass.drawTiles = m_paintRequest.exchange(0, std::memory_order_relaxed) > 0 || m_geometryRan ||
                   (pending && m_searchMode);
  for (int t = 0; t < kTiles; ++t) {
    // Covers hidden tiles too. Their marks can be dropped, since the geometry pass marks each tile
    // that a page change brings into view.
    pass.dirty[t] = m_dirty[t].exchange(0, std::memory_order_relaxed) > 0;
    // Follows the swap of the mark, so a picture stored in between leaves its mark for the next
    // paint.
    SyncFrameTexts(t);
  }
  return pass;
}
