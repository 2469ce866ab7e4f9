#include "client/net/FrameRing.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kRing = 1024;   // small, so that a few frames wrap it

// A live video frame whose data is `length` copies of `fill`, stamped with a time.
bool store(FrameRing &ring, int length, char fill, std::uint32_t ms = 0, std::uint32_t kind = FRAME_KIND_LIVE_VIDEO)
{
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = kind;
    h.dwSeconds = ms / 1000;
    h.wMilliseconds = std::uint16_t(ms % 1000);
    if (IsAudioFrameKind(kind))
        h.wBlockSize = std::uint16_t(length);
    else
        h.dwDataSize = std::uint32_t(length);
    const QByteArray data(length, fill);
    return ring.StoreStreamFrame(h, data.constData(), length, "ENDP");
}

// The fill byte of the next frame the reader gets, 0 for none.
char next(FrameRing &ring, int reader = 0)
{
    STREAM_FRAME_HEADER h;
    const char *p = ring.ReadFrame(reader, &h);
    return p ? p[0] : 0;
}

// The same, allowing one call that only resynchronises the reader.
char nextAcrossWrap(FrameRing &ring, int reader)
{
    const char c = next(ring, reader);
    return c ? c : next(ring, reader);
}

} // namespace

TEST(FrameRing, EntriesAreHeaderDataTrailerAndReadInOrderPerReader)
{
    FrameRing ring(kRing);
    EXPECT_EQ(next(ring), 0);   // no storage yet
    ASSERT_TRUE(store(ring, 100, 'a'));
    ASSERT_TRUE(store(ring, 10, 'b'));

    STREAM_FRAME_HEADER h;
    const char *p = ring.ReadFrame(0, &h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(h.dwEntrySize, 48u + 100 + 4);
    EXPECT_EQ(h.dwDataSize, 100u);
    EXPECT_EQ(QByteArray(p + 100, 4), "ENDP");
    EXPECT_EQ(next(ring), 'b');
    EXPECT_EQ(next(ring), 0);
    EXPECT_EQ(next(ring, 1), 'a');   // the other reader keeps its own place
    EXPECT_EQ(ring.GetPendingBytes(1), 48 + 10 + 4);
    EXPECT_EQ(ring.GetPendingBytes(0), 0);
}

TEST(FrameRing, OpenEntryIsInvisibleUntilCommitted)
{
    FrameRing ring(kRing);
    ASSERT_TRUE(ring.OpenEntry(8));
    ASSERT_TRUE(ring.Append("12345678", 8));
    EXPECT_EQ(next(ring), 0);
    EXPECT_EQ(ring.GetPendingBytes(0), 0);
    EXPECT_FALSE(ring.Append("x", 5));   // never past the entry
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_LIVE_AUDIO;
    h.wBlockSize = 8;
    EXPECT_FALSE(ring.CommitEntry(h));   // closing bytes still missing
    ASSERT_TRUE(ring.Append("ENDP", 4));
    ASSERT_TRUE(ring.CommitEntry(h));
    EXPECT_EQ(next(ring), '1');
}

TEST(FrameRing, WrapMarkerSendsReadersToOffsetZero)
{
    FrameRing ring(kRing);
    // 3 entries of 252 bytes fill 756 bytes; the fourth does not fit behind them with its marker.
    for (char c : {'a', 'b', 'c'})
        ASSERT_TRUE(store(ring, 200, c));
    EXPECT_EQ(next(ring), 'a');
    EXPECT_EQ(next(ring), 'b');
    EXPECT_EQ(next(ring), 'c');
    ASSERT_TRUE(store(ring, 300, 'd'));
    EXPECT_EQ(next(ring), 'd');   // the read that meets the wrap marker goes on to offset 0 of the next lap
    EXPECT_EQ(next(ring), 0);
}

TEST(FrameRing, OneReadPerStoredFrameKeepsUpOverManyLaps)
{
    // As a backup window reads: one read per frame stored, frames of sizes that leave the wrap marker at a
    // different place every lap. Not one frame may be missed, whatever the number of laps.
    FrameRing ring(kRing);
    int read = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(store(ring, 60 + (i * 37) % 140, char('a' + i % 26)));
        EXPECT_EQ(next(ring), char('a' + i % 26)) << i;
        read += ring.GetPendingBytes(0) == 0;
    }
    EXPECT_EQ(read, 2000);
}

