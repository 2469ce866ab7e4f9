/*
 * Turns pointer, wheel and drop input into changes of the model and into signals sent through it.
 * The model's m_ptzMode picks the path: off, a press selects a tile and a drag shifts the zoom
 * window; on, the pointer's offset from the centre steers. While steering, Press starts a
 * movement, Move sends a command when direction or speed changes, and Release sends the stop.
 * m_lastPtzCode and m_lastPtzSpeed link these calls, so each path that changes the movement must
 * update them. Wheel steps have no release, so a timer sends their stop.
 */
#include "client/screen/ScreenInput.h"

#include "client/devices/VMTreeItemInfo.h"
#include "client/screen/ScreenEvent.h"
#include "client/screen/ScreenModel.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QMimeData>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcScreen)

namespace {

// Exclusive limits: Drop refuses a device id of 1024 and a channel of 16.
constexpr int kMaxDeviceId = 1024;
constexpr int kMaxCamera = 16;

}  // namespace

ScreenInput::ScreenInput(ScreenModel &model, QObject *parent)
    : QObject(parent), m_model(model), m_pTimerPTZWheel(new QTimer(this)) {
  // Single shot, and restarted by each wheel step in PTZ mode, so one stop follows kWheelStopMs
  // after the last step rather than one per step.
  m_pTimerPTZWheel->setSingleShot(true);
  m_pTimerPTZWheel->setInterval(kWheelStopMs);
  connect(m_pTimerPTZWheel, &QTimer::timeout, this, &ScreenInput::OnPTZWheelTimeout);
}

// Compares the point's offset from the centre on both axes, each as a share of the half size, and
// lets the larger share choose the axis; a tie goes to left or right. For contents of 800x600 and
// the point (640, 330) the shares are 240/400 = 0.6 and 30/300 = 0.1, so the code is right and the
// speed int(2.4) + 1 = 3. A zero half size gives a share of 0 instead of a division by zero.
ScreenInput::Direction ScreenInput::CalculatePTZDirection(int x, int y) const {
  const QSize c = m_model.ContentsSize();
  const int cx = c.width() / 2;
  const int cy = c.height() / 2;
  const double hr = cx > 0 ? std::abs(x - cx) / double(cx) : 0.0;
  const double vr = cy > 0 ? std::abs(y - cy) / double(cy) : 0.0;
  Direction d;
  double ratio;
  if (vr > hr) {
    d.code = y < cy ? SPTZ_UP : SPTZ_DOWN;
    ratio = vr;
  } else {
    d.code = x < cx ? SPTZ_LEFT : SPTZ_RIGHT;
    ratio = hr;
  }
  d.speed = int(4 * ratio) + 1;
  if (d.speed > 5) d.speed = 4;
  if (d.speed < 0) d.speed = 0;
  return d;
}

bool ScreenInput::OnIconArea(QPoint p) const {
  for (int pos = 0; pos < m_model.TilesOnPage(); ++pos) {
    const TileGeometry &g = m_model.PageGeometry(pos);
    if (g.ptz.contains(p) || g.audio.contains(p)) return true;
  }
  return false;
}

void ScreenInput::EmitPtz(int code, int speed) {
  emit m_model.sig_ScreenEvent(SME_PTZ_CONTROL, m_model.m_selectedTile, code, speed);
}

void ScreenInput::Press(Qt::MouseButton button, QPoint p) {
  ScreenModel &m = m_model;
  if (button == Qt::RightButton) {
    const int t = m.TileAt(p);
    m.SelectTile(t);
    emit m.sig_ScreenEvent(SME_RIGHT_PRESS, t >= 0 ? t : m.m_selectedTile, 0, 0);
    return;
  }
  if (button != Qt::LeftButton) return;
  // Icons act on release, so a press on one neither selects its tile nor starts a camera movement.
  if (OnIconArea(p)) {
    m.SetCursor(ScreenModel::CursorKind::Default);
    return;
  }
  if (!m.m_ptzMode) {
    const int t = m.TileAt(p);
    m.SelectTile(t);
    emit m.sig_ScreenEvent(SME_PRESS, t >= 0 ? t : m.m_selectedTile, 0, 0);
    // The anchor and the window at the start of the drag are kept together: Move derives each
    // position from them, so rounding does not add up over many small moves.
    if (m.m_zoom > 0) {
      m.m_dragAnchor = p;
      m.m_dragStartRect = m.m_zoomRect;
    }
    return;
  }
  const Direction d = CalculatePTZDirection(p.x(), p.y());
  m.m_lastPtzCode = d.code;
  m.m_lastPtzSpeed = d.speed;
  m.SetCursor(ScreenModel::CursorKind::PtzPressed, d.code, d.speed);
  EmitPtz(d.code, d.speed);
}

