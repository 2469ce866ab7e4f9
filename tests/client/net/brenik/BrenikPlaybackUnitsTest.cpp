// The Brenik record map, play commands and pacing, with frames written byte by byte from the protocol tables.
#include "client/net/brenik/BrenikLogin.h"
#include "client/net/brenik/BrenikPacer.h"
#include "client/net/brenik/BrenikPlayControl.h"
#include "client/net/brenik/BrenikRecordMap.h"
#include "tests/client/net/brenik/BrenikTestFrames.h"

#include <gtest/gtest.h>

using namespace BrenikTestFrames;

namespace {

// Omitted parts default to zero, so a bare date means midnight, as in the day a table is requested
// for. Values are narrowed without a range check, so callers must pass ones that fit the fields.
TIMESTRUCT at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    TIMESTRUCT t;
    t.wYear = quint16(y);
    t.btMonth = quint8(mo);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    t.btMinute = quint8(mi);
    t.btSecond = quint8(s);
    return t;
}

// Each day takes 9 bytes from offset 28, of which 8 are its text. Pass exactly 8 characters per
// day, even for a malformed one: another length would make the replace shift what follows and
// change the frame's size.
QByteArray dates(const QList<QByteArray>& days)
{
    QByteArray f = frame(33, 28 + 9 * int(days.size()), 0, 0);
    f[16] = 9;
    for (qsizetype i = 0; i < days.size(); ++i)
        f.replace(28 + 9 * i, 8, days[i]);
    return f;
}

// An hour block of one channel: first-kind minutes and second-kind minutes of one hour.
QByteArray hourBlock(int channel, quint32 mode, int hour, quint64 first, quint64 second, int blockBytes = 512)
{
    QByteArray f = frame(33, 28 + blockBytes);
    f[16] = 18;
    f[17] = char(channel);
    if (blockBytes >= 512) {
        put32(f, 28 + 20, mode);
        // A 60-minute mask is split into two words, low one first, with minute m at bit m. Minute
        // 5 is bit 5 of the first word, while minute 40 would be bit 8 of the second. The
        // second-kind masks follow in a parallel run of 24 hours, 200 bytes further on.
        put32(f, 28 + 24 + 8 * hour, quint32(first));
        put32(f, 28 + 28 + 8 * hour, quint32(first >> 32));
        put32(f, 28 + 224 + 8 * hour, quint32(second));
        put32(f, 28 + 228 + 8 * hour, quint32(second >> 32));
    }
    return f;
}

// Here the minute counts from midnight and the bits are channels, the reverse of an hour block.
// 10:05 is minute 605, so its first-kind mask is at 28 + 1210 and its second-kind mask 2880 bytes
// later, low byte first.
QByteArray minuteMasks(int minute, quint16 first, quint16 second)
{
    QByteArray f = frame(33, 28 + 4 * 1440);
    f[16] = 21;
    f[28 + 2 * minute] = char(first);
    f[28 + 2 * minute + 1] = char(first >> 8);
    f[28 + 2880 + 2 * minute] = char(second);
    f[28 + 2880 + 2 * minute + 1] = char(second >> 8);
    return f;
}

}

TEST(BrenikRecordMap, DatesMergedOverUnitsAndReplacedByTheRecorderList)
{
    BrenikRecordMap map;
    EXPECT_TRUE(map.dateRequests().isEmpty()) << "no storage unit";
    map.setUnits(3);
    const QList<QByteArray> requests = map.dateRequests();
    ASSERT_EQ(requests.size(), 3);
    // The kind, 9, and the unit index, 2, are the sole difference from an empty 36-byte frame; hex
    // position 32 is byte 16.
    EXPECT_EQ(requests[2].toHex(), frame(32, 36).toHex().replace(32, 4, "0902"));
    EXPECT_FALSE(map.onDates(dates({"20240305", "20240307"})));
    // None of these adds a day: the first is already listed, the second is not all digits and the
    // third is no calendar date. The answer still counts, so the third one below completes the
    // set.
    EXPECT_FALSE(map.onDates(dates({"20240307", "2024x301", "20240230"})));
    EXPECT_TRUE(map.onDates(dates({"20240301"})));
    ASSERT_EQ(map.dates().size(), 3);
    // Days stay in order of arrival: the earliest date came last and is at index 2.
    EXPECT_EQ(map.dates()[2], at(2024, 3, 1));
    EXPECT_FALSE(map.onEmptyDates()) << "every answer is in";

    // This list replaces what the units reported instead of merging with it, and its repeated date
    // is kept twice.
    QByteArray list = frame(151, 32 + 8);
    put32(list, 32, 20231224);
    put32(list, 36, 20231224);
    map.onDateList(list);
    EXPECT_EQ(map.dates(), TIMESTRUCT_LIST({at(2023, 12, 24), at(2023, 12, 24)}));
}

