/*
 * Turns the model's tiles into pixels in two stages. Render() sizes the kept picture, takes the
 * paint marks through BeginPaint() and lets DrawTiles() run twice over the page: first pictures,
 * masks and PTZ marks, then titles, status, time, grid and selection frame on top. Each drawing
 * step adds the area it touched to m_changed, which Render() returns clipped to the contents.
 * Pixels of tiles left alone survive from earlier cycles, so a tile that is redrawn has to cover
 * its whole rectangle. Decoded frames are read under the frame store's lock, while text layouts,
 * titles and image wrappers are cached between cycles.
 */
#include "client/screen/ScreenRenderer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcScreen)

const QColor ScreenRenderer::kGridColor(52, 52, 52);
const QColor ScreenRenderer::kSelectionColor(230, 190, 0);

namespace {

// Pictures beyond this size would only come from a broken size; the off-screen picture stays bounded.
constexpr int kMaxOffscreenSide = 8192;

}  // namespace

// Keeps a reference to the model, which must therefore outlive the renderer. Tile numbers are
// shown from one: tile 0 gets "1.".
ScreenRenderer::ScreenRenderer(ScreenModel &model, const QString &applicationFolder) : m_model(model) {
  m_icons = ScreenIcons::LoadStatusIcons(applicationFolder, ScreenModel::kIconSize);
  for (int t = 0; t < ScreenModel::kTiles; ++t) {
    m_tileNumbers[t] = QStringLiteral("%1.").arg(t + 1);
  }
}

void ScreenRenderer::EnsureOffscreen(QSize contents) {
  // The picture follows the contents: a picture of the whole desktop behind a smaller widget would cost its
  // full size on every copy.
  const QSize want = contents.expandedTo(QSize(1, 1)).boundedTo(QSize(kMaxOffscreenSide, kMaxOffscreenSide));
  // The same size keeps the picture and its pixels, which tiles without a dirty mark depend on.
  if (m_offscreen.size() == want) {
    return;
  }
  // Old pixels stay at the top left and the rest is background: going from 800x600 to 1000x600
  // adds a 200 pixel wide strip. A smaller size crops. Empty contents still give a 1x1 picture, as
  // a painter cannot open on a null image.
  QImage resized(want, QImage::Format_RGB32);
  resized.fill(m_model.BackgroundColor());
  if (!m_offscreen.isNull()) {
    QPainter p(&resized);
    p.drawImage(0, 0, m_offscreen);
  }
  m_offscreen = std::move(resized);
  m_changed = QRegion(m_offscreen.rect());
}

// The order matters: m_changed is emptied before EnsureOffscreen(), which may set it to the whole
// picture, and the picture has its new size before anything is drawn into it.
QRegion ScreenRenderer::Render(QSize contents) {
  m_changed = QRegion();
  EnsureOffscreen(contents);
  // BeginPaint() takes the marks, so what this pass asks for must be drawn in this cycle; the next
  // one will not ask again.
  const ScreenModel::PaintPass pass = m_model.BeginPaint(contents);
  // The fill wipes the whole picture and so has to come before the tiles.
  if (pass.fillBackground) {
    m_offscreen.fill(m_model.BackgroundColor());
    m_changed = QRegion(m_offscreen.rect());
  }
  if (pass.drawTiles) {
    QPainter p(&m_offscreen);
    DrawTiles(p, pass);
  }
  // Text areas carry some slack and may reach past the edge; the caller gets only what lies inside
  // the contents.
  return m_changed.intersected(QRect(QPoint(0, 0), contents));
}

bool ScreenRenderer::HasOverlay() const {
  return m_model.GetZoomMode() > 0 && m_model.GetLayout() == ScreenLayout::kLayout1x1;
}

// Drawn on the target and not into the off-screen picture, so a moving navigator leaves nothing
// behind that would have to be erased.
void ScreenRenderer::PaintOverlay(QPainter &target) {
  if (HasOverlay()) {
    DrawNavigator(target);
  }
}

