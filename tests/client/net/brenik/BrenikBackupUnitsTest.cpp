// The parts of a Brenik backup without a connection: the request bytes, the frame header records, the paging
// through a second (time order, batches, giving up, waiting for the tab, the end of the range, going on after a
// loss), the size query and the frames put into the ring.
#include "client/net/brenik/BrenikBackupRequests.h"
#include "client/net/brenik/BrenikBackupSize.h"
#include "client/net/brenik/BrenikBackupWriter.h"
#include "client/net/brenik/BrenikHeaderRecord.h"
#include "client/net/brenik/BrenikPaging.h"
#include "tests/client/net/brenik/BrenikTestFrames.h"

#include <gtest/gtest.h>

using namespace BrenikTestFrames;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the expected bytes can be
// grouped by field with spaces.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

const TIMESTRUCT kAt {2026, 12, 17, 10, 20, 30, {}};

// A frame header record as the recorder lists it.
QByteArray record(int kind, quint32 size, quint32 seconds, int ms, quint32 place, quint32 keyPlace = 0,
                  quint32 keySize = 0)
{
    // A record is 336 bytes long; lists are these laid end to end, which is why the tests address
    // the second one at offset 336.
    QByteArray r(336, '\0');
    // The mark of a valid record: readList() stops at a record without it.
    put32(r, 0, 0x1FF);
    // The size starts at bit 1 of byte 5 and runs on through byte 7, low bits first: 300 is stored
    // as 600, bytes 58 02 00. The kind in byte 16 is shifted in the same way.
    r[5] = char(size << 1);
    r[6] = char(size >> 7);
    r[7] = char(size >> 15);
    put32(r, 12, seconds);
    r[16] = char(kind << 1);
    r[18] = char(ms);
    r[19] = char(ms >> 8);
    put32(r, 20, place);
    // Where the group's key frame lies and, from byte 36, its size, this time unshifted. The
    // reader builds a missing key frame from these two.
    put32(r, 28, keyPlace);
    r[36] = char(keySize);
    r[37] = char(keySize >> 8);
    r[38] = char(keySize >> 16);
    return r;
}

QByteArray indexReply(int unit, int highest, int channel, quint32 place)
{
    // A 28-byte head and one 16-byte entry.
    QByteArray f = frame(33, 28 + 16);
    f[12] = char(unit);
    f[14] = char(highest);
    f[16] = 18;
    f[17] = char(channel);
    // With place 0 the entry stays all zero, which the paging takes as nothing recorded for this
    // channel.
    if (place) {
        put32(f, 28, 1000 + place); // a running count: not zero
        put32(f, 36, 77);
        put32(f, 40, place);
    }
    return f;
}

// The reply to a request, repeating its bytes 12-35, with a payload behind.
QByteArray ssfReply(const QByteArray& request, const QByteArray& payload)
{
    // Header lists and frame data both come as command 103 with the payload from byte 36.
    QByteArray f = frame(103, 36 + int(payload.size()));
    // The repeated bytes are what the paging matches a reply to its request by; the replacement
    // has the same length, so the payload stays in place.
    f.replace(12, 24, request.mid(12, 24));
    f.replace(36, payload.size(), payload);
    return f;
}

