/*
 * Gives the screen tests a model and renderer that paint into an in-memory image, plus solid RGB
 * pictures to feed as frames. Tests change the model, call Paint, then sample pixels.
 */
#pragma once

#include "client/screen/ScreenModel.h"
#include "client/screen/ScreenRenderer.h"

#include <QImage>
#include <QPainter>
#include <vector>

// A screen painted into a QImage, with helpers for solid test pictures.
struct PaintedScreen {
  ScreenModel model;
  // The renderer is bound to the model, so the model must be declared first.
  ScreenRenderer renderer{model, "/nonexistent/"};
  QImage target;

  // Magenta makes pixels the renderer left untouched stand out.
  explicit PaintedScreen(QSize size) : target(size, QImage::Format_RGB32) { target.fill(Qt::magenta); }

  const QImage &Paint() {
    QPainter p(&target);
    renderer.Paint(p, target.size());
    return target;
  }
  QColor At(int x, int y) const { return target.pixelColor(x, y); }
};

inline std::vector<unsigned char> SolidRgb24(int w, int h, QColor c) {
  std::vector<unsigned char> v(size_t(w) * h * 3);
  for (size_t i = 0; i < v.size(); i += 3) {
    v[i] = uchar(c.red());
    v[i + 1] = uchar(c.green());
    v[i + 2] = uchar(c.blue());
  }
  return v;
}