void ScreenInput::Release(Qt::MouseButton button, QPoint p) {
  ScreenModel &m = m_model;
  if (button == Qt::RightButton) {
    emit m.sig_ScreenEvent(SME_CONTEXT_MENU, m.m_selectedTile, 0, 0);
    return;
  }
  if (button != Qt::LeftButton) return;
  // Icons are tested before the mode, since the PTZ icon must also work while PTZ mode is on. A
  // break means the icon has no function here, and the release is then handled like one on the
  // picture.
  for (int pos = 0; pos < m.m_tilesOnPage; ++pos) {
    const TileGeometry &g = m.m_geometry[pos];
    const int t = m.m_firstTile + pos;
    const bool hasTile = t < ScreenModel::kTiles;
    if (g.ptz.contains(p)) {
      // PTZ mode exists in 1x1 alone, so in other layouts the icon only makes sure the mode is
      // off.
      if (m.GetLayout() != ScreenLayout::kLayout1x1) {
        m.m_ptzMode = false;
        m.SetCursor(ScreenModel::CursorKind::Default);
        break;
      }
      if (!hasTile || !m.m_tiles[t].ptz) break;
      m.m_ptzMode = !m.m_ptzMode;
      if (!m.m_ptzMode) m.SetCursor(ScreenModel::CursorKind::Default);
      m.MarkDirty(t);
      m.RequestPaint();
      emit m.sig_ScreenEvent(SME_PTZ_MODE, t, m.m_ptzMode ? 1 : 0, 0);
      return;
    }
    if (g.audio.contains(p)) {
      if (!hasTile || !m.m_tiles[t].audio) break;
      emit m.sig_ScreenEvent(SME_AUDIO_CLICK, t, 0, 0);
      return;
    }
  }
  if (!m.m_ptzMode) {
    emit m.sig_ScreenEvent(SME_RELEASE, m.m_selectedTile, 0, 0);
    return;
  }
  const Direction d = CalculatePTZDirection(p.x(), p.y());
  m.SetCursor(ScreenModel::CursorKind::PtzHover, d.code, d.speed);
  // Recording the stop makes the next direction differ from the last one, so Move will not take it
  // for a repeat and skip it.
  m.m_lastPtzCode = SPTZ_STOP;
  m.m_lastPtzSpeed = 1;
  EmitPtz(SPTZ_STOP, 1);
}

void ScreenInput::DoubleClick(Qt::MouseButton button, QPoint p) {
  ScreenModel &m = m_model;
  if (button == Qt::RightButton) {
    emit m.sig_ScreenEvent(SME_RIGHT_DOUBLECLICK, m.m_selectedTile, 0, 0);
    return;
  }
  if (button != Qt::LeftButton || m.m_ptzMode) return;
  const int t = m.TileAt(p);
  m.SelectTile(t);
  emit m.sig_ScreenEvent(SME_DOUBLECLICK, t >= 0 ? t : m.m_selectedTile, 0, 0);
}