// Multi-byte fields are little-endian. The date is the decimal number 20261217, 0x01352961, hence
// the bytes 61 29 35 01.
TEST(BrenikBackupRequests, Bytes)
{
    // 10:20:30 is 37230 s; with 32 added and times 16 that makes 596192 or 0x918E0, seen below as
    // e0 18 09 00.
    EXPECT_EQ(BrenikBackupRequests::timeField(10, 20, 30), quint32((10 * 3600 + 20 * 60 + 30 + 32) * 16));
    EXPECT_EQ(BrenikBackupRequests::index(1, 16, 3, kAt),
              hex("00000020 00a1 2000 00 240000 0100 1000 12 01 00 03 61293501 00000000 e0180900 10000000"));
    EXPECT_EQ(BrenikBackupRequests::size(2, 5, kAt, 23, 59, 59),
              hex("00000020 00a1 2000 00 240000 00000000 12 02 00 05 61293501 00000000 f0191500 10000000"));

    // Only the second half of the 16-byte index entry goes into the request.
    QByteArray entry = hex("0102030405060708 44332211 aa998877");
    // 0x57 holds 2 in its top three bits and 0x17 below. The request carries the 2 in byte 16 and
    // the last entry byte as 17.
    entry[15] = char(0x40 | 0x17); // unit 2 in the top bits
    // The bytes 80 34 00 are 13440, the room for 40 records of 336 bytes.
    EXPECT_EQ(BrenikBackupRequests::headerList(4, entry, 9),
              hex("00000020 00a1 6600 00 240000 04000000 02 803400 44332211 aa998817 0900 0000 00000000"));

    // The size 70000 is 0x11170 and goes out unshifted as 70 11 01, though the record holds it
    // shifted by one bit.
    const QByteArray r = record(1, 70000, 5, 250, 0x12345678, 0, 0);
    QByteArray withPlace = r;
    put32(withPlace, 24, 0xCAFEF00D);
    // Byte 39 is the first-frame flag, which ends up in the request's last field.
    withPlace[39] = 1;
    EXPECT_EQ(BrenikBackupRequests::frameData(3, 1, withPlace, 24, 7, 12),
              hex("00000020 00a1 6600 00 240000 03000000 01 701101 78563412 0df0feca 1800 0700 0c00 0100"));
}

// The list starts with a dependent picture, so its key frame at 0xB2 must be put in front. Of the
// five records given, the three before the unmarked one are kept, which makes four with the key
// frame.
TEST(BrenikHeaderRecord, ListWithTheKeyFrameInFront)
{
    QByteArray payload = record(0, 300, 100, 0, 0xA1, 0xB2, 9000) + record(0, 200, 100, 100, 0xA2, 0xB2, 9000)
                         + record(1, 9000, 100, 200, 0xB3, 0xB3, 9000);
    QByteArray unmarked = record(0, 10, 100, 300, 0xA4);
    put32(unmarked, 0, 0);
    payload += unmarked + record(0, 10, 100, 400, 0xA5);
    payload[336 + 39] = 1; // a first-frame flag from the recorder, which only the client sets

    const QList<QByteArray> list = BrenikHeaderRecord::readList(payload, 5, true, 40);
    ASSERT_EQ(list.size(), 4) << "the list ends at the unmarked record, after the key frame put in front";
    const QByteArray& key = list[0];
    EXPECT_EQ(BrenikHeaderRecord::kind(key), 1);
    EXPECT_EQ(BrenikHeaderRecord::dataSize(key), 9000u);
    EXPECT_EQ(BrenikHeaderRecord::locator(key), 0xB2u);
    EXPECT_TRUE(BrenikHeaderRecord::firstFrame(key));
    // The key frame put in front takes the time of the first record, 100 s and 0 ms.
    EXPECT_EQ(BrenikHeaderRecord::timeMs(key), 100000);
    for (int i = 0; i < 4; ++i) {
        // The low five bits of byte 4 carry the channel passed to readList().
        EXPECT_EQ(quint8(list[i][4]) & 0x1F, 5) << i;
        if (i > 0)
            EXPECT_FALSE(BrenikHeaderRecord::firstFrame(list[i])) << i;
    }
    EXPECT_EQ(BrenikHeaderRecord::dataSize(list[1]), 300u);
    EXPECT_EQ(BrenikHeaderRecord::milliseconds(list[2]), 100);

    struct Case {
        int firstKind;
        bool keyInFront;
        qsizetype records;
    } cases[] = {{0, false, 1}, {1, true, 1}, {3, true, 1}, {2, true, 2}};
    // A key frame is added when the list starts with kind 0 or 2 and the caller wants one; kinds 1
    // and 3 are left as they come.
    for (const Case& c : cases)
        EXPECT_EQ(BrenikHeaderRecord::readList(record(c.firstKind, 5, 1, 0, 1, 2, 3), 0, c.keyInFront, 40).size(),
                  c.records) << c.firstKind << c.keyInFront;
}

