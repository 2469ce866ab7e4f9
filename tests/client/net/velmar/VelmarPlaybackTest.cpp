// The playback state of the Velmar client: frames read back by their offsets as the frame tables give them.
#include "client/net/velmar/PrtcHeader.h"
#include "client/net/velmar/VelmarPlayback.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The fields the tests look at in a request: type at offset 4, sequence at 6, sub-code at 7 and a
// 32-bit value at 12.
struct Sent {
    quint16 type;
    quint8 seq;
    quint8 sub;
    quint32 value;
};

// The frame must have at least 16 bytes, as the value ends there and nothing checks the length.
Sent read(const QByteArray& f)
{
    return {qFromLittleEndian<quint16>(f.constData() + 4), quint8(f[6]), quint8(f[7]),
            qFromLittleEndian<quint32>(f.constData() + 12)};
}

// Sub-code and value of each play-control frame.
std::vector<std::pair<int, quint32>> controls(const QList<QByteArray>& frames)
{
    std::vector<std::pair<int, quint32>> out;
    for (const QByteArray& f : frames) {
        const Sent s = read(f);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_EQ(s.type, 14);
        out.emplace_back(s.sub, s.value);
    }
    return out;
}

// A reply of type 10. The sequence ties it to the request it answers, and mask bit 0 stands for
// day 1: 0x5 means days 1 and 3.
PrtcHeader monthReply(quint8 seq, quint16 year, quint8 month, quint32 mask)
{
    PrtcHeader h(10);
    h.setSequence(seq);
    h.setU16(12, year);
    h.setU8(14, month);
    h.setU32(16, mask);
    return h;
}

quint32 at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    TIMESTRUCT t;
    t.wYear = quint16(y);
    t.btMonth = quint8(mo);
    t.btDay = quint8(d);
    t.btHour = quint8(h);
    t.btMinute = quint8(mi);
    t.btSecond = quint8(s);
    return VelmarPlayback::toSeconds(t);
}

// The builder is shared with the playback object, so requests.sequence() gives the sequence number
// of the frame built last, and tests use it to answer that frame. It has to be declared first,
// because members are initialised in declaration order.
class Playback : public testing::Test
{
protected:
    PrtcRequestBuilder requests;
    VelmarPlayback playback {requests};
    using Controls = std::vector<std::pair<int, quint32>>;
};

} // namespace

// A range is turned into one request per calendar month it touches. The answers are fed back with
// the sequence of their requests, and onMonth returns true just for the one that completes the
// list.
TEST_F(Playback, MonthWalkAsksEachMonthOnceAndNotifiesAtTheLastAnswer)
{
    struct Case {
        quint32 first, last;
        std::vector<int> months;
    };
    // The months are counted by calendar and not by elapsed time: 24 hours across the end of
    // January need two requests.
    const Case cases[] = {
        {at(2015, 1, 30), at(2015, 3, 1), {1, 2, 3}},
        {at(2015, 1, 31, 12), at(2015, 2, 1, 12), {1, 2}}, // whole days apart, the later month still asked
        {at(2015, 5, 5, 8), at(2015, 5, 5, 9), {5}},
    };
    for (const Case& c : cases) {
        const auto answer = playback.onPlayInfo(c.first, c.last);
        EXPECT_FALSE(answer.notifyNow);
        ASSERT_EQ(answer.requests.size(), qsizetype(c.months.size()));
        std::vector<quint8> seqs;
        for (qsizetype i = 0; i < answer.requests.size(); ++i) {
            const QByteArray& f = answer.requests[i];
            EXPECT_EQ(read(f).type, 9);
            EXPECT_EQ(qFromLittleEndian<quint16>(f.constData() + 12), 2015);
            EXPECT_EQ(quint8(f[14]), c.months[std::size_t(i)]);
            // Kept so that each reply can be matched to its own request.
            seqs.push_back(read(f).seq);
        }
        for (std::size_t i = 0; i < seqs.size(); ++i)
            EXPECT_EQ(playback.onMonth(monthReply(seqs[i], 2015, quint8(c.months[i]), 0x5)), i + 1 == seqs.size());
        // Mask 0x5 gives two days a month. The second case expects 4 dates and not 10, so a new
        // range starts with an empty list.
        EXPECT_EQ(playback.dates().size(), qsizetype(2 * c.months.size()));
    }
    EXPECT_EQ(VelmarPlayback::fromSeconds(at(2015, 2, 1, 10, 20, 30)).btMinute, 20);
}