TEST(FrameRing, ReaderRules)
{
    struct Case
    {
        const char *name;
        void (*act)(FrameRing &);
        char want;                // what reader 1 gets next
    };
    const Case cases[] = {
        {"two laps behind resyncs to the next new frame",
         [](FrameRing &r) {
             for (int i = 0; i < 10; ++i)   // 4 entries a lap
                 store(r, 200, char('a' + i));
             next(r, 1);   // old position, two laps behind: resync
             store(r, 200, 'z');
         },
         'z'},
        {"one lap behind reads the old entries the writer has not reached",
         [](FrameRing &r) {
             store(r, 200, 'a');
             store(r, 200, 'b');
             store(r, 200, 'c');
             next(r, 1);              // a
             store(r, 300, 'd');      // wraps over a's place only
         },
         'b'},
        {"one lap behind never reads what an aborted entry wrote over",
         [](FrameRing &r) {
             for (char c : {'a', 'b', 'c'})   // at 0, 252, 504
                 store(r, 200, c);
             next(r, 1);                      // a; reader 1 now waits at b, a lap behind from the wrap on
             r.ReleaseReader(1);
             store(r, 100, 'd');              // 756..908
             store(r, 100, 'e');              // wraps: 0..152
             ASSERT_TRUE(r.OpenEntry(200));   // 152..408, over b's header and the start of its data
             r.Advance(148);                  // received into b's data only, then the connection broke
             r.Append("XXXX", 4);
             r.AbortEntry();
         },
         0},   // resyncs instead of handing out b
        {"a kind outside the six is refused (Check Error) and the reader resyncs",
         [](FrameRing &r) {
             store(r, 10, 'x', 0, 13);
             store(r, 10, 'y');
             next(r, 1);
             store(r, 10, 'z');
         },
         'z'},
        {"data reaching past its entry is refused",
         [](FrameRing &r) {
             STREAM_FRAME_HEADER h;
             h.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
             h.dwDataSize = 500;    // but only 10 bytes stored
             r.StoreStreamFrame(h, "xxxxxxxxxx", 10);
             next(r, 1);
             store(r, 10, 'z');
         },
         'z'},
        {"reset over old storage returns nothing stale",
         [](FrameRing &r) {
             store(r, 10, 'a');
             store(r, 10, 'b');
             r.Reset();
         },
         0},
        {"a frame larger than the ring is refused and nothing changes",
         [](FrameRing &r) {
             store(r, 10, 'a');
             EXPECT_FALSE(store(r, kRing, 'b'));
         },
         'a'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrameRing ring(kRing);
        c.act(ring);
        EXPECT_EQ(nextAcrossWrap(ring, 1), c.want);
    }
}

TEST(FrameRing, EntryEndingFourBytesBeforeTheEndLosesNothing)
{
    FrameRing ring(kRing);
    for (int length : {200, 200, 200, 212})   // the last entry ends at 1020: only the marker fits behind it
        ASSERT_TRUE(store(ring, length, 'a'));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(next(ring), 'a');
    EXPECT_EQ(next(ring), 0);    // the empty marker in the ring's last word
    ASSERT_TRUE(store(ring, 10, 'e'));
    EXPECT_EQ(nextAcrossWrap(ring, 0), 'e');
}

TEST(FrameRing, EmptyPollsResyncAfter4097)
{
    FrameRing ring(kRing);
    store(ring, 10, 'a');
    next(ring);
    for (int i = 0; i < 4097; ++i)
        next(ring);
    EXPECT_EQ(ring.EmptyPolls(), 4097);
    next(ring);   // the 4,098th resyncs and restarts the count
    EXPECT_EQ(ring.EmptyPolls(), 0);
}

TEST(FrameRing, EntryLimitIsTheSameInEveryLap)
{
    // The largest accepted entry is read both in the writer's lap and one lap behind.
    const int data = FrameRing::kDefaultMaxEntry - 48 - 4;
    for (bool lapBehind : {false, true}) {
        FrameRing ring(4 * 1024 * 1024);
        if (lapBehind) {
            ASSERT_TRUE(store(ring, 200000, 'a'));
            EXPECT_EQ(next(ring), 'a');
            ASSERT_TRUE(store(ring, data, 'b'));
            ASSERT_TRUE(store(ring, 300000, 'c'));    // wraps; 'b' is now one lap behind the writer
        } else {
            ASSERT_TRUE(store(ring, data, 'b'));
        }
        EXPECT_EQ(next(ring), 'b') << lapBehind;
    }
    FrameRing ring(4 * 1024 * 1024);
    ASSERT_TRUE(store(ring, data + 1, 'x'));
    EXPECT_EQ(next(ring), 0);
}

TEST(FrameRing, CurrentReaderJumpsToTheNewestWhenLagging)
{
    FrameRing ring(kRing * 4);
    store(ring, 10, 'a', 1000);
    store(ring, 10, 'b', 1100);
    store(ring, 10, 'c', 1600);
    STREAM_FRAME_HEADER h;
    const char *p = ring.ReadCurrentFrame(0, &h);     // 'a' is 600 ms behind 'c': returned, then resync
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 'a');
    EXPECT_EQ(ring.ReadCurrentFrame(0, &h), nullptr); // 'b' is skipped
    store(ring, 10, 'd', 1700);
    p = ring.ReadCurrentFrame(0, &h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 'd');
}