TEST(BrenikRecordMap, HourBlocksMergeByModeWord)
{
    BrenikRecordMap map;
    map.setUnits(1);
    map.setChannels(2);
    const QList<QByteArray> requests = map.tableRequests(at(2024, 3, 7));
    // One request for the minute masks plus one hour block for each of the two channels.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(quint8(requests[0][16]), 21);
    EXPECT_EQ(quint8(requests[2][16]), 18);
    EXPECT_EQ(quint8(requests[2][19]), 1);
    EXPECT_EQ(requests[2].mid(20, 4).toHex(), "b3d73401");   // 20240307
    EXPECT_EQ(requests[2].mid(32, 4).toHex(), "00020000");   // 512
    EXPECT_TRUE(map.tableRequests(at(2024, 3, 7, 5)).isEmpty()) << "the same day again";

    // Minute 10:05 in the channel masks of both channels; 10:06 in neither.
    map.onMinuteMasks(minuteMasks(605, 0x1, 0x2));
    const quint64 minutes = (1ull << 5) | (1ull << 6);
    EXPECT_FALSE(map.onHourBlock(hourBlock(0, 0, 10, minutes, 1ull << 6)));
    // A reference into the map's table, so the checks after channel 1's block see what that block
    // merged.
    const auto& t = map.table().abtRecord;
    EXPECT_EQ(t[RECORD_TABLE::Index(0, 10, 5)], 1);
    EXPECT_EQ(t[RECORD_TABLE::Index(0, 10, 6)], 2) << "mode 0: a second-kind minute inside the first-kind mask";
    // The dropped block must not count as an answer either, or the day would be reported complete
    // before channel 1's block arrives.
    EXPECT_FALSE(map.onHourBlock(hourBlock(5, 1, 10, minutes, 1ull << 7))) << "a channel past the count is dropped";
    const auto done = map.onHourBlock(hourBlock(1, 1, 10, 1ull << 6, 1ull << 7));
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, at(2024, 3, 7));
    EXPECT_EQ(t[RECORD_TABLE::Index(1, 10, 6)], 0) << "mode 1: first kind needs the minute mask";
    EXPECT_EQ(t[RECORD_TABLE::Index(1, 10, 7)], 2) << "mode 1: second kind alone";
}

TEST(BrenikRecordMap, NearestRecordedMinute)
{
    BrenikRecordMap map;
    map.setUnits(1);
    map.setChannels(1);
    const struct {
        int h, m;
        int expectH, expectM;
    } empty[] = {{3, 0, 3, 0}, {15, 30, 15, 30}};
    // With no table loaded, the time comes back unchanged, down to its seconds.
    for (const auto& c : empty) {
        const TIMESTRUCT r = map.findNearRecordMinute(at(2024, 3, 7, c.h, c.m, 42));
        EXPECT_EQ(r.btHour * 60 + r.btMinute, c.expectH * 60 + c.expectM) << "nothing recorded keeps the time";
        EXPECT_EQ(r.btSecond, 42);
    }
    map.tableRequests(at(2024, 3, 7));
    map.onMinuteMasks(minuteMasks(605, 1, 0));
    map.onMinuteMasks(minuteMasks(615, 1, 0));
    map.onHourBlock(hourBlock(0, 0, 10, (1ull << 5) | (1ull << 15), 0));
    const struct {
        int h, m;
        int expect;
    } cases[] = {{10, 10, 605}, {10, 11, 615}, {10, 5, 605}, {2, 0, 605}, {23, 59, 615}};
    // The recorded minutes are 605 and 615. 10:10 is minute 610, five from each, and the tie goes
    // to the earlier; 10:11 is six from one and four from the other, so it goes to 615. Times
    // outside the pair go to the nearer end.
    for (const auto& c : cases) {
        const TIMESTRUCT r = map.findNearRecordMinute(at(2024, 3, 7, c.h, c.m));
        EXPECT_EQ(r.btHour * 60 + r.btMinute, c.expect) << c.h << ":" << c.m;
    }
}