// Copies the whole contents rectangle whatever Render() reports, so the target needs no pixels
// from an earlier cycle.
void ScreenRenderer::Paint(QPainter &target, QSize contents) {
  Render(contents);
  target.drawImage(QPoint(0, 0), m_offscreen, QRect(QPoint(0, 0), contents));
  PaintOverlay(target);
}

// Returns a QImage over the frame's own memory, or null when the tile has no picture. The pixels
// are not copied, so the result may be used only while the caller holds the frame store's lock.
const QImage *ScreenRenderer::Picture(int tile, const TileFrameStore::View &view) {
  if (view.bits == nullptr) {
    return nullptr;
  }
  auto &cache = m_wrappers[tile];
  for (Wrapper &w : cache) {
    if (w.bits == view.bits && w.width == view.width && w.height == view.height) {
      return &w.image;
    }
  }
  // A new buffer (or size): wrap it once; the next frames in the same buffers reuse the wrappers.
  Wrapper &w = cache[m_nextWrapper[tile]];
  // The three slots of a tile are replaced in turn, 0, 1, 2, 0, so the wrapper made longest ago
  // goes first.
  m_nextWrapper[tile] = (m_nextWrapper[tile] + 1) % int(cache.size());
  w.bits = view.bits;
  w.width = view.width;
  w.height = view.height;
  // The image does not own the memory; rows are taken as packed, four bytes per pixel without
  // padding.
  w.image = QImage(reinterpret_cast<const uchar *>(view.bits), view.width, view.height, view.width * 4,
                   QImage::Format_RGB32);
  return &w.image;
}

void ScreenRenderer::DrawTiles(QPainter &p, const ScreenModel::PaintPass &pass) {
  const ScreenModel &m = m_model;
  const int F = m.m_fontSize;
  QFont base = p.font();
  // The lower limit keeps the point size valid for small settings. With a font size of 12, titles
  // get 8 points and the zoom text 24.
  m_titleFont = QFont(base.family(), std::max(1, F - 4), QFont::Normal);
  m_colourFont = QFont(base.family(), std::max(1, F - 4), QFont::Bold);
  m_videoLossFont = QFont(base.family(), F, QFont::Black);
  m_aviFont = m_titleFont;
  m_aviFont.setWeight(QFont::Black);
  m_zoomFont = QFont(base.family(), 2 * F, QFont::Black);
  p.setFont(m_titleFont);

  // A position on the page maps to a tile by adding the first tile: with first tile 16, position 3
  // is tile 19.
  for (int pos = 0; pos < m.m_tilesOnPage; ++pos) {
    const QRect r = m.m_geometry[pos].tile;
    const int t = m.m_firstTile + pos;
    if (r.isNull()) continue;
    // Positions past the last tile are plain background. This test must come before pass.dirty[t],
    // which has only kTiles entries.
    if (t >= m.m_tileCount || t >= ScreenModel::kTiles) {
      p.fillRect(r, m.m_background);
      m_changed += r;
      continue;
    }
    if (!pass.dirty[t]) continue;
    m_changed += r;
    // Video loss replaces picture, mask and PTZ marks with black; DrawOsd() later still adds the
    // number and title.
    if (m.IsTileVideoLoss(t)) {
      p.fillRect(r, Qt::black);
      p.setFont(m_videoLossFont);
      p.setPen(QColor(255, 0, 0));
      BoxText(p, r, Qt::AlignCenter, QCoreApplication::translate("QDrawScreen", "Video loss"));
      p.setFont(m_titleFont);
      continue;
    }
    DrawPicture(p, t, r);
    DrawOverlays(p, t, r);
  }
  // Tiles draw only their top and left grid lines, so the right and bottom edges of the contents
  // are closed here. For 640x480 these are column 639 and row 479.
  const QSize c = m.m_contents;
  p.setPen(kGridColor);
  p.drawLine(c.width() - 1, 0, c.width() - 1, c.height() - 1);
  p.drawLine(c.width() - 1, c.height() - 1, 0, c.height() - 1);
  m_changed += QRect(c.width() - 1, 0, 1, c.height());
  m_changed += QRect(0, c.height() - 1, c.width(), 1);

  // A second loop, because a long title may run into the next tile, whose picture would cover it
  // if both were drawn in one go.
  for (int pos = 0; pos < m.m_tilesOnPage; ++pos) {
    const TileGeometry &g = m.m_geometry[pos];
    const int t = m.m_firstTile + pos;
    if (g.tile.isNull()) continue;
    if (t < m.m_tileCount && t < ScreenModel::kTiles) {
      DrawOsd(p, t, g, pass.dirty[t]);
    }
    const QRect &r = g.tile;
    // The range tests come first so that pass.dirty is not read past its end.
    const bool leftAlone = t >= m.m_tileCount || t >= ScreenModel::kTiles || !pass.dirty[t];
    // The top and left strips are two pixels deep, for the grid line and the selection line inside
    // it; right and bottom carry the selection line alone.
    if (leftAlone && (t == m.m_selectedTile || t == m_framedTile)) {
      // Lines are drawn on every pass; over a tile otherwise left alone only a selection frame that came or
      // went changes pixels (grid lines repaint what is there).
      m_changed += QRect(r.left(), r.top(), r.width(), 2);
      m_changed += QRect(r.left(), r.top(), 2, r.height());
      m_changed += QRect(r.right(), r.top(), 1, r.height());
      m_changed += QRect(r.left(), r.bottom(), r.width(), 1);
    }
    p.setPen(kGridColor);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // The frame starts one pixel inside the left and top grid lines. For a tile covering columns 0
    // to 319 it spans 1 to 319, clear of the neighbour's grid line at 320.
    if (t == m.m_selectedTile) {
      p.setPen(kSelectionColor);
      p.drawLine(r.left() + 1, r.top() + 1, r.right(), r.top() + 1);
      p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom());
      p.drawLine(r.right(), r.bottom(), r.left() + 1, r.bottom());
      p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom());
    }
  }
  m_framedTile = m.m_selectedTile;
}

