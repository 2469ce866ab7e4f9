/*
 * Feeds scripted frame sequences to the gate and checks which frames it admits. Each admitted
 * frame's decode result is reported back before the next frame is offered, because a failed decode
 * closes the gate just as a lost frame does.
 */
#include "client/app/FrameOrderGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame
{
    int index;
    // Index 0 is the group's key frame; a jump in index within one gop stands for a loss.
    int gop;
    bool admitted;
    // Read only when the gate admits the frame.
    bool decodes = true;
};

struct Case
{
    const char *name;
    bool checked;
    std::vector<Frame> frames;
};

TEST(FrameOrderGate, AfterALostFrameTheTargetWaitsForTheNextKeyFrame)
{
    const std::vector<Case> cases = {
        {"a target starts at a key frame", true, {{2, 1, false}, {3, 1, false}, {0, 2, true}, {1, 2, true}}},
        {"a lost frame drops the rest of its group", true,
         {{0, 5, true}, {1, 5, true}, {3, 5, false}, {4, 5, false}, {0, 6, true}, {1, 6, true}}},
        {"a frame of another group waits too", true,
         {{0, 5, true}, {1, 5, true}, {2, 7, false}, {3, 7, false}, {0, 8, true}}},
        {"a failed decode waits for the next key frame", true,
         {{0, 5, true, false}, {1, 5, false}, {2, 5, false}, {0, 6, true}, {1, 6, true}}},
        {"an unchecked recorder's frames all pass", false, {{3, 1, true}, {7, 4, true}, {0, 4, true}}},
    };
    for (const Case &c : cases) {
        app::FrameOrderGate gate;
        // 9 is also Admit's second argument below, so the setting covers these frames.
        gate.SetChecked(9, c.checked);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame &f = c.frames[i];
            const bool admitted = gate.Admit(3, 9, f.index, f.gop);
            EXPECT_EQ(admitted, f.admitted) << c.name << ", frame " << i;
            if (admitted)
                gate.Decoded(3, f.index, f.decodes);
        }
    }
}

TEST(FrameOrderGate, TargetsAreKeptApartAndAResetWaitsForKeyFramesEverywhere)
{
    app::FrameOrderGate gate;
    for (int target : {0, 64}) {
        ASSERT_TRUE(gate.Admit(target, 1, 0, 1));
        gate.Decoded(target, 0, true);
    }
    EXPECT_FALSE(gate.Admit(0, 1, 2, 1));   // tile 0 lost frame 1
    EXPECT_TRUE(gate.Admit(64, 1, 1, 1));   // the popup did not
    gate.Decoded(64, 1, true);
    gate.Reset();
    // Frame 2 directly follows decoded frame 1, so only the reset can refuse it.
    EXPECT_FALSE(gate.Admit(64, 1, 2, 1));
    // Index 0 would otherwise pass, so these two refusals test the target range: kTargets is one
    // past the end.
    EXPECT_FALSE(gate.Admit(-1, 1, 0, 1));
    EXPECT_FALSE(gate.Admit(app::FrameOrderGate::kTargets, 1, 0, 1));
}

} // namespace