TEST(BrenikPlayControl, FrameBytesPerCommand)
{
    BrenikPlayControl play;
    BrenikPlayControl::Recorder rec;
    rec.channels = 4;
    play.setRecorder(rec);
    play.setChannelMask(0x3);
    const QByteArray f = play.command(6, at(2024, 3, 7, 10, 20, 30), true);
    ASSERT_EQ(f.size(), 32);
    EXPECT_EQ(f.first(12).toHex(), "0000001c00a1950000200000");
    // The date is the decimal number 20240307 and the time 102030, each stored low byte first. The
    // 0300 before them is the channel mask 0x3, and the 0a after them is the rate, 10, used with
    // two channels.
    EXPECT_EQ(f.mid(12).toHex(), "02011000" "0001" "0300" "b3d73401" "8e8e0100" "0a01" "0000");
    play.setChannelMask(0x4);
    EXPECT_EQ(quint8(play.command(6, {}, true)[28]), 0) << "one channel plays at rate 0";

    // Speed steps: fast forward twice confirmed, then a change of direction.
    struct Step {
        int command;
        bool confirm;
        int option;
        int playback;
    };
    // The step doubles from the last confirmed speed and stops at 4, so the third fast forward
    // stays there. The two unconfirmed reverse commands both give 2, since sending alone does not
    // advance the speed.
    const Step steps[] = {{7, true, 2, 0x10}, {7, true, 4, 0x10}, {7, true, 4, 0x10}, {4, false, 2, 0x100},
                          {4, false, 2, 0x100}, {1, true, 0, 2}, {3, false, 0, 0x400}, {8, false, 0, 0x40},
                          {5, false, 0, 0x100}};
    for (const Step& s : steps) {
        const QByteArray c = play.command(s.command, {}, false);
        EXPECT_EQ(quint8(c[16]), s.option) << s.command;
        EXPECT_EQ(quint8(c[14]) | quint8(c[15]) << 8, s.playback) << s.command;
        EXPECT_EQ(quint8(c[12]), s.command == 1 ? 0 : 2);
        if (s.confirm)
            play.confirm();
    }
    // The pause is the last step confirmed; the three commands after it leave the confirmed speed
    // alone.
    EXPECT_EQ(play.confirmedSpeed(), 7) << "pause returns to normal speed";
}