void ScreenRenderer::DrawPicture(QPainter &p, int t, const QRect &r) {
  const ScreenModel &m = m_model;
  // Held for this tile only: a decoder thread storing a frame never waits for a whole page to be painted.
  const auto lock = m.m_frames.LockForReading();
  // The view points into the store's buffers, so Peek() and the drawing below must stay within the
  // lifetime of the lock.
  const TileFrameStore::View view = m.m_frames.Peek(t);
  const QImage *picture = Picture(t, view);
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  const int Rw = r.width(), Rh = r.height();
  const QColor bg = m.m_background;

  // Keeps the aspect ratio of the source size, not of the stored picture. Bars and picture
  // together fill the tile, or old pixels would show beside it.
  if (m.m_displayRatio == 1) {
    if (picture == nullptr || view.srcWidth <= 0 || view.srcHeight <= 0) {
      p.fillRect(r, bg);
      return;
    }
    // Tries the full width first. A 1920x1080 source in a 400x300 tile gives h = 225, with 37 rows
    // of background above and 38 below. A 640x480 source in 400x225 gives h = 300, too high, so w
    // becomes 300 with 50 columns on each side. The 64-bit product cannot overflow.
    const int h = int(qint64(Rw) * view.srcHeight / view.srcWidth);
    if (h > Rh - 1) {
      const int w = int(qint64(Rh) * view.srcWidth / view.srcHeight);
      const int b = (Rw - w) / 2;
      p.fillRect(QRect(QPoint(x1, y1), QPoint(x1 + b - 1, y2)), bg);
      p.drawImage(QRect(x1 + b, y1, w, Rh), *picture);
      p.fillRect(QRect(QPoint(x1 + b + w, y1), QPoint(x2, y2)), bg);
    } else {
      const int b = (Rh - h) / 2;
      p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y1 + b - 1)), bg);
      p.drawImage(QRect(x1, y1 + b, Rw, h), *picture);
      p.fillRect(QRect(QPoint(x1, y1 + b + h), QPoint(x2, y2)), bg);
    }
    return;
  }

  if (picture == nullptr) {
    p.fillRect(r, bg);
    return;
  }
  const int z = m.m_zoom;
  if (z < 1) {
    // A picture already of the tile's size is copied without scaling.
    if (picture->width() == Rw && picture->height() == Rh) {
      p.drawImage(QPoint(x1, y1), *picture);
    } else {
      p.drawImage(r, *picture);
    }
    return;
  }
  QRect src = m.m_zoomRect;
  const QSize full = m.m_fullSize;
  // The zoom rectangle is in full picture coordinates, while the stored picture may have another
  // size. With 1920x1080 full and 960x540 stored, (480, 270, 960x540) becomes (240, 135, 480x270).
  // Multiplying before dividing keeps the integer result from dropping to zero.
  if (picture->width() != full.width() && full.width() > 0 && full.height() > 0) {
    src = QRect(src.left() * picture->width() / full.width(), src.top() * picture->height() / full.height(),
                src.width() * picture->width() / full.width(), src.height() * picture->height() / full.height());
  }
  p.drawImage(r, *picture, src);
  p.setFont(m_zoomFont);
  p.setPen(QColor(255, 0, 0, 64));
  BoxText(p, r, Qt::AlignCenter, QCoreApplication::translate("QDrawScreen", "Zoom X%1").arg(z));
  p.setFont(m_titleFont);
}