// Drives a paging of two cameras on one storage unit through the index and header stages.
struct Paging {
    // The order is start(), dataStage() on p, then answer(); after a resume, reachData() takes the
    // place of start(). Requests pass through take() so that they gather in sent.
    BrenikPaging p;
    QList<QByteArray> sent;

    BrenikPaging::Action take(BrenikPaging::Action a)
    {
        sent += a.send;
        return a;
    }
    void start(const QList<QList<QByteArray>>& lists, bool audio = false)
    {
        BrenikPaging::Setup s;
        s.channels = 2;
        s.units = 1;
        s.mask = 0x3;
        s.audio = audio;
        // The range covers two seconds, so finishing the first does not end the backup.
        TIMESTRUCT to = kAt;
        to.btSecond = 31;
        take(p.start(s, kAt, to));
        reachData(lists);
    }
    void reachData(const QList<QList<QByteArray>>& lists)
    {
        const int highest = int(lists.size()) - 1;
        for (int c = 0; c <= highest; ++c) {
            // The header stage may begin only when the last channel's index reply is in, and the
            // data stage likewise after the last header list.
            const BrenikPaging::Action a = take(p.onIndex(indexReply(0, highest, c, 0x100 + c)));
            ASSERT_EQ(a.headerStage, c == highest);
        }
        // Drops the index requests, so that sent[c] below is the header request of channel c.
        sent.clear();
        take(p.headerStage());
        ASSERT_EQ(sent.size(), lists.size());
        const QList<QByteArray> requests = sent;
        for (int c = 0; c <= highest; ++c) {
            const QByteArray reply = ssfReply(requests[c], lists[c].isEmpty() ? QByteArray() : lists[c].join());
            ASSERT_TRUE(p.isHeaderList(c, reply));
            const BrenikPaging::Action a = take(p.onHeaderList(c, QByteArrayView(reply).sliced(36)));
            ASSERT_EQ(a.dataStage, c == highest);
        }
        sent.clear();
    }
    // Answers every data request sent so far; returns the last action.
    BrenikPaging::Action answer()
    {
        BrenikPaging::Action last;
        // Copied and cleared first, because take() may add new requests to sent while the loop
        // runs.
        const QList<QByteArray> requests = sent;
        sent.clear();
        for (const QByteArray& r : requests) {
            // The payload has just the size asked for.
            const auto frame = p.frameOf(ssfReply(r, QByteArray(int(sizeAsked(r)), 'd')));
            EXPECT_TRUE(frame.has_value());
            if (frame)
                last = take(p.onFrameDone(*frame, true));
        }
        return last;
    }
    // Bytes 17 to 19 of a data request, low byte first.
    static quint32 sizeAsked(const QByteArray& r) { return quint8(r[17]) | quint8(r[18]) << 8 | quint8(r[19]) << 16; }
};

// One key frame followed by dependent pictures, all in second 1000. Each has its own place, so
// that frames can be told apart, and firstMs shifts one channel against another.
QList<QByteArray> frames(int channel, int count, int stepMs, int firstMs = 0)
{
    QList<QByteArray> l;
    for (int i = 0; i < count; ++i)
        l.append(record(i == 0 ? 1 : 0, 100 + channel, 1000, firstMs + i * stepMs, 0x1000 + 16 * channel + i));
    return l;
}

