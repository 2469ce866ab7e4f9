#pragma once

#include "client/screen/ScreenIcons.h"
#include "client/screen/ScreenModel.h"

#include <QImage>
#include <QPainter>
#include <QHash>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <array>
#include <cstdint>

// Paints a ScreenModel. Tiles are drawn into an off-screen picture the size of the contents, only those
// marked dirty; Render() says which part of the picture changed, so that the widget updates only that part of
// its texture. Paint() copies the picture to any other device (a QImage in tests and benchmarks).
class ScreenRenderer {
public:
  static const QColor kGridColor;
  static const QColor kSelectionColor;

  explicit ScreenRenderer(ScreenModel &model, const QString &applicationFolder = ScreenIcons::ApplicationFolder());

  // One paint cycle for a contents rectangle of `contents` at the target's origin.
  void Paint(QPainter &target, QSize contents);
  // The drawing half of a paint cycle: brings the off-screen picture up to date and returns the part of it
  // that changed. What is drawn on top of the picture afterwards comes from PaintOverlay().
  QRegion Render(QSize contents);
  // The zoom navigator, drawn over the copied picture (1x1 with a zoom factor only).
  void PaintOverlay(QPainter &target);
  bool HasOverlay() const;
  const QImage &Offscreen() const { return m_offscreen; }

  // The title of a tile: "[device] camera", the device name shortened to "[devi..]" until it fits
  // in half the tile.
  static QString BuildTitle(const QFontMetrics &fm, int tileWidth, const QString &device, const QString &camera,
                            bool showDevice, bool showCamera);
  // Outer and inner frame of the zoom navigator for a tile of `tile` size.
  static std::pair<QRect, QRect> NavigatorFrames(QSize tile, QSize full, QPoint zoomTopLeft, int zoom);

private:
  struct Wrapper {
    const uint32_t *bits = nullptr;
    int width = 0;
    int height = 0;
    QImage image;
  };
  // BuildTitle measures and shortens text; its result only changes when one of these does.
  struct TitleCache {
    QString device;
    QString camera;
    int width = -1;
    bool showDevice = false;
    bool showCamera = false;
    QFont font;
    QString title;
  };
  // Painting switches between a few fonts per tile; one cache each keeps them from evicting one another.
  struct TextCache {
    QFont font;
    QHash<QString, QStaticText> texts;
  };

  void EnsureOffscreen(QSize contents);
  void DrawTiles(QPainter &p, const ScreenModel::PaintPass &pass);
  void DrawPicture(QPainter &p, int tile, const QRect &r);
  void DrawOverlays(QPainter &p, int tile, const QRect &r);
  void DrawOsd(QPainter &p, int tile, const TileGeometry &g, bool dirty);
  void DrawNavigator(QPainter &p);
  const QImage *Picture(int tile, const TileFrameStore::View &view);
  // Text in `colour` over a black shadow one pixel left and one pixel up, laid out once and cached.
  void ShadowText(QPainter &p, const QRect &r, int flags, const QString &text, const QColor &colour);
  // Text drawn with QPainter::drawText in `r`; its extent joins the changed region.
  void BoxText(QPainter &p, const QRect &r, int flags, const QString &text);
  const QStaticText &Laid(const QPainter &p, const QString &text);
  const QString &Title(const QPainter &p, int tile, int tileWidth);

  ScreenModel &m_model;
  QImage m_offscreen;
  QRegion m_changed;  // of the paint cycle under way
  int m_framedTile = -1;  // the tile whose selection frame the last paint cycle drew
  std::array<QImage, ScreenIcons::StatusCount> m_icons;
  std::array<std::array<Wrapper, 3>, ScreenModel::kTiles> m_wrappers;
  std::array<int, ScreenModel::kTiles> m_nextWrapper{};
  std::array<TextCache, 3> m_texts;
  int m_nextTextCache = 0;
  std::array<TitleCache, ScreenModel::kTiles> m_titles;
  std::array<QString, ScreenModel::kTiles> m_tileNumbers;
  QFont m_titleFont;
  QFont m_colourFont;
  QFont m_videoLossFont;
  QFont m_aviFont;
  QFont m_zoomFont;
};
