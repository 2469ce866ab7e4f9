#pragma once

#include <QImage>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

// The pictures of the 64 tiles, written by decoder threads and read by the painting thread.
//
// A frame is converted into the tile's back buffer outside the shared lock and the buffers are swapped
// under it, so the painter never sees half a frame and the lock is held for a few stores only. Buffers
// grow when a larger frame arrives and are reused otherwise: storing a frame does not allocate.
class TileFrameStore {
public:
  static constexpr int kTiles = 64;

  // What the painter reads of one tile; valid while the read lock is held.
  struct View {
    const uint32_t *bits = nullptr;  // RGB32 pixels, width * 4 bytes per line
    int width = 0;
    int height = 0;
    int srcWidth = 0;
    int srcHeight = 0;
    bool frozen = false;
  };

  struct FrameTime {
    quint32 sec = 0;
    quint32 msec = 0;
    bool local = false;
    quint64 serial = 0;  // counts stored frames, so readers notice a new time
    int srcWidth = 0;
    int srcHeight = 0;
  };

  TileFrameStore();
  ~TileFrameStore();
  TileFrameStore(const TileFrameStore &) = delete;
  TileFrameStore &operator=(const TileFrameStore &) = delete;

  // How a stored picture's rows are packed: three bytes R, G, B, or one 32-bit 0xffRRGGBB word per pixel
  // (QImage::Format_RGB32, the store's own format, taken by a plain copy).
  enum class PixelFormat { Rgb24, Rgb32 };

  // Any thread. Returns false when the frame was dropped (frozen tile, bad size or tile).
  bool Store(int tile, const uchar *pixels, int width, int height, int srcWidth, int srcHeight, quint32 sec,
             quint32 msec, bool local, PixelFormat format = PixelFormat::Rgb24);

  // Any thread (under the lock, so a clear and the frames stored around it keep their order).
  void Clear(int tile);
  void ClearAll();

  // GUI thread.
  void Freeze(int tile, const uchar *rgb24, int width, int height);
  void Unfreeze(int tile);
  bool IsFrozen(int tile) const;
  QImage CopyImage(int tile) const;  // RGB888 copy of what the tile shows, null when nothing
  QSize SourceSize(int tile) const;
  FrameTime Time(int tile) const;

  // The painter takes the read lock for each tile it draws and peeks while holding it.
  std::shared_lock<std::shared_mutex> LockForReading() const { return std::shared_lock(m_lock); }
  View Peek(int tile) const;

private:
  struct Buffer {
    std::unique_ptr<uint32_t[]> data;
    size_t capacity = 0;
    int width = 0;
    int height = 0;
    bool Reserve(int w, int h);
  };
  struct Tile {
    std::mutex writer;           // serialises writers of one tile (a tile may change its source)
    Buffer buffers[2];           // [front] is shown, the other one is filled by the writer
    int front = 0;
    bool hasPicture = false;     // guarded by m_lock
    int srcWidth = 0;
    int srcHeight = 0;
    FrameTime time;
    std::atomic<bool> frozen{false};
    bool showFrozenCopy = false; // guarded by m_lock; stays after unfreezing until the next frame
    Buffer frozenCopy;           // GUI thread only, read under m_lock
  };

  static bool Valid(int tile) { return tile >= 0 && tile < kTiles; }

  mutable std::shared_mutex m_lock;
  std::array<Tile, kTiles> m_tiles;
};
