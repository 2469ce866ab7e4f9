#include "client/net/FrameRing.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The rest of an entry the ring opened for the frame: its data in pieces, as from a socket, then the trailer and
// the header. Returns what the commit returns.
bool fillEntry(FrameRing &ring, const std::vector<unsigned char> &frame, std::uint32_t seq)
{
    const int length = int(frame.size());
    for (int off = 0; off < length; off += 1000)
        ring.Append(frame.data() + off, std::min(1000, length - off));
    ring.Append("ENDP", 4);
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
    h.dwDataSize = std::uint32_t(length);
    h.wFrameIndex = std::uint16_t(seq);
    return ring.CommitEntry(h);
}

struct ReaderStats
{
    std::atomic<long> frames{0};   // read by the writer to know when both readers have seen enough
    long bad = 0;
    long stale = 0;
    long missed = 0;   // frames passed over between two that were read
};

// Reads until done. Every frame must be whole while the reader still uses it (its checksum holds) and newer than
// the one before. Reader 1 is slow now and then, holding its frame.
void readFrames(FrameRing &ring, int index, const std::atomic<bool> &done, ReaderStats &stats)
{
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
        if (index == 1 && rng() % 64 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (checksum(u, n - 4) != sum || h.wFrameIndex != std::uint16_t(seq))
            ++stats.bad;
        if (seq <= last)
            ++stats.stale;
        else if (seq != last + 1)
            stats.missed += seq - last - 1;
        last = seq;
        ++stats.frames;
    }
}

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

    std::thread r0([&] { readFrames(ring, 0, done, stats[0]); });
    std::thread r1([&] { readFrames(ring, 1, done, stats[1]); });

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
        if (!ring.OpenEntry(length)) {
            ++dropped;
            continue;
        }
        fillEntry(ring, frame, seq);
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

// Readers that keep up never cost the writer a frame. The writer stays within half a ring of the slower reader, so
// no reader is ever near a lap behind, and both readers spend most of their time polling at the writer's head,
// where a pin that a preempted reader left there would make the writer drop the frame it is opening. Every
// frame must be stored at the first try and read by both readers, whole and in order.
TEST(FrameRingStress, ReadersThatKeepUpNeverMakeTheWriterDropAFrame)
{
    constexpr int kRing = 64 * 1024;
    constexpr std::uint32_t kFrames = 100000;
    FrameRing ring(kRing);
    std::atomic<bool> done{false};
    ReaderStats stats[2];

    std::thread r0([&] { readFrames(ring, 0, done, stats[0]); });
    std::thread r1([&] { readFrames(ring, 1, done, stats[1]); });

    std::mt19937 rng(11);
    std::vector<unsigned char> frame;
    long refused = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto behind = [&] {
        return ring.GetPendingBytes(0) > kRing / 2 || ring.GetPendingBytes(1) > kRing / 2;
    };
    std::uint32_t seq = 1;
    for (; seq <= kFrames && std::chrono::steady_clock::now() < until; ++seq) {
        while (behind() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        const int length = 8 + int(rng() % 3000);
        makeFrame(frame, seq, length);
        // A refused frame is offered again, so that the readers' count of missed frames stays their own.
        while (!ring.OpenEntry(length))
            ++refused;
        ASSERT_TRUE(fillEntry(ring, frame, seq));
    }
    const std::uint32_t stored = seq - 1;
    // Both readers take the last frame before they stop.
    while (ring.GetPendingBytes(0) + ring.GetPendingBytes(1) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    done.store(true, std::memory_order_release);
    r0.join();
    r1.join();

    EXPECT_EQ(stored, kFrames);
    EXPECT_EQ(refused, 0) << "the writer was refused " << refused << " times in " << stored << " frames";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stats[i].frames.load(), long(stored)) << "reader " << i;
        EXPECT_EQ(stats[i].missed, 0) << "reader " << i;
        EXPECT_EQ(stats[i].bad, 0) << "reader " << i;
        EXPECT_EQ(stats[i].stale, 0) << "reader " << i;
    }
}

// A backup's reader, slow now and then, keeps its unread entries; the writer runs unpaced, waits while the ring
// has no room ahead of that reader, and the other reader is overtaken as a live view is. The backup's reader gets
// every frame, whole and in order, and is never moved on; the other never sees a torn or stale frame.
TEST(FrameRingStress, AKeepingReaderGetsEveryFrameOfAnUnpacedWriter)
{
    constexpr std::uint32_t kFrames = 100000;
    FrameRing ring(64 * 1024);
    ring.KeepUnread(1, true);
    std::atomic<bool> done{false};
    ReaderStats stats[2];

    std::thread r0([&] { readFrames(ring, 0, done, stats[0]); });
    std::thread r1([&] { readFrames(ring, 1, done, stats[1]); });

    std::mt19937 rng(13);
    std::vector<unsigned char> frame;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::uint32_t seq = 1;
    for (; seq <= kFrames && std::chrono::steady_clock::now() < until; ++seq) {
        const int length = 8 + int(rng() % 3000);
        makeFrame(frame, seq, length);
        // No room ahead of the backup's reader, or a frame the other reader holds: the frame waits.
        while (!(ring.RoomFor(length) && ring.OpenEntry(length)) && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        ASSERT_TRUE(fillEntry(ring, frame, seq));
    }
    const std::uint32_t stored = seq - 1;
    while (ring.GetPendingBytes(1) > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    done.store(true, std::memory_order_release);
    r0.join();
    r1.join();

    EXPECT_EQ(stored, kFrames);
    EXPECT_EQ(stats[1].frames.load(), long(stored));
    EXPECT_EQ(stats[1].missed, 0);
    EXPECT_FALSE(ring.ReaderSkipped(1));
    for (const ReaderStats &s : stats) {
        EXPECT_EQ(s.bad, 0);
        EXPECT_EQ(s.stale, 0);
    }
}