void ScreenInput::Move(Qt::MouseButtons buttons, QPoint p) {
  ScreenModel &m = m_model;
  if (buttons == Qt::LeftButton && !m.m_ptzMode) {
    const int z = m.m_zoom;
    const QRect r = m.GetTileRect(m.m_selectedTile);
    const int W0 = m.m_fullSize.width(), H0 = m.m_fullSize.height();
    if (z <= 0 || r.width() <= 0 || r.height() <= 0 || W0 <= 0 || H0 <= 0) return;
    // Screen pixels become picture pixels, divided by the zoom. With a picture 1920 wide, a tile
    // 960 wide and zoom 2, a drag of 100 to the right gives 1920 / 960 * 100 / 2 = 100, and the
    // window moves left by 100, so the picture follows the pointer.
    const int dx = int(double(W0) / r.width() * (p.x() - m.m_dragAnchor.x()) / z);
    const int dy = int(double(H0) / r.height() * (p.y() - m.m_dragAnchor.y()) / z);
    const int zw = W0 / z, zh = H0 / z;
    int x = m.m_dragStartRect.left() - dx;
    int y = m.m_dragStartRect.top() - dy;
    // Keeps the whole window inside the picture: at width 1920 and zoom 2 the left edge stays
    // within 0..960.
    x = std::max(0, std::min(std::max(0, x), W0 - zw));
    y = std::max(0, std::min(std::max(0, y), H0 - zh));
    m.m_zoomRect = QRect(x, y, zw, zh);
    m.MarkDirty(m.m_selectedTile);
    m.RequestPaint();
    return;
  }
  if (buttons == Qt::LeftButton) {
    const Direction d = CalculatePTZDirection(p.x(), p.y());
    // Mouse moves arrive far more often than the direction changes, so a command goes out only
    // when code or speed differs from the last one.
    if (d.code != m.m_lastPtzCode || d.speed != m.m_lastPtzSpeed) {
      m.m_lastPtzCode = d.code;
      m.m_lastPtzSpeed = d.speed;
      m.SetCursor(ScreenModel::CursorKind::PtzPressed, d.code, d.speed);
      EmitPtz(d.code, d.speed);
    }
    return;
  }
  if (buttons != Qt::NoButton) return;
  for (int pos = 0; pos < m.m_tilesOnPage; ++pos) {
    const TileGeometry &g = m.m_geometry[pos];
    const int t = m.m_firstTile + pos;
    if (t >= ScreenModel::kTiles) break;
    // Over an icon that the tile really offers, the arrow cursor shows that a click will not
    // steer. An icon position without its function counts as picture.
    if ((g.ptz.contains(p) && m.m_tiles[t].ptz) || (g.audio.contains(p) && m.m_tiles[t].audio)) {
      if (m.m_ptzMode) m.SetCursor(ScreenModel::CursorKind::Default);
      return;
    }
  }
  if (m.m_ptzMode) {
    const Direction d = CalculatePTZDirection(p.x(), p.y());
    // The cursor kind is compared too, because leaving an icon can bring back the same direction
    // while the default cursor is still set.
    if (d.code != m.m_lastPtzCode || d.speed != m.m_lastPtzSpeed ||
        m.m_cursor.kind != ScreenModel::CursorKind::PtzHover) {
      m.m_lastPtzCode = d.code;
      m.m_lastPtzSpeed = d.speed;
      m.SetCursor(ScreenModel::CursorKind::PtzHover, d.code, d.speed);
    }
  }
}

void ScreenInput::Leave() {
  m_model.m_lastPtzCode = SPTZ_STOP;
  m_model.m_lastPtzSpeed = 1;
  m_model.SetCursor(ScreenModel::CursorKind::Default);
}

void ScreenInput::Wheel(int delta, QPoint p) {
  ScreenModel &m = m_model;
  if (m.GetLayout() != ScreenLayout::kLayout1x1) return;
  const bool forward = delta >= 1;
  if (!m.m_ptzMode) {
    const int z = m.m_zoom;
    // Factor 1 is skipped in both directions: forward from 0 gives max(1, 2) = 2, backward from 2
    // gives 0, which turns zoom off.
    int next = forward ? std::max(z + 1, 2) : (z - 1 <= 1 ? 0 : z - 1);
    m.SetZoomMode(next, p);
    qCDebug(lcScreen) << "wheelEvent delta = " << delta;
    if (m.m_playerMode) {
      emit m.sig_ScreenEvent(SME_ZOOM_CHANGED, m.m_selectedTile, 0, 0);
    }
    return;
  }
  const int code = forward ? SPTZ_WHEEL_FORWARD : SPTZ_WHEEL_BACKWARD;
  m.m_lastPtzCode = code;
  m.m_lastPtzSpeed = 3;
  EmitPtz(code, 3);
  m_lastWheelMs = QDateTime::currentMSecsSinceEpoch();
  m_pTimerPTZWheel->start();
  qCDebug(lcScreen) << "m_pTimerPTZWheel->start " << m_lastWheelMs;
}

void ScreenInput::OnPTZWheelTimeout() { EmitPtz(SPTZ_WHEEL_STOP, 0); }

// The null test must come first, as hasFormat is called through the pointer. Drop repeats this
// check itself, so it does not rely on an earlier call.
bool ScreenInput::AcceptsDrag(const QMimeData *data) { return data != nullptr && data->hasFormat(kTreeMimeType); }

bool ScreenInput::Drop(const QMimeData *data, QPoint p) {
  if (!AcceptsDrag(data)) return false;
  // Any program may offer this type: only a whole record naming a real device and camera is taken.
  const auto info = VMTreeItemInfo::FromBytes(data->data(kTreeMimeType));
  if (!info || info->wDeviceID >= kMaxDeviceId) return false;
  const int t = m_model.TileAt(p);
  if (t < 0) return false;
  // The channel byte means something on camera items only; a device item may carry anything there.
  if (info->Kind() == VMTreeItemInfo::KindCamera) {
    if (info->btChannel >= kMaxCamera) return false;
    emit m_model.sig_RequestTabMappingCamera(info->wDeviceID, info->btChannel, t);
    return true;
  }
  if (info->Kind() == VMTreeItemInfo::KindDevice) {
    emit m_model.sig_RequestTabMappingDevice(info->wDeviceID, t);
    return true;
  }
  return false;
}
