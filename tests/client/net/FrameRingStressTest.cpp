#include "client/net/FrameRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// Frame data: sequence number, then filler derived from it, then a checksum of everything before.
std::uint32_t checksum(const unsigned char *p, int n)
{
    std::uint32_t s = 2166136261u;
    for (int i = 0; i < n; ++i)
        s = (s ^ p[i]) * 16777619u;
    return s;
}

void makeFrame(std::vector<unsigned char> &buf, std::uint32_t seq, int length)
{
    buf.resize(length);
    std::memcpy(buf.data(), &seq, 4);
    for (int i = 4; i < length - 4; ++i)
        buf[i] = static_cast<unsigned char>(seq * 31 + i);
    const std::uint32_t sum = checksum(buf.data(), length - 4);
    std::memcpy(buf.data() + length - 4, &sum, 4);
}

struct ReaderStats
{
    std::atomic<long> frames{0};   // read by the writer to know when both readers have seen enough
    long bad = 0;
    long stale = 0;
};

} // namespace

// One writer and two readers on a small ring that wraps thousands of times (100000 frames of 1.5 KB on 64 KB). Every frame a reader accepts must be
// whole (its checksum holds while the reader still uses it) and newer than the one before. The run lasts until
// the writer has lapped the ring many times and both readers have taken frames, however few cores the machine
// has: an unpaced writer can otherwise lap a reader between each of its time slices.
TEST(FrameRingStress, OneWriterTwoReadersNeverSeeTornOrStaleFrames)
{
    FrameRing ring(64 * 1024);
    std::atomic<bool> done{false};
    ReaderStats stats[2];

    auto reader = [&](int index) {
        std::uint32_t last = 0;
        std::mt19937 rng(index);
        STREAM_FRAME_HEADER h;
        while (!done.load(std::memory_order_acquire)) {
            const char *p = ring.ReadFrame(index, &h);
            if (!p) {
                std::this_thread::yield();
                continue;
            }
            const auto *u = reinterpret_cast<const unsigned char *>(p);
            const int n = int(h.dwDataSize);
            std::uint32_t seq, sum;
            std::memcpy(&seq, u, 4);
            std::memcpy(&sum, u + n - 4, 4);
            if (index == 1 && rng() % 64 == 0)   // reader 1 falls behind now and then, holding its frame
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (checksum(u, n - 4) != sum || h.wFrameIndex != std::uint16_t(seq))
                ++stats[index].bad;
            if (seq <= last)
                ++stats[index].stale;
            last = seq;
            ++stats[index].frames;
        }
    };
    std::thread r0(reader, 0), r1(reader, 1);

    std::mt19937 rng(7);
    std::vector<unsigned char> frame;
    long stored = 0, dropped = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto enough = [&] { return stored >= 100000 && stats[0].frames >= 1000 && stats[1].frames >= 1000; };
    for (std::uint32_t seq = 1; !enough() && std::chrono::steady_clock::now() < until; ++seq) {
        if (seq % 16 == 0)
            std::this_thread::yield();   // lets the readers run on a machine with fewer cores than threads
        const int length = 8 + int(rng() % 3000);
        makeFrame(frame, seq, length);
        STREAM_FRAME_HEADER h;
        h.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
        h.dwDataSize = std::uint32_t(length);
        h.wFrameIndex = std::uint16_t(seq);
        // Received in pieces, as from a socket.
        if (!ring.OpenEntry(length)) {
            ++dropped;
            continue;
        }
        for (int off = 0; off < length; off += 1000)
            ring.Append(frame.data() + off, std::min(1000, length - off));
        ring.Append("ENDP", 4);
        ring.CommitEntry(h);
        ++stored;
    }
    done.store(true, std::memory_order_release);
    r0.join();
    r1.join();

    EXPECT_GE(stored, 100000);
    for (const ReaderStats &s : stats) {
        EXPECT_GE(s.frames, 1000);
        EXPECT_EQ(s.bad, 0);
        EXPECT_EQ(s.stale, 0);
    }
    RecordProperty("stored", int(stored));
    RecordProperty("dropped", int(dropped));
}