// Two channels of 12 frames give 24 requests, sent as 10, 10 and 4. A new batch waits until the
// one before is fully answered.
TEST(BrenikPaging, TimeOrderInBatchesOfTen)
{
    Paging t;
    t.start({frames(0, 12, 80), frames(1, 12, 80, 40)});

    Paging equal;
    equal.start({frames(0, 3, 100), frames(1, 3, 100)});
    equal.take(equal.p.dataStage(0, true));
    ASSERT_EQ(equal.sent.size(), 6);
    const int channels[] = {1, 0, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(quint8(equal.sent[i][12]), channels[i]) << "equal times: the higher channel first, " << i;
        // Byte 32 numbers the frames of the second from 1 and byte 28 gives their total.
        EXPECT_EQ(quint8(equal.sent[i][32]), i + 1);
        EXPECT_EQ(quint8(equal.sent[i][28]), 6);
    }
    EXPECT_TRUE(equal.answer().nextSecond);

    BrenikPaging::Action a = t.take(t.p.dataStage(0, true));
    EXPECT_EQ(t.sent.size(), 10);
    EXPECT_EQ(a.dataTimerMs, 1);
    const QList<QByteArray> batch = t.sent;
    // The tick sends nothing, so sent still holds the first batch.
    EXPECT_TRUE(t.take(t.p.dataStage(1, true)).send.isEmpty()) << "nothing more while replies are missing";
    t.sent = batch;
    EXPECT_FALSE(t.answer().nextSecond);
    t.take(t.p.dataStage(2, true));
    EXPECT_EQ(t.sent.size(), 10);
    t.answer();
    t.take(t.p.dataStage(3, true));
    EXPECT_EQ(t.sent.size(), 4);
    EXPECT_TRUE(t.answer().nextSecond) << "the 24th reply ends the second";
}

// Once data has been asked for, silence fails the whole backup, because skipping the second would
// leave a gap in the range.
TEST(BrenikPaging, DataThatNeverComesFailsTheBackup)
{
    Paging t;
    t.start({frames(0, 12, 80), frames(1, 12, 80, 40)});
    t.take(t.p.dataStage(1000, true));
    ASSERT_EQ(t.sent.size(), 10);
    // One reply of the batch arrives late; the wait counts from it.
    const QList<QByteArray> batch = t.sent;
    // onFrameDone() takes no time, so the wait starts anew at the next tick, 101000.
    t.sent = {batch.first()};
    t.answer();
    EXPECT_EQ(t.p.dataStage(1000 + 100000, true).dataTimerMs, 30);
    // 200 s after the requests but 100 s after the restarted wait.
    EXPECT_EQ(t.p.dataStage(1000 + 200000, true).dataTimerMs, 30) << "180 s have not passed since the last reply";
    // At 281000 exactly 180 s have passed since 101000, which is enough to give up.
    const BrenikPaging::Action a = t.p.dataStage(1000 + 100000 + BrenikPaging::kAbandonMs, true);
    EXPECT_TRUE(a.failed);
    EXPECT_FALSE(a.nextSecond) << "the second is not skipped";
    EXPECT_EQ(a.dataTimerMs, -1);
}

TEST(BrenikPaging, EmptySecondsAbandonBackpressureAndTheEnd)
{
    // Nothing recorded: the index stage finds no entry and the next second follows after 1 ms.
    Paging empty;
    BrenikPaging::Setup s;
    s.channels = 2;
    s.units = 1;
    s.mask = 0x3;
    // Start and end are equal, which is a range of one second.
    empty.take(empty.p.start(s, kAt, kAt));
    empty.take(empty.p.onIndex(indexReply(0, 1, 0, 0)));
    empty.take(empty.p.onIndex(indexReply(0, 1, 1, 0)));
    EXPECT_EQ(empty.p.headerStage().nextSecondTimerMs, 1);

    // A stage that never completes is given up after 180 s.
    Paging stuck;
    // No index reply is given, so no data request is outstanding. That is why running out of time
    // moves on to the next second here instead of failing.
    stuck.take(stuck.p.start(s, kAt, kAt));
    // The first tick starts the wait at 5000; one millisecond short of 180 s still waits.
    EXPECT_EQ(stuck.p.dataStage(5000, true).dataTimerMs, 30);
    EXPECT_EQ(stuck.p.dataStage(5000 + 179999, true).dataTimerMs, 30);
    EXPECT_TRUE(stuck.p.dataStage(5000 + 180000, true).nextSecond);

    // More than 1 MiB unread holds the next second once the tab reads; the range of one second then waits at
    // its end for 30 ticks and an empty ring.
    Paging t;
    t.p.start(s, kAt, kAt);
    // 2 MiB unread is over the limit: the paging asks to be called again in 30 ms and sends
    // nothing.
    BrenikPaging::Action a = t.p.nextSecond(2 << 20, true);
    EXPECT_EQ(a.nextSecondTimerMs, 30);
    EXPECT_TRUE(a.send.isEmpty());
    for (int tick = 0; tick < 30; ++tick) {
        a = t.p.nextSecond(0, true);
        ASSERT_EQ(a.nextSecondTimerMs, 100) << tick;
        ASSERT_FALSE(a.finished);
    }
    // The 30 ticks are over, but 5 unread bytes still hold the end back.
    EXPECT_EQ(t.p.nextSecond(5, true).nextSecondTimerMs, 100) << "the tab has not read everything";
    EXPECT_TRUE(t.p.nextSecond(0, true).finished);
    EXPECT_FALSE(t.p.resumePoint().has_value()) << "a loss now completes the backup";
}

