// Frame ring throughput: store + read of 30 KB frames against a plain memcpy of the same bytes, and the heap
// allocations the ring makes per frame (counted by the replaced global operator new below; the aim is none).
#include "bench/tools/BenchRun.h"
#include "client/net/FrameRing.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

void *operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFrame = 30 * 1024;
constexpr int kRingSize = 4 * 1024 * 1024;
constexpr int kFramesPerRound = 256;   // about two laps of the ring

STREAM_FRAME_HEADER videoHeader(std::uint32_t seq)
{
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
    h.dwDataSize = kFrame;
    h.dwSeconds = seq / 30;
    h.wFrameIndex = std::uint16_t(seq);
    h.btVideoCodec = 2;
    return h;
}

// One round of frames through the ring; returns the bytes the reader saw (so nothing is optimised away).
long ringRound(FrameRing &ring, const std::vector<char> &src, std::uint32_t &seq)
{
    long seen = 0;
    STREAM_FRAME_HEADER out;
    for (int i = 0; i < kFramesPerRound; ++i) {
        ring.StoreStreamFrame(videoHeader(++seq), src.data(), kFrame, "ENDP");
        if (const char *p = ring.ReadFrame(0, &out))
            seen += out.dwDataSize + p[0];
        else if ((p = ring.ReadFrame(0, &out)))   // the reader passed a wrap marker first
            seen += out.dwDataSize + p[0];
    }
    return seen;
}

long memcpyRound(std::vector<char> &dst, const std::vector<char> &src, int &at)
{
    long seen = 0;
    for (int i = 0; i < kFramesPerRound; ++i) {
        if (at + kFrame + 52 > int(dst.size()))
            at = 0;
        std::memcpy(dst.data() + at + 48, src.data(), kFrame);
        seen += dst[at + 48];
        at += kFrame + 52;
    }
    return seen;
}

void BM_RingStoreRead30K(benchmark::State &state)
{
    FrameRing ring(kRingSize);
    std::vector<char> src(kFrame, 'x');
    std::uint32_t seq = 0;
    ringRound(ring, src, seq);   // the storage is allocated once, at the first frame
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(ringRound(ring, src, seq));
    const double frames = double(state.iterations()) * kFramesPerRound;
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / frames;
    state.SetBytesProcessed(std::int64_t(frames) * kFrame);
}
BENCHMARK(BM_RingStoreRead30K);

void BM_Memcpy30K(benchmark::State &state)
{
    std::vector<char> dst(kRingSize), src(kFrame, 'x');
    int at = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(memcpyRound(dst, src, at));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kFramesPerRound * kFrame);
}
BENCHMARK(BM_Memcpy30K);

// Both in the same run, alternating, reported as memcpy time / ring time (1.0: as fast as memcpy).
void BM_RingToMemcpyRatio(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    FrameRing ring(kRingSize);
    std::vector<char> dst(kRingSize), src(kFrame, 'x');
    std::uint32_t seq = 0;
    int at = 0;
    ringRound(ring, src, seq);
    memcpyRound(dst, src, at);
    Clock::duration ringTime{}, copyTime{};
    long ringAllocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(ringRound(ring, src, seq));
        auto t1 = Clock::now();
        ringAllocations += g_allocations.load() - before;
        benchmark::DoNotOptimize(memcpyRound(dst, src, at));
        auto t2 = Clock::now();
        ringTime += t1 - t0;
        copyTime += t2 - t1;
    }
    BenchRun::mainFigure(state, "ratio", ringTime.count() ? double(copyTime.count()) / double(ringTime.count()) : 0.0);
    state.counters["allocs_per_frame"] =
        double(ringAllocations) / (double(state.iterations()) * kFramesPerRound);
}
BENCHMARK(BM_RingToMemcpyRatio);

} // namespace