void ScreenRenderer::DrawOverlays(QPainter &p, int t, const QRect &r) {
  const ScreenModel &m = m_model;
  if (m.m_ptzMode) {
    // Four corner brackets and a small cross around the centre; PTZ mode exists only in 1x1.
    const int W = r.width(), H = r.height();
    // Coordinates count from the origin without the tile's offset, which fits the single tile of
    // 1x1. For 1200x600 the brackets span 500 to 700 across and 250 to 350 down, with arms of 50
    // and 25 pixels.
    const int l = 5 * W / 12, rr = 7 * W / 12, tp = 5 * H / 12, bt = 7 * H / 12;
    p.setPen(QPen(QColor(255, 255, 255, 64), 2));
    const QLine lines[] = {
        {l, tp, l + W / 24, tp},           {rr - W / 24, tp, rr, tp},     {11 * W / 24, H / 2, 13 * W / 24, H / 2},
        {l, bt, l + W / 24, bt},           {rr - W / 24, bt, rr, bt},     {l, tp, l, tp + H / 24},
        {l, bt - H / 24, l, bt},           {W / 2, 11 * H / 24, W / 2, 13 * H / 24},
        {rr, tp, rr, tp + H / 24},         {rr, bt - H / 24, rr, bt},
    };
    p.drawLines(lines, int(std::size(lines)));
    p.setPen(QPen(Qt::white, 1));
  }
  const ScreenTileMask &mask = m.m_tiles[t].mask;
  // An empty or inverted rectangle masks nothing: drawn, it would leave a line across the picture.
  if (mask.enable != 0 && mask.right > mask.left && mask.bottom > mask.top) {
    const int Rw = r.width(), Rh = r.height();
    // Mask edges are percentages of the tile: in a tile 400 wide, left 25 and right 75 cover
    // offsets 100 to 300. It is drawn after the picture so that it hides it.
    const QRect area(QPoint(r.left() + Rw * mask.left / 100, r.top() + Rh * mask.top / 100),
                     QPoint(r.left() + Rw * mask.right / 100, r.top() + Rh * mask.bottom / 100));
    p.fillRect(area, QColor::fromRgb(mask.color | 0xFF000000u));
  }
}

// Finds or creates the layout of a text in the painter's current font. The reference points into a
// hash that a later call may change or clear, so use it before calling again.
const QStaticText &ScreenRenderer::Laid(const QPainter &p, const QString &text) {
  const QFont &font = p.font();
  auto cache = std::find_if(m_texts.begin(), m_texts.end(), [&](const TextCache &c) { return c.font == font; });
  if (cache == m_texts.end()) {
    // No cache has this font: the next slot in turn is emptied and taken over. ShadowText() runs
    // with three fonts, title, colour and AVI, which matches the three slots.
    cache = m_texts.begin() + m_nextTextCache;
    m_nextTextCache = (m_nextTextCache + 1) % int(m_texts.size());
    cache->font = font;
    cache->texts.clear();
  } else if (cache->texts.size() > 1024) {
    // Times and titles keep changing; bound the memory rather than keep every text ever drawn.
    cache->texts.clear();
  }
  auto it = cache->texts.find(text);
  if (it == cache->texts.end()) {
    QStaticText laid(text);
    // Names are shown literally, even when they contain something that looks like markup.
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laying out with this font now makes size() right for the alignment in ShadowText().
    laid.prepare(QTransform(), font);
    it = cache->texts.insert(text, laid);
  }
  return *it;
}