// February 2015 has 28 days, so the mask bits for days 29 to 32 must not produce dates.
TEST_F(Playback, NoRecordingsGiveAnEmptyFinalListAndDaysPastTheMonthAreIgnored)
{
    playback.onPlayInfo(at(2015, 2, 1), at(2015, 2, 2));
    playback.onMonth(monthReply(requests.sequence(), 2015, 2, 0xFFFFFFFF));
    EXPECT_EQ(playback.dates().size(), 28);
    EXPECT_EQ(playback.dates().last().btDay, 28);

    // A range of 0 to 0 means there are no recordings. With no request to wait for, the caller has
    // to notify at once, and the 28 dates from before are gone.
    const auto none = playback.onPlayInfo(0, 0);
    EXPECT_TRUE(none.notifyNow);
    EXPECT_TRUE(none.requests.isEmpty());
    EXPECT_TRUE(playback.dates().isEmpty());
}

TEST_F(Playback, DayMapKindsAndBounds)
{
    // The map has one byte per hour, minute and channel, at hour * 1920 + minute * 32 + channel;
    // 1920 is 60 minutes of 32 channels. Each byte is a set of kind bits, and the lowest known one
    // decides: 6 has bits 1 and 2 and is stored as 2.
    QByteArray map(VelmarPlayback::kDayMapBytes, '\0');
    map[10 * 1920 + 5 * 32 + 0] = 6;  // kinds 1 and 2 -> 2
    map[10 * 1920 + 6 * 32 + 1] = 4;  // kind 2 -> 3
    map[10 * 1920 + 7 * 32 + 2] = 8;  // no known kind -> 0
    map[23 * 1920 + 59 * 32 + 3] = 1; // -> 1
    map[0 * 1920 + 0 * 32 + 4] = 1;   // stored: below the camera count and 16
    map[0 * 1920 + 1 * 32 + 20] = 1;  // a channel the table has no room for
    PrtcHeader day(12);
    // With 32 cameras announced, the limit that counts is the table's own 16 channels, so channel
    // 20 is dropped.
    ASSERT_TRUE(playback.onDayMap(day, map, 32));
    const RECORD_TABLE& t = playback.table();
    EXPECT_EQ(t.abtRecord[RECORD_TABLE::Index(0, 10, 5)], 2);
    EXPECT_EQ(t.abtRecord[RECORD_TABLE::Index(1, 10, 6)], 3);
    EXPECT_EQ(t.abtRecord[RECORD_TABLE::Index(2, 10, 7)], 0);
    EXPECT_EQ(t.abtRecord[RECORD_TABLE::Index(3, 23, 59)], 1);
    EXPECT_EQ(t.abtRecord[RECORD_TABLE::Index(4, 0, 0)], 1);

    QByteArray second(VelmarPlayback::kDayMapBytes, '\0');
    // Channel 4 is the fifth camera, and this call announces four.
    second[1 * 1920 + 2 * 32 + 4] = 1;
    ASSERT_TRUE(playback.onDayMap(day, second, 4));
    int set = 0;
    for (quint8 b : t.abtRecord)
        set += b != 0;
    EXPECT_EQ(set, 0) << "a second day leaves nothing of the first; channel 4 is past 4 cameras";

    // One byte short of a full day is refused.
    EXPECT_FALSE(playback.onDayMap(day, map.left(VelmarPlayback::kDayMapBytes - 1), 4));
}