// In time order the frames are channel 0 at 0 ms, channel 1 at 50, channel 0 at 100, channel 1 at
// 150 and so on. The first three are stored before the loss, so 5 of 8 remain.
TEST(BrenikPaging, GoesOnAfterALossWithoutRepeatingStoredFrames)
{
    Paging t;
    t.start({frames(0, 4, 100), frames(1, 4, 100, 50)});
    t.take(t.p.dataStage(0, true));
    ASSERT_EQ(t.sent.size(), 8);
    t.sent = t.sent.mid(0, 3); // three frames arrive, then the line goes dead
    t.answer();
    ASSERT_TRUE(t.p.resumePoint().has_value());
    EXPECT_EQ(*t.p.resumePoint(), kAt) << "the second is not complete: it is fetched again";

    // Resuming begins again at the index stage, as the stored frames can be recognised only once
    // the header lists are back.
    t.take(t.p.resume(kAt));
    ASSERT_EQ(t.sent.size(), 2) << "index requests of both channels";
    t.sent.clear();
    t.reachData({frames(0, 4, 100), frames(1, 4, 100, 50)});
    t.take(t.p.dataStage(0, true));
    ASSERT_EQ(t.sent.size(), 5);
    // Total and numbering cover just the frames still to fetch: 5, starting again at 1.
    EXPECT_EQ(quint8(t.sent[0][28]), 5);
    EXPECT_EQ(quint8(t.sent[0][32]), 1);
    EXPECT_EQ(quint8(t.sent[0][12]), 1) << "channel 0 at 0 ms, channel 1 at 50 ms and channel 0 at 100 ms are in";
    EXPECT_TRUE(t.answer().nextSecond);

    TIMESTRUCT next = kAt;
    next.btSecond = 31;
    t.p.nextSecond(0, true);
    EXPECT_EQ(t.p.current(), next);
    // With the second complete, a further loss must not fetch it again.
    EXPECT_FALSE(t.p.resumePoint() == std::optional<TIMESTRUCT>(kAt));
}

