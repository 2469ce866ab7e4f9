#pragma once

#include <QImage>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QRegion>
#include <QSize>
#include <memory>

// The screen's picture on the GPU: one texture the size of the widget, created once and updated in place,
// only where the off-screen picture changed. Uploading a whole new texture for every repaint (what painting
// a changing QImage through QPainter does) costs a full-screen copy per frame and leaves the freed copies to
// the allocator, where they pile up over days of live video. Lives in one GL context: Release() before that
// context goes away; the next Upload() in a new context starts over with a full upload.
class ScreenTexture {
public:
  ScreenTexture();
  ~ScreenTexture();
  ScreenTexture(const ScreenTexture &) = delete;
  ScreenTexture &operator=(const ScreenTexture &) = delete;

  // Copies `changed` (within the top-left `size` of `picture`) into the texture; all of it when the texture
  // is new or of another size. The context must be current.
  void Upload(const QImage &picture, QSize size, const QRegion &changed);
  // Draws the texture over the whole viewport of `pixels` device pixels.
  void Draw(QSize pixels);
  // Frees the GL objects; the context must be current.
  void Release();

  QSize Size() const { return m_size; }
  qint64 UploadedPixels() const { return m_uploadedPixels; }

private:
  void Create(QSize size);
  void UploadRect(const QImage &picture, const QRect &r);

  std::unique_ptr<QOpenGLTexture> m_texture;
  QOpenGLTextureBlitter m_blitter;
  QSize m_size;
  bool m_gles = false;
  qint64 m_uploadedPixels = 0;
};