const QString &ScreenRenderer::Title(const QPainter &p, int t, int tileWidth) {
  const ScreenModel &m = m_model;
  const ScreenTile &tile = m.m_tiles[t];
  TitleCache &c = m_titles[t];
  // The font is part of the key because coloured tiles are measured in bold. The initial width of
  // -1 forces a build on first use.
  if (c.width != tileWidth || c.showDevice != m.m_showDeviceTitle || c.showCamera != m.m_showCameraTitle ||
      c.device != tile.deviceName || c.camera != tile.cameraName || c.font != p.font()) {
    c.device = tile.deviceName;
    c.camera = tile.cameraName;
    c.width = tileWidth;
    c.showDevice = m.m_showDeviceTitle;
    c.showCamera = m.m_showCameraTitle;
    c.font = p.font();
    c.title = BuildTitle(p.fontMetrics(), tileWidth, c.device, c.camera, c.showDevice, c.showCamera);
  }
  return c.title;
}

void ScreenRenderer::ShadowText(QPainter &p, const QRect &r, int flags, const QString &text, const QColor &colour) {
  const QStaticText &laid = Laid(p, text);
  const QSizeF size = laid.size();
  // Same placement as drawText with these flags, clipped to nothing: titles may run past their strip.
  double x = r.left();
  if (flags & Qt::AlignRight) x = r.left() + r.width() - size.width();
  else if (flags & Qt::AlignHCenter) x = r.left() + (r.width() - size.width()) / 2;
  const double y = (flags & (Qt::AlignVCenter | Qt::AlignCenter)) ? r.top() + (r.height() - size.height()) / 2
                                                                   : double(r.top());
  // Whole pixels keep the shadow offset sharp. Centring a 61 wide text in a strip at 100, 200
  // wide, gives 169.5 and is drawn at 170.
  const QPointF at(std::round(x), std::round(y));
  p.setPen(Qt::black);
  p.drawStaticText(at + QPointF(-1, 0), laid);
  p.drawStaticText(at + QPointF(0, -1), laid);
  p.setPen(colour);
  p.drawStaticText(at, laid);
  // A few pixels of slack: glyphs may reach past their advance and antialiasing past their outline.
  m_changed += QRectF(at - QPointF(1, 1), size + QSizeF(1, 1)).toAlignedRect().adjusted(-3, -3, 3, 3);
}

void ScreenRenderer::BoxText(QPainter &p, const QRect &r, int flags, const QString &text) {
  QRect drawn;
  p.drawText(r, flags, text, &drawn);
  m_changed += drawn.adjusted(-3, -3, 3, 3);
}

