/*
 * Keeps the latest picture, source size and time of each tile in a pair of buffers, plus a
 * separate still for a frozen tile. Store() fills the hidden buffer under the tile's writer mutex
 * and publishes it under m_lock, taken in that order; Freeze() and Clear() take m_lock only.
 * Readers share m_lock and go through Peek(), which picks the still, the front buffer or nothing.
 * While a tile is frozen, Store() and Clear() leave it alone.
 */
#include "client/screen/TileFrameStore.h"

#include <cstring>

namespace {

// Frames larger than this are refused: no camera sends them, and the buffer size must not overflow.
constexpr int kMaxSide = 8192;

// Source rows must follow each other without padding. The bytes 0x10, 0x20, 0x30 become
// 0xFF102030.
void convertRgb24(uint32_t *dst, const uchar *src, int width, int height) {
  const size_t n = size_t(width) * size_t(height);
  for (size_t i = 0; i < n; ++i, src += 3) {
    dst[i] = 0xFF000000u | (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | uint32_t(src[2]);
  }
}

bool validSize(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

}  // namespace

// Growing does not keep the old pixels, so the caller must fill the buffer afterwards. A smaller
// picture reuses the larger block; width and height tell how much of it counts.
bool TileFrameStore::Buffer::Reserve(int w, int h) {
  const size_t need = size_t(w) * size_t(h);
  if (need > capacity) {
    data = std::make_unique_for_overwrite<uint32_t[]>(need);
    capacity = need;
  }
  width = w;
  height = h;
  return true;
}

TileFrameStore::TileFrameStore() = default;
TileFrameStore::~TileFrameStore() = default;

bool TileFrameStore::Store(int tile, const uchar *pixels, int width, int height, int srcWidth, int srcHeight,
                           quint32 sec, quint32 msec, bool local, PixelFormat format) {
  if (!Valid(tile) || pixels == nullptr || !validSize(width, height)) {
    return false;
  }
  Tile &t = m_tiles[tile];
  // Early exit that saves the conversion when the tile is already frozen.
  if (t.frozen.load(std::memory_order_acquire)) {
    return false;
  }
  std::lock_guard writer(t.writer);
  // Only holders of `writer` change `front`, so the back buffer is ours until the swap below.
  Buffer &back = t.buffers[1 - t.front];
  back.Reserve(width, height);
  if (format == PixelFormat::Rgb32) {
    std::memcpy(back.data.get(), pixels, size_t(width) * size_t(height) * sizeof(uint32_t));
  } else {
    convertRgb24(back.data.get(), pixels, width, height);
  }

  std::unique_lock lock(m_lock);
  // Freeze() may have come during the conversion, so the flag is checked again under the lock; the
  // filled back buffer is then not swapped in.
  if (t.frozen.load(std::memory_order_relaxed)) {
    return false;
  }
  t.front = 1 - t.front;
  t.hasPicture = true;
  t.showFrozenCopy = false;
  t.srcWidth = srcWidth;
  t.srcHeight = srcHeight;
  t.time.sec = sec;
  t.time.msec = msec;
  t.time.local = local;
  ++t.time.serial;
  return true;
}

void TileFrameStore::Clear(int tile) {
  if (!Valid(tile)) {
    return;
  }
  std::unique_lock lock(m_lock);
  Tile &t = m_tiles[tile];
  if (t.frozen.load(std::memory_order_relaxed)) {
    return;
  }
  t.hasPicture = false;
  t.showFrozenCopy = false;
  t.srcWidth = t.srcHeight = 0;
  t.time.sec = t.time.msec = 0;
  // The serial moves here too, so a reader comparing serials notices that the time was reset.
  ++t.time.serial;
}

void TileFrameStore::ClearAll() {
  for (int i = 0; i < kTiles; ++i) {
    Clear(i);
  }
}

void TileFrameStore::Freeze(int tile, const uchar *rgb24, int width, int height) {
  if (!Valid(tile)) {
    return;
  }
  Tile &t = m_tiles[tile];
  std::unique_lock lock(m_lock);
  t.frozen.store(true, std::memory_order_release);
  t.showFrozenCopy = true;
  if (rgb24 != nullptr && validSize(width, height)) {
    t.frozenCopy.Reserve(width, height);
    convertRgb24(t.frozenCopy.data.get(), rgb24, width, height);
  } else {
    // A width of 0 makes Peek() return null bits, so a tile frozen without a usable picture shows
    // none instead of its last frame.
    t.frozenCopy.width = t.frozenCopy.height = 0;
  }
}

void TileFrameStore::Unfreeze(int tile) {
  if (!Valid(tile)) {
    return;
  }
  std::unique_lock lock(m_lock);
  m_tiles[tile].frozen.store(false, std::memory_order_release);
}

bool TileFrameStore::IsFrozen(int tile) const {
  return Valid(tile) && m_tiles[tile].frozen.load(std::memory_order_acquire);
}

// Takes no lock itself, since one thread must not lock a std::shared_mutex twice and CopyImage()
// already holds it here.
TileFrameStore::View TileFrameStore::Peek(int tile) const {
  View v;
  if (!Valid(tile)) {
    return v;
  }
  const Tile &t = m_tiles[tile];
  v.srcWidth = t.srcWidth;
  v.srcHeight = t.srcHeight;
  v.frozen = t.frozen.load(std::memory_order_relaxed);
  if (t.showFrozenCopy) {
    if (t.frozenCopy.width > 0) {
      v.bits = t.frozenCopy.data.get();
      v.width = t.frozenCopy.width;
      v.height = t.frozenCopy.height;
    }
    return v;
  }
  if (t.hasPicture) {
    const Buffer &b = t.buffers[t.front];
    v.bits = b.data.get();
    v.width = b.width;
    v.height = b.height;
  }
  return v;
}

QImage TileFrameStore::CopyImage(int tile) const {
  auto lock = LockForReading();
  const View v = Peek(tile);
  if (v.bits == nullptr) {
    return {};
  }
  // The wrapper only borrows the tile's pixels; converting to another format makes the copy, and
  // that happens before the lock is released.
  const QImage wrap(reinterpret_cast<const uchar *>(v.bits), v.width, v.height, v.width * 4, QImage::Format_RGB32);
  return wrap.convertToFormat(QImage::Format_RGB888);
}

QSize TileFrameStore::SourceSize(int tile) const {
  if (!Valid(tile)) {
    return {};
  }
  auto lock = LockForReading();
  return QSize(m_tiles[tile].srcWidth, m_tiles[tile].srcHeight);
}

TileFrameStore::FrameTime TileFrameStore::Time(int tile) const {
  if (!Valid(tile)) {
    return {};
  }
  auto lock = LockForReading();
  FrameTime time = m_tiles[tile].time;
  time.srcWidth = m_tiles[tile].srcWidth;
  time.srcHeight = m_tiles[tile].srcHeight;
  return time;
}