TEST(FrameRing, WriterNeverOverwritesAFrameAReaderHolds)
{
    FrameRing ring(kRing);
    store(ring, 200, 'a');
    store(ring, 200, 'b');
    store(ring, 200, 'c');
    STREAM_FRAME_HEADER h;
    const char *held = ring.ReadFrame(1, &h);   // reader 1 holds 'a' at offset 0
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(store(ring, 300, 'd'));        // would overwrite 'a': dropped
    EXPECT_EQ(held[0], 'a');
    EXPECT_EQ(held[199], 'a');
    ring.ReleaseReader(1);
    EXPECT_TRUE(store(ring, 300, 'e'));
    EXPECT_EQ(nextAcrossWrap(ring, 0), 0);   // 'a' is gone; reader 0 resyncs instead of reading 'e' as 'a'
    store(ring, 10, 'f');
    EXPECT_EQ(next(ring, 0), 'f');
}

TEST(FrameRing, PendingBytesAcrossLaps)
{
    FrameRing ring(kRing);
    EXPECT_EQ(ring.GetPendingBytes(0), 0);
    store(ring, 200, 'a');
    store(ring, 200, 'b');
    store(ring, 200, 'c');
    EXPECT_EQ(ring.GetPendingBytes(0), 3 * 252);
    next(ring);
    next(ring);
    next(ring);
    store(ring, 300, 'd');   // wraps: the reader is at the marker, one lap behind
    EXPECT_EQ(ring.GetPendingBytes(0), kRing - 3 * 252 + 352);
}

TEST(FrameRing, WriterHoldsBackBeforeTheUnreadEntriesOfAKeepingReader)
{
    // A backup's reader that has fallen behind and holds no pin (it peeked elsewhere): the writer that comes round
    // to its unread entries is told that there is no room, and every entry is read in order once it reads on.
    FrameRing ring(kRing);
    ring.KeepUnread(0, true);
    for (char c : {'a', 'b', 'c'})   // at 0, 252, 504
        ASSERT_TRUE(store(ring, 200, c));
    EXPECT_EQ(next(ring), 'a');
    ring.ReleaseReader(0);
    EXPECT_TRUE(ring.RoomFor(200));  // over a's place only
    ASSERT_TRUE(store(ring, 200, 'd'));
    EXPECT_FALSE(ring.RoomFor(200)); // would reach b
    EXPECT_FALSE(store(ring, 200, 'e'));
    EXPECT_EQ(next(ring), 'b');
    ring.ReleaseReader(0);
    ASSERT_TRUE(ring.RoomFor(200));
    ASSERT_TRUE(store(ring, 200, 'e'));
    for (char c : {'c', 'd', 'e'})
        EXPECT_EQ(next(ring), c);
    EXPECT_FALSE(ring.ReaderSkipped(0));
    // A reader that keeps nothing is overtaken as before (the live view).
    FrameRing live(kRing);
    for (char c : {'a', 'b', 'c', 'd', 'e'})
        ASSERT_TRUE(store(live, 200, c));
}

TEST(FrameRing, AKeepingReaderMovedOnPastUnreadEntriesIsMarked)
{
    FrameRing ring(kRing);
    ring.KeepUnread(1, true);
    for (char c : {'a', 'b'})
        ASSERT_TRUE(store(ring, 200, c));
    EXPECT_EQ(next(ring, 1), 'a');
    EXPECT_EQ(next(ring, 1), 'b');
    ring.ResetReader(1);    // at the writer's head: nothing passed over
    EXPECT_FALSE(ring.ReaderSkipped(1));
    ASSERT_TRUE(store(ring, 200, 'c'));
    ring.ResetReader(1);    // c passed over unread
    EXPECT_TRUE(ring.ReaderSkipped(1));
    ring.KeepUnread(1, true);
    EXPECT_FALSE(ring.ReaderSkipped(1));
}
