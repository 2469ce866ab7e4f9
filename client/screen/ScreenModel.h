#pragma once

#include "client/screen/ScreenLayout.h"
#include "client/screen/ScreenTabDescription.h"
#include "client/screen/ScreenTile.h"
#include "client/screen/TileFrameStore.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

// Everything a video screen knows: tiles, layout and page, the camera table, OSD options, the pictures
// and the marks that drive painting. The widget, the renderer and the input handler work on one model.
// All operations run on the GUI thread except SetTileImage, which decoder threads call, and
// ClearAllTileImages, which a decoder thread may call to clear in order with the pictures it hands over.
class ScreenModel : public QObject {
  Q_OBJECT
  friend class ScreenRenderer;
  friend class ScreenInput;

public:
  static constexpr int kTiles = ScreenLayout::kMaxTiles;
  static constexpr int kIconSize = 20;
  static constexpr int kMaxZoom = 4;

  enum class CursorKind { Default, PtzHover, PtzPressed };
  struct CursorState {
    CursorKind kind = CursorKind::Default;
    int code = 0;
    int speed = 0;
    bool operator==(const CursorState &) const = default;
  };

  explicit ScreenModel(QObject *parent = nullptr);
  ~ScreenModel() override;

  // Layouts and pages.
  int ChangeLayout(int layout, bool pageMode, int page);
  int ApplyLayout(int layout, bool pageMode, int page);
  int GetLayout() const { return m_layout.load(std::memory_order_relaxed); }
  int GetPrevLayout() const { return m_prevLayout; }
  int GetPage() const { return m_page; }
  int GetPageFirstTile() const { return m_firstTile; }
  int GetSelectedTile() const { return m_selectedTile; }
  void SetSelectedTile(int tile);
  int GetSelectedTilePage(int layout) const;
  int GetNextPage(int tileCount) const { return ScreenLayout::NextPage(GetLayout(), m_page, tileCount); }
  void SetTileCount(int count);
  int GetTileCount() const { return m_tileCount; }
  bool IsTileVisible(int tile) const;
  QRect GetTileRect(int tile) const;
  void InitializeScreen(const QString &tabName, const ScreenTabDescription &tab, int width, int height);
  void ReInitializeScreen(const ScreenTabDescription &tab);
  void SetSearchMode() { m_searchMode = true; }
  // The recorded-file player's screen: every layout request is recorded, also one equal to the last,
  // and a wheel zoom is reported (SME_ZOOM_CHANGED) so the player can redraw the tile sharper.
  void SetPlayerMode(bool on) { m_playerMode = on; }
  bool IsPlayerMode() const { return m_playerMode; }
  bool IsSearchMode() const { return m_searchMode; }
  QString GetTabName() const { return m_tabName; }
  QSize FullPictureSize() const { return m_fullSize; }
  int TileOfCamera(int device, int camera) const;

  // Tile attributes.
  void SetTileDeviceName(int tile, const QString &name);
  void SetTileCameraName(int tile, const QString &name);
  void SetTileResolutionText(int tile, const QString &text);
  void SetTileTimeText(int tile, const QString &text);
  void SetTileSpareText1(int tile, const QString &text);
  void SetTileSpareText2(int tile, const QString &text);
  QString GetTileTimeText(int tile);
  QString GetTileResolutionText(int tile);
  QString GetTileDeviceName(int tile) const;
  QString GetTileCameraName(int tile) const;
  void SetTileColor(int tile, int r, int g, int b);
  QColor GetTileColor(int tile) const;
  void SetTileCameraInfo(int tile, const uchar *maskRecord);
  void SetTileVideoLoss(int tile, bool on);
  void SetTileMotion(int tile, bool on);
  void SetTilePTZ(int tile, bool on);
  void SetTileAviRecording(int tile, bool on);
  void SetTileDualStream(int tile, bool on);
  void SetTileAudio(int tile, bool on);
  void SetTileAudioPlaying(int tile, bool on);
  bool IsTileVideoLoss(int tile) const;
  bool IsTileMotion(int tile) const;
  bool IsTileDualStream(int tile) const;
  bool IsTilePTZ(int tile) const;
  bool IsTileAudio(int tile) const;
  bool IsTileAudioPlaying(int tile) const;
  bool IsTileAudioPlaying2(int tile) const { return IsTileAudioPlaying(tile); }
  bool IsTileAviRecording(int tile) const;
  bool IsTileFrozen(int tile) const { return m_frames.IsFrozen(tile); }
  int GetAudioPlayingTile() const;
  void SetTileSpareFlag1(int tile, bool on);
  void SetTileSpareFlag2(int tile, bool on);
  void SetTileSpareFlag3(int tile, bool on);
  void SetTileTimeSource(int tile, bool on);
  void SetMotionStatus(unsigned short deviceId, int unused, int cameraMask);
  void SetVideoLossStatus(unsigned short deviceId, int unused, int cameraMask);
  void SetAlarmStatus(unsigned short, int, int) {}
  void SetSensorStatus(unsigned short, int, int) {}
  void InitializeTile(int tile);
  void ClearTileTexts(int tile);
  void ClearAllTileTexts(bool spare1, bool spare2, bool resolution, bool deviceName, bool cameraName, bool time);

  // OSD and display options.
  void SetDisplayDeviceTitle(bool on);
  void SetDisplayCameraTitle(bool on);
  void SetDisplayCameraStatus(bool on);
  void SetDisplayTime(bool on);
  void SetOSDFontSize(int size);
  void SetDisplayRatio(int ratio);
  void SetDateTimeFormat(const QString &format);
  int GetOSDFontSize() const { return m_fontSize; }
  int GetDisplayRatio() const { return m_displayRatio; }