TEST(BrenikBackupSize, DifferencesAndTotals)
{
    BrenikBackupSize size;
    TIMESTRUCT to = kAt;
    to.btMinute = 25;
    // Eight units, each with two cameras and one sound channel, and two requests per channel: 48.
    const QList<QByteArray> requests = size.requests(kAt, to, 8, 2, true);
    ASSERT_EQ(requests.size(), 8 * 3 * 2);
    // The end is asked before the start, and both are widened to whole minutes: 10:25:59 and
    // 10:20:00 for a range from 10:20:30.
    EXPECT_EQ(requests[0], BrenikBackupRequests::size(0, 0, kAt, 10, 25, 59));
    EXPECT_EQ(requests[1], BrenikBackupRequests::size(0, 0, kAt, 10, 20, 0));

    const auto reply = [](int channel, quint64 value) {
        QByteArray f = frame(33, 28 + 16);
        f[16] = 18;
        f[17] = char(channel);
        put32(f, 28, quint32(value));
        put32(f, 32, quint32(value >> 32));
        return f;
    };
    // Per unit: channel 0 from 5000 to 1000; channel 1 answers 0 first (kept as 1) and 0 then; sound 300 to 100.
    for (int unit = 0; unit < 8; ++unit) {
        // The high word leaves no trace in the total: each unit adds 5000 - 1000 = 4000.
        EXPECT_FALSE(size.onReply(reply(0, 0x100000000ull + 5000)));
        EXPECT_FALSE(size.onReply(reply(0, 1000)));
        EXPECT_FALSE(size.onReply(reply(1, 0)));
        EXPECT_EQ(size.at(unit, 1), 1u);
        EXPECT_FALSE(size.onReply(reply(1, 0)));
        EXPECT_FALSE(size.onReply(reply(2, 300)));
        // True comes only with the last answer of the last unit.
        EXPECT_EQ(size.onReply(reply(2, 100)), unit == 7);
    }
    EXPECT_EQ(size.totals()[0], 8u * 4000u);
    EXPECT_EQ(size.totals()[1], 0u);
    EXPECT_EQ(size.totals()[2], 200u) << "the sound channel is not totalled over the units";

    // Equal answers make 0; a short reply is not taken.
    size.requests(kAt, to, 1, 1, false);
    QByteArray shortReply = reply(0, 7);
    shortReply.truncate(40);
    // The length field is cut along with the data, so the frame agrees with itself and is refused
    // for its short entry alone.
    shortReply[9] = 40;
    EXPECT_FALSE(size.onReply(shortReply));
    EXPECT_FALSE(size.onReply(reply(0, 7)));
    EXPECT_TRUE(size.onReply(reply(0, 7)));
    EXPECT_EQ(size.totals()[0], 0u);
}