// A play command sends its frames at once, but the new mode and speed take effect when a picture
// carrying the latest sequence is stored. The order of calls matters, since each command is judged
// against the state the earlier ones left.
TEST_F(Playback, PlayControlTable)
{
    TIMESTRUCT t;
    t.wYear = 2015;
    t.btMonth = 2;
    t.btDay = 1;
    t.btHour = 10;
    t.btMinute = 20;
    t.btSecond = 30;
    playback.channels(0x3);
    // The first three frames set the channel mask, sub-code 5 and the start, where 1422786030 is
    // 10:20:30 UTC on 1 February 2015. The other three are the ones playControl(6) sends.
    EXPECT_EQ(controls(playback.playTime(t)), (Controls {{4, 0x3}, {5, 0}, {6, 1422786030u}, {2, 0}, {3, 0}, {1, 0}}));
    EXPECT_EQ(playback.mode(), 0) << "until a picture answers";
    EXPECT_TRUE(playback.playControl(7).isEmpty()) << "fast forward before playing forward";
    playback.pictureStored(requests.sequence());
    EXPECT_EQ(playback.mode(), 6);

    std::vector<quint32> steps;
    // Each round confirms its step with a picture before asking for the next; the step then rises
    // from 1 to 3 and stays there.
    for (int i = 0; i < 4; ++i) {
        for (auto [sub, value] : controls(playback.playControl(7))) {
            EXPECT_EQ(sub, 3);
            steps.push_back(value);
        }
        playback.pictureStored(requests.sequence());
    }
    EXPECT_EQ(steps, (std::vector<quint32> {1, 2, 3, 3}));
    EXPECT_EQ(playback.mode(), 7);

    // A pause needs no picture to confirm it, unlike the play commands.
    EXPECT_EQ(controls(playback.playControl(1)), (Controls {{0, 0}}));
    EXPECT_EQ(playback.mode(), 1) << "a pause holds at once";
    EXPECT_TRUE(playback.playControl(7).isEmpty()) << "nothing while paused";
    EXPECT_EQ(controls(playback.playControl(6)), (Controls {{2, 0}, {3, 0}, {1, 0}}));
    playback.pictureStored(quint8(requests.sequence() - 1)); // an older answer confirms nothing
    EXPECT_EQ(playback.mode(), 1);
    playback.pictureStored(requests.sequence());
    // Playing forward again drops the fast forward step reached before the pause.
    EXPECT_EQ(playback.speed(), 0);
    EXPECT_TRUE(playback.playControl(6).isEmpty()) << "already playing forward";
    steps.clear();
    // The next step is worked out from the confirmed speed, which stays 0 here, so both calls send
    // 1.
    for (int i = 0; i < 2; ++i) // no picture in between: the step is not raised twice
        for (auto [sub, value] : controls(playback.playControl(7)))
            steps.push_back(value);
    EXPECT_EQ(steps, (std::vector<quint32> {1, 1}));
    // Sub-code 2 carries 1 here, where playing forward sends 0.
    EXPECT_EQ(controls(playback.playControl(5)), (Controls {{2, 1}, {3, 0}}));
    // Commands 8 and 3 each send their own sub-code, 8 or 9, followed by the same frame a pause
    // sends.
    EXPECT_EQ(controls(playback.playControl(8)), (Controls {{8, 0}, {0, 0}}));
    EXPECT_EQ(controls(playback.playControl(3)), (Controls {{9, 0}, {0, 0}}));
}

// A backup sends the channel, start and play frames as playTime does and then adds sub-code 7 with
// value 1. Mode 16 holds immediately, without a picture.
TEST_F(Playback, BackupSendsTheRangeThenBackupMode)
{
    TIMESTRUCT from = VelmarPlayback::fromSeconds(at(2015, 2, 1, 10));
    TIMESTRUCT to = VelmarPlayback::fromSeconds(at(2015, 2, 1, 10, 10));
    const auto frames = controls(playback.backup(from, to, 0xF, false));
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0], (std::pair<int, quint32> {4, 0xF}));
    EXPECT_EQ(frames[1], (std::pair<int, quint32> {5, 0}));
    EXPECT_EQ(frames[6], (std::pair<int, quint32> {7, 1}));
    EXPECT_EQ(playback.mode(), 16);
    EXPECT_FALSE(playback.pastBackupEnd(at(2015, 2, 1, 10, 9, 59)));
    EXPECT_FALSE(playback.pastBackupEnd(at(2015, 2, 1, 10, 10))) << "the range's last second is part of it";
    EXPECT_TRUE(playback.pastBackupEnd(at(2015, 2, 1, 10, 10, 1)));
    // The last argument decides sub-code 5: with true it repeats the channel mask, with false it
    // is 0.
    EXPECT_EQ(controls(playback.backup(from, to, 0x3, true))[1], (std::pair<int, quint32> {5, 0x3}));
}
