// Sixteen fixed 320x240 popups at 25 frames a second: what handing the frames over and painting them costs,
// next to a plain copy of the same bytes.
#include "bench/tools/BenchRun.h"
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/EmapFrameRegistry.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kPopups = 16;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFrameBytes = kWidth * kHeight * 4;
using Clock = std::chrono::steady_clock;

// The part of one core that 25 rounds a second take.
void shareAt25Fps(benchmark::State &state, Clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    BenchRun::mainFigure(state, "core_share_at_25fps",
                         state.iterations() ? 25.0 * seconds / double(state.iterations()) : 0.0);
}

std::vector<std::vector<quint32>> MakeFrames()
{
    std::vector<std::vector<quint32>> frames;
    for (int i = 0; i < kPopups; ++i)
        frames.emplace_back(size_t(kWidth) * kHeight, 0xFF000000u | quint32(i * 0x0F0A05));
    return frames;
}

// One frame for each of the 16 popups through the registry, as the live road hands them over.
void BM_HandOver16Popups(benchmark::State &state)
{
    const auto frames = MakeFrames();
    EmapFrameRegistry registry;
    std::array<EmapFrameRegistry::Entry, EmapFrameRegistry::kItems> entries{};
    std::vector<std::shared_ptr<PopupFrameStore>> stores;
    for (int i = 0; i < kPopups; ++i) {
        stores.push_back(std::make_shared<PopupFrameStore>());
        entries[i] = {0, quint8(i), true, true, true, 2, stores.back()};
    }
    registry.Publish(entries, true);
    int sec = 1'700'000'000;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kPopups; ++i) {
            const EmapFrameRegistry::Target t = registry.TargetFor(0, i);
            registry.Deliver(t.item, reinterpret_cast<const uchar *>(frames[i].data()), kWidth, kHeight,
                             PopupFrameStore::PixelFormat::Rgb32, sec, 40, true);
        }
        ++sec;
    }
    state.SetBytesProcessed(state.iterations() * kPopups * kFrameBytes);
    shareAt25Fps(state, start);
}
BENCHMARK(BM_HandOver16Popups);

// The same bytes copied and nothing else.
void BM_Memcpy16Frames(benchmark::State &state)
{
    const auto frames = MakeFrames();
    std::vector<std::vector<quint32>> copies(kPopups, std::vector<quint32>(size_t(kWidth) * kHeight));
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kPopups; ++i)
            std::memcpy(copies[i].data(), frames[i].data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPopups * kFrameBytes);
    shareAt25Fps(state, start);
}
BENCHMARK(BM_Memcpy16Frames);

// One repaint of all 16 popups with their titles, markers and times, onto pictures of their size.
void BM_Paint16Popups(benchmark::State &state)
{
    const auto frames = MakeFrames();
    std::vector<std::unique_ptr<DialogEmapPopup>> popups;
    settings::VMEMapItemInfo item{};
    std::strcpy(item.DeviceName.data(), "Warehouse recorder");
    std::strcpy(item.ItemName.data(), "Loading bay");
    for (int i = 0; i < kPopups; ++i) {
        popups.push_back(std::make_unique<DialogEmapPopup>());
        popups.back()->resize(kWidth, kHeight);
        popups.back()->SetItemInfo(item);
        popups.back()->SetFixed(true);
        for (int n = 0; n < 2; ++n)
            popups.back()->SetFrameImage(1, kWidth, kHeight, reinterpret_cast<const uchar *>(frames[i].data()), 704,
                                         480, 1'700'000'000 + n, 0, true);
    }
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    const auto start = Clock::now();
    for (auto _ : state) {
        for (const auto &popup : popups) {
            QPainter p(&target);
            popup->Render(p, target.size());
        }
        benchmark::DoNotOptimize(target.constBits());
    }
    shareAt25Fps(state, start);
}
BENCHMARK(BM_Paint16Popups);

} // namespace