  // Picture formats of SetTileImage: packed RGB24 rows, or packed RGB32 rows (QImage::Format_RGB32), which the
  // tiles keep as they are, so a live road that decodes into RGB32 converts each picture only once.
  static constexpr int kImageRgb24 = 0;
  static constexpr int kImageRgb32 = 1;

  // Pictures. The data is copied; the caller may reuse its buffer as soon as the call returns.
  void SetTileImage(int layout, int tile, int imageType, int decodedWidth, int decodedHeight, int offset,
                    const unsigned char *data, int srcWidth, int srcHeight, int sec, int msec, bool localTime);
  void SetTileTime(int tile, unsigned sec, unsigned msec, bool localTime);
  void SetTileFreeze(int tile, bool freeze, const char *rgb24, int width, int height);
  void ClearTileImage(int tile, bool takeLock = true);
  void ClearAllTileImages();
  QImage GetTileImage(int tile) const { return m_frames.CopyImage(tile); }
  bool HasTileImage(int tile) const;
  QSize GetTileImageSize(int tile) const { return m_frames.SourceSize(tile); }
  TileFrameStore::FrameTime GetTileFrameTime(int tile) const { return m_frames.Time(tile); }
  QString GetCurrentPlayTime(int tile, const QString &format) const;

  // PTZ mouse mode and digital zoom; `mouse` is the pointer in widget coordinates.
  void SetPTZMode(bool on);
  bool IsPTZMode() const { return m_ptzMode; }
  void SetZoomMode(int factor, QPoint mouse);
  int GetZoomMode() const { return m_zoom; }
  QRect ZoomSourceRect() const { return m_zoomRect; }
  CursorState Cursor() const { return m_cursor; }

  // Paint cycle: the widget's timer asks NeedsRepaint every 30 ms; a paint takes the marks with
  // BeginPaint (applying a recorded layout change and the geometry pass first) and draws what it says.
  bool NeedsRepaint() const;
  void NotifyResize();
  void NotifyLanguageChange();
  void RunGeometryPass(QSize contents);
  QSize ContentsSize() const { return m_contents; }
  int TilesOnPage() const { return m_tilesOnPage; }
  const TileGeometry &PageGeometry(int position) const { return m_geometry[position]; }
  QColor BackgroundColor() const { return m_background; }
  void SetBackgroundColor(int r, int g, int b) {
    m_background = QColor(r, g, b);
    MarkAllDirty();
    RequestPaint();
  }

  struct PaintPass {
    bool drawTiles = false;
    bool fillBackground = false;
    std::array<bool, kTiles> dirty{};
  };
  PaintPass BeginPaint(QSize contents);

signals:
  void sig_ScreenEvent(int iEventType, int iValue1, int iValue2, int iValue3);
  void sig_RequestTabMappingCamera(unsigned short wDeviceID, int iCamera, int iMappingCameo);
  void sig_RequestTabMappingDevice(unsigned short wDeviceID, int iMappingCameo);

private:
  static bool Valid(int tile) { return tile >= 0 && tile < kTiles; }
  void MarkDirty(int tile);
  void MarkAllDirty();
  void RequestPaint() { m_paintRequest.fetch_add(1, std::memory_order_relaxed); }
  void SetFlag(int tile, bool ScreenTile::*flag, bool on);
  void SetStatusFromMask(int deviceId, int mask, bool ScreenTile::*flag, bool videoLoss);
  void SyncFrameTexts(int tile);
  QString FormatTime(quint32 sec, quint32 msec, bool local, const QString &format) const;
  void BuildTimeTexts(int tile, quint32 sec, quint32 msec, bool local, int srcWidth, int srcHeight);
  int TileAt(QPoint p) const;  // -1 when no tile rectangle holds p
  void SelectTile(int tile);
  void SetCursor(CursorKind kind, int code = 0, int speed = 0) { m_cursor = {kind, code, speed}; }

  // Layout and page.
  std::atomic<int> m_layout{ScreenLayout::kLayout8x8};
  int m_prevLayout = ScreenLayout::kLayout8x8;
  int m_firstTile = 0;
  int m_page = 0;
  int m_selectedTile = 0;
  int m_tileCount = kTiles;
  int m_tilesOnPage = 0;
  int m_pendingChange = 0;
  int m_requestedLayout = ScreenLayout::kLayout8x8;
  bool m_requestedPageMode = false;
  int m_requestedPage = 0;
  bool m_fillBackground = false;

  // Paint marks; SetTileImage raises them from decoder threads.
  std::atomic<int> m_paintRequest{0};
  std::array<std::atomic<int>, kTiles> m_dirty{};
  int m_geometryCounter = 0;
  int m_layoutChangedCounter = 0;
  bool m_geometryRan = false;

  QSize m_fullSize;
  QSize m_contents;
  ScreenLayout::Geometry m_geometry{};

  // Input state.
  int m_zoom = 0;
  QRect m_zoomRect;
  QPoint m_dragAnchor;
  QRect m_dragStartRect;
  bool m_ptzMode = false;
  int m_lastPtzCode = 32;
  int m_lastPtzSpeed = 1;
  CursorState m_cursor;

  bool m_searchMode = false;
  bool m_playerMode = false;
  int m_displayRatio = 0;
  bool m_showDeviceTitle = true;
  bool m_showCameraTitle = true;
  bool m_showStatus = true;
  bool m_showTime = true;
  int m_fontSize = 12;
  QColor m_background{60, 60, 60};
  QString m_dateTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
  QString m_tabName;

  std::array<ScreenTile, kTiles> m_tiles;
  std::array<std::atomic<bool>, kTiles> m_videoLoss{};
  std::array<uint8_t, ScreenTabDescription::kDevices * ScreenTabDescription::kCameras> m_cameraTile;
  TileFrameStore m_frames;
};