TEST(BrenikPlayControl, AudioByte)
{
    BrenikPlayControl play;
    BrenikPlayControl::Recorder rec;
    rec.channels = 4;
    rec.audioMap = {2, 0xFF, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const struct {
        int model;
        quint32 firmware;
        quint32 audioMask;
        int expect;
    } cases[] = {
        {2, 0, 0, 1}, {2, 0, 0x8, 4}, {2, 0, 0x2, 0}, {2, 0, 0x9, 1}, {11, 999004, 0x8, 2}, {11, 999005, 0x8, 4},
    };
    // The lowest set bit picks the channel, and the byte is that channel plus one: 0x8 gives 4,
    // 0x9 gives 1, and an empty mask acts as channel 0. A map entry of 0xFF gives 0. Model 11
    // below firmware 999005 sends the mapped number instead: entry 3 holds 1, hence 2.
    for (const auto& c : cases) {
        rec.modelCode = c.model;
        rec.firmware = c.firmware;
        play.setRecorder(rec);
        play.setAudioMask(c.audioMask);
        EXPECT_EQ(quint8(play.command(6, {}, true)[17]), c.expect) << c.model << " " << c.audioMask;
    }
}

TEST(BrenikPacer, HoldsToTheWallClockAndThrottles)
{
    BrenikPacer pacer;
    using M = BrenikPacer::Mode;
    const qint64 t0 = 1'700'000'000'000;
    EXPECT_TRUE(pacer.due(t0, 50, M::Normal).deliver) << "the first frame sets the bases";
    pacer.delivered(t0);
    // The bases pair t0 with clock 50, so this frame falls due at 450. At 349 it is 101 ms early
    // and is held.
    EXPECT_FALSE(pacer.due(t0 + 400, 349, M::Normal).deliver);
    EXPECT_TRUE(pacer.due(t0 + 400, 450, M::Normal).deliver);
    pacer.delivered(t0 + 400);

    // 5 s behind what arrived: 0, once; caught up: 100, once.
    EXPECT_FALSE(pacer.received(t0 / 1000 + 5, M::Normal));
    // The last frame delivered is at 0.4 s, so second 5 is not yet far enough ahead, but second 6
    // is.
    EXPECT_EQ(pacer.received(t0 / 1000 + 6, M::Normal), 0);
    EXPECT_FALSE(pacer.received(t0 / 1000 + 7, M::Normal));
    EXPECT_FALSE(pacer.due(t0 + 800, 850, M::Normal).xmit);
    // Delivery has reached second 5 against a newest arrival of second 7, close enough for the
    // next due call to lift the throttle.
    pacer.delivered(t0 + 5000);
    EXPECT_EQ(pacer.due(t0 + 5100, 5200, M::Normal).xmit, 100);
    EXPECT_FALSE(pacer.received(t0 / 1000 + 8, M::Other)) << "fast play is not throttled";

    // A jump of more than 2 s rebases instead of holding for it.
    pacer.delivered(t0 + 5100);
    // The recorded time leaps 3.9 s, so t0 + 9000 is paired with clock 5300. The frame 500 ms
    // later is then due at 5800, and is held at 5400.
    EXPECT_TRUE(pacer.due(t0 + 9000, 5300, M::Normal).deliver);
    pacer.delivered(t0 + 9000);
    EXPECT_FALSE(pacer.due(t0 + 9500, 5400, M::Normal).deliver);
    EXPECT_TRUE(pacer.due(t0 + 9500, 5800, M::Normal).deliver);
    EXPECT_TRUE(pacer.due(t0 + 20000, 5800, M::Other).deliver) << "other commands deliver at once";
}

TEST(BrenikPlaybackLogin, ChannelMaskOfASearchOrABackupConnection)
{
    // Level byte without detail: masks at 28 (search) and 26 (backup); with detail bits the other way round.
    QByteArray plain = frame(2, 30);
    plain[20] = 0x02;
    plain[26] = 0x0C;
    plain[28] = 0x03;
    QByteArray detailed = plain;
    detailed[20] = 0x08;
    detailed[21] = 0x04 | 0x08;
    // Cutting to 28 bytes removes the mask at 28 and leaves the one at 26.
    const QByteArray plainShort = plain.left(28), detailedShort = detailed.left(28);
    const struct {
        const QByteArray* rights;
        bool backup;
        quint32 mask;
    } cases[] = {{&plain, false, 0x3}, {&plain, true, 0xC}, {&detailed, false, 0xC}, {&detailed, true, 0x3},
                 // The recorders' rights frame ends with byte 27: the mask at 26 serves both connections.
                 {&plainShort, false, 0xC}, {&plainShort, true, 0xC}, {&detailedShort, false, 0xC},
                 {&detailedShort, true, 0xC}};
    for (const auto& c : cases) {
        SYSTEMINFO_HEADER info;
        EXPECT_TRUE(BrenikLogin::applyPlaybackRights(*c.rights, c.backup, c.backup, &info));
        EXPECT_EQ(info.dwCameraMask, c.mask) << c.backup;
    }
    QByteArray searchOnly = detailed;
    // Without bit 0x08 the backup is refused, while 0x04 alone still admits the search.
    searchOnly[21] = 0x04;
    SYSTEMINFO_HEADER info;
    EXPECT_TRUE(BrenikLogin::applyPlaybackRights(searchOnly, false, false, &info));
    EXPECT_FALSE(BrenikLogin::applyPlaybackRights(searchOnly, true, true, &info)) << "a backup needs the backup right";
}
