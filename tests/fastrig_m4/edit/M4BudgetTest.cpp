/*
 * Tests how frame rates are held within a budget, how all-channels entries are copied to the
 * channels, and how the record page handlers combine choice, check and messages. Rates are stored
 * as list indexes, one byte per entry and resolution, and the entry after the last channel stands
 * for all channels. Budgets, by contrast, are sums of real rates, so an index must be turned into
 * its rate before adding.
 */
#include "tests/fastrig_m4/M4Fixture.h"

#include "fastrig_m4/edit/M4AllChannelApply.h"
#include "fastrig_m4/edit/M4FrameRateCheck.h"

#include <gtest/gtest.h>

namespace {

// The single-channel lists' rates and the budgets by resolution, written here from the tables of the recorder.
QList<int> rates(int videoType)
{
    QList<int> r;
    for (int i = 0; i <= 10; ++i)
        r.append(i);
    // Up to 10 the index equals the rate. Above that they part: index 11 is 15 for video type 0
    // but 12 for type 1.
    r += videoType == 0 ? QList<int> {15, 20, 30} : QList<int> {12, 20, 25};
    return r;
}
// The row is the video type (0 NTSC, 1 PAL), the column the resolution; there is no range check,
// so callers must stay within 0 to 1 and 0 to 2.
int budget(int videoType, int resolution)
{
    static const int b[2][3] = {{60, 120, 30}, {50, 100, 25}};
    return b[videoType][resolution];
}

// Returns the stored list index, not frames per second. Passing the channel count as the entry
// reads the all-channels entry.
int rateIndex(const M4Settings &s, int entry, int resolution)
{
    return s.record().U8(s.record().EntryAt(entry) + M4RecordRecord::FrameRate + resolution);
}

struct AllCase
{
    // `chosen` is a list index, like the stored byte.
    int channels, videoType, resolution, chosen;
    int upper;   // channels 0..upper-1 at `chosen`, the rest one below
    // The sum of the channels' rates after the split, which Check reports back.
    int current;
};

TEST(M4Budget, AllChannelsSplitsTheBudget)
{
    // Each unit over the budget lowers one channel by one, starting from the last. Four channels
    // at 8 make 32 against 30, so two drop to 7: 8 + 8 + 7 + 7 = 30. Sixteen at 7 make 112 against
    // 100, so twelve drop to 6: 28 + 72 = 100.
    const AllCase cases[] = {
        {4, 0, 2, 8, 2, 30},   // 1-2 at 8, 3-4 at 7
        {16, 0, 0, 4, 12, 60}, // 1-12 at 4, 13-16 at 3
        {16, 1, 2, 2, 9, 25},  // 1-9 at 2, 10-16 at 1
        {8, 1, 1, 11, 8, 96},  // "12" fits evenly
        {8, 0, 2, 4, 6, 30},
        {16, 1, 1, 7, 4, 100},
        {4, 0, 0, 0, 4, 0},    // "0" sets every channel to 0
    };
    for (const AllCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, video " << c.videoType << ", res " << c.resolution);
        M4Settings s = defaultM4(c.channels, c.videoType);
        // Any other resolution will do; its rate must survive the split.
        const int otherRes = (c.resolution + 1) % 3;
        const int otherBefore = rateIndex(s, 0, otherRes);
        // The channel count as the entry asks for the all-channels split.
        const auto r = M4FrameRateCheck::Check(s.record(), c.channels, c.resolution, c.chosen, rates(c.videoType),
                                               budget(c.videoType, c.resolution));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.current, c.current);
        // Where `upper` equals the channel count the lowered value is not used, so a choice of 0
        // does not expect -1.
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(rateIndex(s, ch, c.resolution), ch < c.upper ? c.chosen : c.chosen - 1) << "channel " << ch;
        // The all-channels entry keeps the choice itself, even when some channels were lowered.
        EXPECT_EQ(rateIndex(s, c.channels, c.resolution), c.chosen);
        EXPECT_EQ(rateIndex(s, 0, otherRes), otherBefore);
    }
}

