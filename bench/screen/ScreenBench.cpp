#include "client/screen/ScreenModel.h"
#include "client/screen/ScreenRenderer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrameW = 352;  // a typical sub-stream picture, scaled into each 240x135 tile
constexpr int kFrameH = 240;

std::vector<std::vector<unsigned char>> MakeFrames() {
  std::vector<std::vector<unsigned char>> frames;
  for (int t = 0; t < 64; ++t) {
    QImage img(kFrameW, kFrameH, QImage::Format_RGB888);
    img.fill(QColor::fromHsv(t * 5, 180, 200));
    QPainter(&img).drawEllipse(img.rect().adjusted(4, 4, -4, -4));
    frames.emplace_back(img.constBits(), img.constBits() + img.sizeInBytes());
  }
  return frames;
}

void FillScreen(ScreenModel &model, const std::vector<std::vector<unsigned char>> &frames) {
  ScreenTabDescription tab;
  tab.layout = 6;
  model.InitializeScreen("bench", tab, kWidth, kHeight);
  for (int t = 0; t < 64; ++t) {
    model.SetTileDeviceName(t, QString("Recorder %1").arg(t / 16 + 1));
    model.SetTileCameraName(t, QString("Camera%1").arg(t % 16 + 1, 2, 10, QChar('0')));
    model.SetTileMotion(t, t % 3 == 0);
    model.SetTileAudio(t, true);
    model.SetTileImage(6, t, 0, kFrameW, kFrameH, 0, frames[t].data(), 704, 480, 1767323045, 0, false);
  }
}

// A full repaint of an 8x8 screen: 64 pictures scaled into their tiles, with titles, icons and times.
void BM_FullRepaint8x8(benchmark::State &state) {
  const auto frames = MakeFrames();
  ScreenModel model;
  ScreenRenderer renderer(model, "/nonexistent/");
  FillScreen(model, frames);
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  {
    QPainter p(&target);
    renderer.Paint(p, target.size());
  }
  for (auto _ : state) {
    model.SetDisplayRatio(0);  // marks every tile dirty, as 64 new frames would
    QPainter p(&target);
    renderer.Paint(p, target.size());
  }
}
BENCHMARK(BM_FullRepaint8x8)->Unit(benchmark::kMillisecond);

// The floor: the same 64 pictures drawn scaled into the same rectangles with nothing else.
void BM_BareDrawImage8x8(benchmark::State &state) {
  const auto frames = MakeFrames();
  std::vector<QImage> images;
  for (const auto &f : frames) images.emplace_back(f.data(), kFrameW, kFrameH, kFrameW * 3, QImage::Format_RGB888);
  const auto geometry = ScreenLayout::Compute(kWidth, kHeight, 6, 12, 20);
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&target);
    for (int t = 0; t < 64; ++t) p.drawImage(geometry[t].tile, images[t]);
  }
}
BENCHMARK(BM_BareDrawImage8x8)->Unit(benchmark::kMillisecond);

// The cost of handing in one frame on the decoder thread (conversion into the tile's back buffer).
void BM_SetTileImage(benchmark::State &state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  std::vector<unsigned char> frame(size_t(w) * h * 3, 0x55);
  ScreenModel model;
  model.ApplyLayout(0, true, 0);
  for (auto _ : state) {
    model.SetTileImage(0, 0, 0, w, h, 0, frame.data(), w, h, 0, 0, false);
  }
}
BENCHMARK(BM_SetTileImage)->Args({352, 240})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// How long the painter waits for the tile lock while a decoder thread stores 1920x1080 frames as fast
// as it can: the wait is bounded by the writer's hold time, which is what stalls painting.
void BM_TileLockWaitP99(benchmark::State &state) {
  std::vector<unsigned char> frame(size_t(kWidth) * kHeight * 3, 0x55);
  ScreenModel model;
  model.ApplyLayout(0, true, 0);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop.load(std::memory_order_relaxed)) {
      model.SetTileImage(0, 0, 0, kWidth, kHeight, 0, frame.data(), kWidth, kHeight, 0, 0, false);
    }
  });
  std::vector<double> waits;
  waits.reserve(1 << 20);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(model.HasTileImage(0));
    waits.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  stop = true;
  writer.join();
  std::sort(waits.begin(), waits.end());
  state.counters["p50_us"] = waits[waits.size() / 2];
  state.counters["p99_us"] = waits[std::min(waits.size() - 1, waits.size() * 99 / 100)];
  state.counters["max_us"] = waits.back();
}
BENCHMARK(BM_TileLockWaitP99)->Iterations(200000);

}  // namespace