// Draws the number on every pass but the rest only for a dirty tile, whose background has just
// been renewed.
void ScreenRenderer::DrawOsd(QPainter &p, int t, const TileGeometry &g, bool dirty) {
  const ScreenModel &m = m_model;
  const ScreenTile &tile = m.m_tiles[t];
  const bool white = tile.color == QColor(Qt::white);
  const QColor textColour = white ? QColor(Qt::white) : tile.color;
  // Set before Title() is called, since that measures with the painter's current font.
  if (!white) p.setFont(m_colourFont);
  const int vcenterLeft = Qt::AlignLeft | Qt::AlignVCenter;
  ShadowText(p, g.title.adjusted(-20, 0, 0, 0), vcenterLeft, m_tileNumbers[t], textColour);

  if (dirty) {
    const QString &title = Title(p, t, g.tile.width());
    if (!title.isEmpty()) {
      ShadowText(p, g.title.adjusted(0, 0, -10, 0), vcenterLeft, title, textColour);
    }
  }
  // Put back before the early return, so the next tile starts with the title font.
  if (!white) p.setFont(m_titleFont);
  if (!dirty || m.IsTileVideoLoss(t)) {
    return;
  }
  if (m.m_showStatus) {
    if (tile.aviRecording) {
      p.setFont(m_aviFont);
      ShadowText(p, g.time.translated(0, -15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("AVI"),
                 QColor(255, 0, 0));
      p.setFont(m_titleFont);
    }
    auto icon = [&](const QImage &img, const QRect &at) {
      // An icon that did not load is skipped.
      if (img.isNull()) return;
      p.drawImage(at.topLeft(), img);
      m_changed += QRect(at.topLeft(), img.size());
    };
    if (tile.motion) icon(m_icons[ScreenIcons::Motion], g.motion);
    if (tile.ptz) icon(m_icons[ScreenIcons::Ptz], g.ptz);
    // The playing icon replaces the plain one and needs the audio flag as well.
    if (tile.audio) icon(m_icons[tile.audioPlaying ? ScreenIcons::AudioPlaying : ScreenIcons::Audio], g.audio);
    if (tile.dualStream) icon(m_icons[ScreenIcons::DualStream], g.dualStream);
    if (m.IsTileFrozen(t)) {
      ShadowText(p, g.tile, Qt::AlignCenter, QCoreApplication::translate("QDrawScreen", "Freeze"), QColor(255, 0, 0));
    }
  }
  if (m.m_showTime && !tile.timeText.isEmpty()) {
    ShadowText(p, g.time, Qt::AlignRight | Qt::AlignVCenter, tile.timeText, Qt::white);
  }
}

QString ScreenRenderer::BuildTitle(const QFontMetrics &fm, int tileWidth, const QString &device,
                                   const QString &camera, bool showDevice, bool showCamera) {
  QString title;
  if (showDevice && !device.isEmpty()) {
    QString name = device;
    title = "[" + name + "]";
    // Only the device part is measured: in a 320 wide tile it may take 140 pixels. "[Lobby]"
    // becomes "[Lobb..]", then "[Lob..]", and ends at "[..]" at the latest, even if that is too
    // wide. The camera name is added whole afterwards.
    while (!name.isEmpty() && tileWidth / 2 < fm.horizontalAdvance(title) + 20) {
      name.chop(1);
      title = "[" + name + "..]";
    }
    if (showCamera && !camera.isEmpty()) {
      title += " " + camera;
    }
  } else if (showCamera && !camera.isEmpty()) {
    title = camera;
  }
  return title;
}

std::pair<QRect, QRect> ScreenRenderer::NavigatorFrames(QSize tile, QSize full, QPoint zoomTopLeft, int zoom) {
  const int nw = tile.width() / 5;
  const int nh = tile.height() / 5;
  const QRect outer(tile.width() - 20 - nw, tile.height() - 20 - nh, nw, nh);
  // Without a picture size or zoom factor there is nothing to divide by; the inner frame is then
  // null.
  if (full.width() <= 0 || full.height() <= 0 || zoom <= 0) {
    return {outer, QRect()};
  }
  // For a 1000x500 tile, a 1920x1080 picture, zoom 2 and top left (960, 540), outer is (780, 380,
  // 200x100) and inner (880, 430, 100x50), flush with its lower right corner.
  const QRect inner(outer.left() + zoomTopLeft.x() * nw / full.width(),
                    outer.top() + zoomTopLeft.y() * nh / full.height(), nw / zoom, nh / zoom);
  return {outer, inner};
}

void ScreenRenderer::DrawNavigator(QPainter &p) {
  const ScreenModel &m = m_model;
  const QRect tile = m.GetTileRect(m.m_selectedTile);
  const auto [outer, inner] = NavigatorFrames(tile.size(), m.m_fullSize, m.m_zoomRect.topLeft(), m.m_zoom);
  const QPen saved = p.pen();
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::black);
  p.drawRect(outer);
  p.drawRect(inner);
  // A light frame one pixel outside each black one keeps them visible on dark and bright pictures
  // alike.
  p.setPen(QColor(Qt::lightGray));
  p.drawRect(outer.adjusted(-1, -1, 1, 1));
  p.drawRect(inner.adjusted(-1, -1, 1, 1));
  p.setPen(saved);
}