// A choice for one channel is stored as it is and merely reported when the sum is too high; no
// other channel is lowered to make room, unlike a choice for all.
TEST(M4Budget, ChannelChoiceOverTheBudgetIsKeptAndRefused)
{
    M4Settings s = defaultM4(4);
    M4RecordRecord &rec = s.record();
    const QList<int> ntsc = rates(0);
    // Three channels at 8 make 24, so the fourth may take 6 but not 7. The results are ignored
    // here because channels not yet set still count with their default rates.
    for (int c : {0, 1, 2})
        M4FrameRateCheck::Check(rec, c, 2, 8, ntsc, 30);
    auto r = M4FrameRateCheck::Check(rec, 3, 2, 6, ntsc, 30);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.current, 30); // equal to the budget passes
    r = M4FrameRateCheck::Check(rec, 3, 2, 7, ntsc, 30);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.current, 31);
    EXPECT_EQ(rateIndex(s, 3, 2), 7);
    // Index 13 is "30" frames: index and rate part above 10; a channel at index 0 counts nothing.
    M4FrameRateCheck::Check(rec, 0, 2, 13, ntsc, 30);
    for (int c : {1, 2, 3})
        M4FrameRateCheck::Check(rec, c, 2, 0, ntsc, 30);
    // -1 brings no new choice: the stored rates are summed again. The 30 shows that index 13 was
    // counted by its rate, not as 13.
    r = M4FrameRateCheck::Check(rec, 0, 2, -1, ntsc, 30);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.current, 30);
}

TEST(M4Budget, ApplyCopiesOnlyFromListsOnAll)
{
    M4Settings s = defaultM4(16);
    M4RecordRecord &rec = s.record();
    M4EventRecord &ev = s.event();
    M4CameraRecord &cam = s.camera();
    const int all = rec.EntryAt(16);
    rec.SetU8(all + M4RecordRecord::Quality, 3);
    rec.SetU8(all + M4RecordRecord::RecordMode, 5);
    rec.Fill(all + M4RecordRecord::Schedule, 168, 2);
    ev.SetU8(ev.SensorTypeAt(16), 1);
    ev.SetU8(ev.AlarmMotionAt(16), 1);
    // The trigger block is one byte for the selected channel, then two lists of 17 (16 channels
    // and ALL). The first list starts at 1 and the second at 18, so their ALL elements are at 17
    // and 34.
    ev.SetU8(ev.FtpTriggerAt() + 1 + 16, 1);
    ev.SetU8(ev.FtpTriggerAt() + 16 + 2 + 16, 1);
    cam.SetU8(cam.LoopThroughImpedanceAt() + 16, 0);
    const QByteArray linksBefore = ev.Bytes(ev.ChannelLinkAt(0), 16);

    // Everything on single channels: nothing moves.
    const M4Settings before = s;
    int budgetRuns = 0;
    // Six list positions: below 16 is a single channel, 16 is ALL.
    M4AllChannelApply::Apply(s, {3, 2, 1, 0, 5, 7}, [&] { ++budgetRuns; });
    EXPECT_EQ(budgetRuns, 0);
    EXPECT_EQ(s.record().bytes(), before.record().bytes());
    EXPECT_EQ(s.event().bytes(), before.event().bytes());
    EXPECT_EQ(s.camera().bytes(), before.camera().bytes());

    M4AllChannelApply::Apply(s, {16, 16, 16, 3, 16, 16}, [&] { ++budgetRuns; });
    // The budget callback runs once for the whole apply, not once per copied channel.
    EXPECT_EQ(budgetRuns, 1);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(rec.U8(rec.EntryAt(c) + M4RecordRecord::Quality), 3);
        EXPECT_EQ(rec.U8(rec.EntryAt(c) + M4RecordRecord::RecordMode), 5);
        EXPECT_EQ(rec.Bytes(rec.EntryAt(c) + M4RecordRecord::Schedule, 168), QByteArray(168, 2));
        EXPECT_EQ(ev.U8(ev.SensorTypeAt(c)), 1);
        EXPECT_EQ(ev.U8(ev.AlarmSensorAt(c)), 0); // its list stood on a channel
        EXPECT_EQ(ev.U8(ev.AlarmMotionAt(c)), 1);
        EXPECT_EQ(ev.U8(ev.FtpTriggerAt() + 1 + c), 1);
        EXPECT_EQ(ev.U8(ev.FtpTriggerAt() + 18 + c), 1);
        EXPECT_EQ(cam.U8(cam.LoopThroughImpedanceAt() + c), 0);
    }
    EXPECT_EQ(ev.Bytes(ev.ChannelLinkAt(0), 16), linksBefore);

    // The 4-channel variant has no loop-through fields: the apply must not write where they would be.
    M4Settings four = defaultM4(4);
    const QByteArray cam4 = four.camera().bytes();
    M4AllChannelApply::Apply(four, {16, -1, -1, -1, -1, -1}, {});
    EXPECT_EQ(four.camera().bytes(), cam4);
}

} // namespace

