#include "client/screen/ScreenTexture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPixelTransferOptions>

namespace {

// A region of many small pieces (grid lines and texts of a whole page) goes up as its bounding rectangle:
// one larger copy costs less than a hundred calls.
constexpr int kMaxRectsPerUpload = 48;

}  // namespace

ScreenTexture::ScreenTexture() = default;

ScreenTexture::~ScreenTexture() {
  // Without a current context the objects cannot be freed here; the owner calls Release() in time.
  if (m_texture && QOpenGLContext::currentContext() != nullptr) {
    Release();
  }
}

void ScreenTexture::Create(QSize size) {
  m_texture.reset();
  m_gles = QOpenGLContext::currentContext()->isOpenGLES();
  m_texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
  m_texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
  m_texture->setSize(size.width(), size.height());
  m_texture->setMipLevels(1);
  m_texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
  m_texture->setWrapMode(QOpenGLTexture::ClampToEdge);
  m_texture->allocateStorage(m_gles ? QOpenGLTexture::RGBA : QOpenGLTexture::BGRA, QOpenGLTexture::UInt8);
  m_size = size;
  if (!m_blitter.isCreated()) {
    m_blitter.create();
  }
}

void ScreenTexture::Upload(const QImage &picture, QSize size, const QRegion &changed) {
  size = size.boundedTo(picture.size());
  if (size.isEmpty()) {
    return;
  }
  const QRect whole(QPoint(0, 0), size);
  if (!m_texture || m_size != size) {
    Create(size);
    UploadRect(picture, whole);
    return;
  }
  const QRegion part = changed.intersected(whole);
  if (part.rectCount() > kMaxRectsPerUpload) {
    UploadRect(picture, part.boundingRect());
    return;
  }
  for (const QRect &r : part) {
    UploadRect(picture, r);
  }
}

void ScreenTexture::UploadRect(const QImage &picture, const QRect &r) {
  if (r.isEmpty()) {
    return;
  }
  QOpenGLPixelTransferOptions options;
  options.setAlignment(4);
  if (m_gles) {
    // OpenGL ES takes neither BGRA nor a row length: a tight RGBA copy of the piece.
    const QImage piece = picture.copy(r).convertToFormat(QImage::Format_RGBA8888);
    m_texture->setData(r.x(), r.y(), 0, r.width(), r.height(), 1, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8,
                       piece.constBits(), &options);
  } else {
    // The RGB32 rows are B, G, R, 0xFF in memory: BGRA straight from the picture, no copy.
    options.setRowLength(int(picture.bytesPerLine() / 4));
    const uchar *first = picture.constScanLine(r.y()) + qsizetype(r.x()) * 4;
    m_texture->setData(r.x(), r.y(), 0, r.width(), r.height(), 1, QOpenGLTexture::BGRA, QOpenGLTexture::UInt8,
                       first, &options);
  }
  m_uploadedPixels += qint64(r.width()) * r.height();
}

void ScreenTexture::Draw(QSize pixels) {
  if (!m_texture || pixels.isEmpty()) {
    return;
  }
  QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
  gl->glViewport(0, 0, pixels.width(), pixels.height());
  gl->glDisable(GL_BLEND);
  gl->glDisable(GL_SCISSOR_TEST);
  gl->glDisable(GL_DEPTH_TEST);
  const QRect viewport(QPoint(0, 0), pixels);
  m_blitter.bind();
  m_blitter.blit(m_texture->textureId(), QOpenGLTextureBlitter::targetTransform(QRectF(viewport), viewport),
                 QOpenGLTextureBlitter::OriginTopLeft);
  m_blitter.release();
}

void ScreenTexture::Release() {
  m_texture.reset();
  if (m_blitter.isCreated()) {
    m_blitter.destroy();
  }
  m_size = QSize();
}