TEST(BrenikBackupWriter, VideoCountsKeyCutAndSoundPerChannel)
{
    FrameRing ring(1 << 20, 0);
    BrenikBackupWriter w;
    BrenikBackupWriter::Recorder r;
    r.channels = 3;
    r.modelCode = 8;
    // Channel 2's map byte names a block beyond any record (and beyond a 32-bit mask).
    r.audioMap = {0, 2, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // All three channels are enabled, so channel 2 stays silent because of its map byte and not
    // the mask.
    r.audioMask = 0x7;
    w.setRecorder(r);

    // A key frame fetched as the first frame keeps its parameter sets and IDR slice, not what follows it.
    const QByteArray idr = hex("00000001 67420028 00000001 68ce3c80 00000001 65888400 11223344");
    // Type 6 is supplemental information, the part behind the IDR slice that must be cut away.
    const QByteArray key = idr + hex("00000001 06050102 03040506");
    QByteArray first = record(1, quint32(key.size()), 50, 0, 1, 1, quint32(key.size()));
    first[39] = 1;
    EXPECT_TRUE(w.write(ring, 0, first, key));
    // A refused picture uses up no index: the next one stored gets 1.
    EXPECT_FALSE(w.write(ring, 0, record(0, 500, 50, 100, 2, 1), QByteArray(499, 'x'))) << "data shorter than said";
    EXPECT_TRUE(w.write(ring, 0, record(0, 4, 50, 100, 2, 1), hex("00000001")));
    // The key frame's place tells the groups apart: 9 instead of 1 raises the group number to 2.
    EXPECT_TRUE(w.write(ring, 0, record(0, 4, 50, 200, 3, 9), hex("00000001"))) << "another group";
    QByteArray sound(16416, '\0');
    // Blocks of 1024 bytes begin at byte 28 and are filled with their number plus one. Channel 1
    // maps to block 2, so its sound must start with 3.
    for (int b = 0; b < 16; ++b)
        sound.replace(28 + 1024 * b, 1024, QByteArray(1024, char(b + 1)));
    // One record holds the sound of all cameras and comes under the channel number after the last
    // camera, here 3.
    EXPECT_TRUE(w.write(ring, 3, record(3, quint32(sound.size()), 50, 300, 4), sound));
    EXPECT_FALSE(w.write(ring, 3, record(3, 1000, 50, 300, 5), QByteArray(1000, 's'))) << "no blocks in it";
    EXPECT_FALSE(w.refused()) << "a record of nothing is not a frame the ring refused";

    struct Want {
        quint32 kind;
        int channel;
        qsizetype size;
        int gop, index, first;
        char firstByte;
    } want[] = {
        {FRAME_KIND_BACKUP_VIDEO, 0, idr.size() + 4, 1, 0, 1, 0}, // the walk's end: the next start code
        {FRAME_KIND_BACKUP_VIDEO, 0, 4, 1, 1, 0, 0},
        {FRAME_KIND_BACKUP_VIDEO, 0, 4, 2, 2, 0, 0},
        {FRAME_KIND_BACKUP_AUDIO, 0, 1024, 0, 0, 0, 1},
        {FRAME_KIND_BACKUP_AUDIO, 1, 1024, 0, 0, 0, 3},
    };
    STREAM_FRAME_HEADER h;
    for (const Want& x : want) {
        // Frames come back in the order they were written, one sound frame per channel.
        const char* d = ring.ReadFrame(0, &h);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(h.dwFrameKind, x.kind);
        EXPECT_EQ(h.btChannel, x.channel);
        EXPECT_EQ(quint8(d[6]), 103);
        if (x.kind == FRAME_KIND_BACKUP_VIDEO) {
            EXPECT_EQ(h.dwDataSize, quint32(x.size));
            EXPECT_EQ(h.btGopID, x.gop);
            EXPECT_EQ(h.wFrameIndex, x.index);
            EXPECT_EQ(h.btFirstFrame, x.first);
            EXPECT_EQ(h.dwSeconds, 50u);
        } else {
            EXPECT_EQ(h.wBlockSize, x.size);
            EXPECT_EQ(d[h.wDataOffset], x.firstByte);
            EXPECT_EQ(h.wMilliseconds, 300);
        }
    }
    EXPECT_EQ(ring.ReadFrame(0, &h), nullptr) << "channel 2 has no sound";
}

// A picture, or a channel's sound, that the ring refuses (its place still held by a reader a lap behind) is told
// apart from a record that holds nothing to store.
TEST(BrenikBackupWriter, FrameTheRingRefusesIsTold)
{
    // Small enough that a few pictures of 1000 bytes bring the writer round to the start again.
    FrameRing ring(4096, 0);
    BrenikBackupWriter w;
    BrenikBackupWriter::Recorder r;
    r.channels = 1;
    r.modelCode = 8;
    r.audioMap[0] = 0;
    r.audioMask = 0x1;
    w.setRecorder(r);
    const QByteArray picture(1000, 'p');
    EXPECT_TRUE(w.write(ring, 0, record(0, 1000, 50, 0, 1, 1), picture));
    STREAM_FRAME_HEADER h;
    ASSERT_NE(ring.ReadFrame(1, &h), nullptr); // reader 1 keeps the first picture
    int stored = 1;
    // Each picture is 100 ms later. The limit of 10 ends the test if the ring never refuses one.
    while (w.write(ring, 0, record(0, 1000, 50, 100 * stored, 2, 1), picture))
        ASSERT_LT(++stored, 10);
    EXPECT_TRUE(w.refused()) << "after " << stored << " pictures";
    QByteArray sound(16416, '\0');
    // The ring is still blocked, so the one sound block of this record is refused as well.
    EXPECT_FALSE(w.write(ring, 1, record(3, quint32(sound.size()), 50, 900, 4), sound));
    EXPECT_TRUE(w.refused()) << "the sound";
    // Once the reader lets go, the place is free again; the next write succeeds and clears
    // refused(), which speaks of the latest write.
    ring.ReleaseReader(1);
    EXPECT_TRUE(w.write(ring, 0, record(0, 1000, 51, 0, 3, 1), picture));
    EXPECT_FALSE(w.refused());
}

}