#include "fastrig_m4/edit/M4RecordHandlers.h"

namespace {

// The 4-channel NTSC lists: all-channels lists end at "15", "30" and "8".
M4RecordHandlers::Lists fourChannelNtsc()
{
    M4RecordHandlers::Lists l;
    l.fpsItems = [](int entry, int resolution) {
        QStringList items;
        const QList<int> r = rates(0);
        // The last index for ALL, by resolution: 15 x 4 = 60 and 30 x 4 = 120 meet the budget
        // exactly, while 8 x 4 = 32 passes 30 and relies on the split.
        const int last = entry == 4 ? QList<int> {11, 13, 8}[resolution] : 13;
        for (int i = 0; i <= last; ++i)
            items << QString::number(r[i]);
        return items;
    };
    l.budget = [](int resolution) { return budget(0, resolution); };
    return l;
}

TEST(M4Budget, RecordHandlersTestEveryChoice)
{
    M4Settings s = defaultM4(4);
    s.record().SetU8(M4RecordRecord::Resolution, 2);
    // Without this the default rates of the channels not yet chosen would count, and the first
    // choices could already fail.
    for (int c = 0; c < 4; ++c)
        s.record().SetU8(s.record().EntryAt(c) + M4RecordRecord::FrameRate + 2, 0);
    QList<int> messages, schedules;
    M4RecordHandlers h(s, fourChannelNtsc(), [&](int id) { messages << id; }, [&](int e) { schedules << e; });
    for (int c = 0; c < 3; ++c) {
        // The entry has to be chosen first, since the check applies to the handler's current
        // entry.
        h.ChooseEntry(c);
        EXPECT_TRUE(h.CheckFrameRateBudget(8));
    }
    h.ChooseEntry(3);
    EXPECT_EQ(h.view().fpsItems.size(), 14);
    EXPECT_EQ(h.view().max, QStringLiteral("30"));
    // 8 + 8 + 8 + 7 = 31. The choice is still stored, as the index read back below shows.
    EXPECT_FALSE(h.CheckFrameRateBudget(7));
    EXPECT_EQ(h.view().current, QStringLiteral("31"));
    EXPECT_EQ(messages, QList<int> {287});
    EXPECT_EQ(rateIndex(s, 3, 2), 7);
    // Leaving the list tests again and says so again.
    EXPECT_FALSE(h.CheckFrameRateBudget());
    EXPECT_EQ(messages.size(), 2);

    // Another resolution: its own list and budget, the rates of resolution 2 kept.
    h.ChooseResolution(1);
    EXPECT_EQ(h.view().max, QStringLiteral("120"));
    EXPECT_EQ(h.view().fps, 13);
    EXPECT_EQ(rateIndex(s, 3, 2), 7);
    // Four channels at index 13, 30 frames each, exactly fill this budget.
    EXPECT_EQ(h.view().current, QStringLiteral("120"));

    // SCHEDULE chosen opens the dialog; shown while a file is opening, it does not.
    h.ChooseMode(M4RecordHandlers::ScheduleMode);
    EXPECT_EQ(schedules, QList<int> {3});
    s.record().SetU8(s.record().EntryAt(4) + M4RecordRecord::RecordMode, 5);
    // Showing an entry whose stored mode is SCHEDULE would otherwise count as choosing it and ask
    // for the dialog.
    h.SetScheduleBlocked(true);
    h.ChooseEntry(4);
    h.SetScheduleBlocked(false);
    EXPECT_EQ(schedules.size(), 1);
    EXPECT_EQ(h.view().fpsItems.size(), 14); // resolution 1 on ALL: "0" to "30"
    // Choosing an entry also records it in the settings as the selected one.
    EXPECT_EQ(s.record().U8(M4RecordRecord::RecordChannel), 4);
}

} // namespace
