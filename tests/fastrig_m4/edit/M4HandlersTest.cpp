/*
 * Checks what the camera, record, system, network and event handlers write for a choice and what
 * they return for display. Choices arrive as list positions and end up as bytes at fixed record
 * offsets, which the tests read directly. For lists with an ALL entry, choosing and leaving are
 * separate steps: the first stores one element, the second spreads it to the channels.
 */
#include "tests/fastrig_m4/M4Fixture.h"

#include "fastrig_m4/edit/M4EventHandlers.h"
#include "fastrig_m4/edit/M4PageHandlers.h"

#include <gtest/gtest.h>

namespace {

using Element = M4EventHandlers::Element;

TEST(M4Handlers, SimpleControlsStoreTheirValue)
{
    // A control is addressed by name and array index. The record is given as a function because
    // each case makes its own settings object, which does not exist yet when the table is built.
    struct Case
    {
        const char *control;
        int arrayIndex, value;
        const ByteRecord *(*record)(const M4Settings &);
        int offset;
        int stored;
    };
    const auto system = [](const M4Settings &s) -> const ByteRecord * { return &s.system; };
    const auto camera = [](const M4Settings &s) -> const ByteRecord * { return &s.camera(); };
    const auto record = [](const M4Settings &s) -> const ByteRecord * { return &s.record(); };
    // Offsets count from the start of the record. For the hue of channel index 2 of 8: 3 + 24 * 8
    // + 4 * 2 + 2 = 205. The month list starts at 0 but the stored month at 1, so position 2 is
    // stored as 3.
    const Case cases[] = {
        {"Combo_StartDateM", 0, 2, system, 31, 3}, // "03" stores the month number
        {"Combo_ApplyHour", 0, 0, system, 35, 0},
        {"Combo_AuxPortFuctionOut", 2, 5, system, 61, 5},
        {"Combo_AuxPortActiveIn", 1, 1, system, 54, 1},
        {"BuzzerVideoLoss", 0, 1, system, 38, 1},
        {"Slider_Hue", 0, 15, camera, 3 + 24 * 8 + 4 * 2 + 2, 15}, // channel 3 of 8
        {"FOCUS", 0, 1, camera, 3 + 16 * 8 + 8 * 2 + 5, 1},
        {"Combo_AudioSync", 0, 8, record, 1, 8},                  // "NONE"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        M4Settings s = defaultM4(8);
        M4PageHandlers h(s);
        // Channel index 2, which the per-channel camera controls write to; the system controls do
        // not depend on it.
        const M4PageHandlers::Positions at {2};
        const QByteArray before = c.record(s)->bytes();
        ASSERT_TRUE(h.Store(QLatin1String(c.control), c.arrayIndex, c.value, at));
        EXPECT_EQ(c.record(s)->U8(c.offset), c.stored);
        // Reading back must undo any shift made by storing: the stored month 3 gives position 2
        // again.
        EXPECT_EQ(h.Stored(QLatin1String(c.control), c.arrayIndex, at), c.value);
        // Comparing the whole record, with one byte replaced, also catches a write to a
        // neighbouring field.
        QByteArray expected = before;
        expected[c.offset] = char(c.stored);
        EXPECT_EQ(c.record(s)->bytes(), expected); // nothing else changed
    }
    M4Settings s = defaultM4(4);
    M4PageHandlers h(s);
    // Refused are an array index past the end, channel index 4 of a 4-channel recorder, and the
    // frame rate list, which this call does not handle.
    EXPECT_FALSE(h.Store(QStringLiteral("Combo_AuxPortActiveIn"), 2, 0, {}));
    EXPECT_FALSE(h.Store(QStringLiteral("Slider_Contrast"), 0, 3, {4}));
    EXPECT_FALSE(h.Store(QStringLiteral("Combo_FPS"), 0, 3, {}));
}

TEST(M4Handlers, NetworkTypeLanguageAndLoopThrough)
{
    M4Settings s = defaultM4(16);
    M4PageHandlers h(s);
    auto f = h.ChooseNetworkType(1);
    EXPECT_TRUE(f.dhcp && !f.staticIp && !f.pppoe && !f.dnsRow);
    // The choice sets two neighbouring bytes, not just the type.
    EXPECT_EQ(s.network.Bytes(M4NetworkRecord::NetworkType, 2), QByteArray::fromHex("0101"));
    f = h.ChooseNetworkType(2);
    EXPECT_TRUE(f.pppoe && f.dnsRow && !f.dhcp);

    EXPECT_TRUE(h.ChooseLanguage(QStringLiteral("SLOVAK")));
    EXPECT_EQ(s.system.Bytes(M4SystemRecord::MenuLanguage, 2), QByteArray("LL"));
    EXPECT_FALSE(h.ChooseLanguage(QStringLiteral("DUTCH")));
    // An unknown language is refused and the earlier code stays.
    EXPECT_EQ(s.system.Bytes(M4SystemRecord::MenuLanguage, 2), QByteArray("LL"));

    M4CameraRecord &cam = s.camera();
    // 16 channels and the ALL entry.
    cam.Fill(cam.LoopThroughImpedanceAt(), 17, 0);
    EXPECT_EQ(h.ChooseLoopThroughChannel(16), 0);
    h.ChooseLoopThroughImpedance(16, 1); // "75" on ALL: only the all-channels entry until the list is left
    EXPECT_EQ(cam.Bytes(cam.LoopThroughImpedanceAt(), 17), QByteArray(16, '\0') + QByteArray(1, '\1'));
    h.LeaveLoopThroughImpedance(16, 1);
    EXPECT_EQ(cam.Bytes(cam.LoopThroughImpedanceAt(), 17), QByteArray(17, '\1'));
    // The 0 passed here is not stored even for channel 3 itself; storing belongs to the choose
    // step.
    h.LeaveLoopThroughImpedance(3, 0); // on a channel, leaving copies nothing
    EXPECT_EQ(cam.Bytes(cam.LoopThroughImpedanceAt(), 17), QByteArray(17, '\1'));
}

TEST(M4Handlers, EventOptionsFollowTheirLists)
{
    M4Settings s = defaultM4(4);
    M4EventHandlers h(s);
    M4EventRecord &ev = s.event();

    // AlarmMotion on ALL: ON stores the all-channels element only, leaving the options copies it to all.
    EXPECT_EQ(h.ChooseAlarmMotion(4), 0);
    h.ChooseElement(Element::AlarmMotion, 4, 1);
    // Four channels, then ALL as the fifth element.
    EXPECT_EQ(ev.Bytes(ev.AlarmMotionAt(0), 5), QByteArray::fromHex("0000000001"));
    h.LeaveElement(Element::AlarmMotion, 4, 1);
    EXPECT_EQ(ev.Bytes(ev.AlarmMotionAt(0), 5), QByteArray::fromHex("0101010101"));
    // On channel 2 the same steps touch only element 1.
    h.ChooseElement(Element::AlarmSensor, 1, 1);
    h.LeaveElement(Element::AlarmSensor, 1, 1);
    EXPECT_EQ(ev.Bytes(ev.AlarmSensorAt(0), 5), QByteArray::fromHex("0001000000"));

    // The sensor list: ALL hides the link, a sensor shows its stored link.
    ev.SetU8(ev.ChannelLinkAt(2), 1);
    auto v = h.ChooseSensor(4);
    EXPECT_FALSE(v.linkVisible);
    // The selected sensor is stored too, ALL included.
    EXPECT_EQ(ev.U8(ev.SensorChannelAt()), 4);
    v = h.ChooseSensor(2);
    EXPECT_TRUE(v.linkVisible);
    EXPECT_EQ(v.channelLink, 1);
    // "NONE" is the position after the last channel, so its number is the channel count, here 4.
    h.ChooseChannelLink(0, 4); // "NONE"
    EXPECT_EQ(ev.U8(ev.ChannelLinkAt(0)), 4);

    // FTP trigger channel shows both stored buttons; a stored 7 turns no button on.
    ev.SetU8(ev.FtpTriggerAt() + 1 + 3, 1);
    ev.SetU8(ev.FtpTriggerAt() + 6 + 3, 7);
    // The pair follows the order of the two lists; -1 stands for a stored value without a button.
    EXPECT_EQ(h.ChooseFtpTriggerChannel(3), std::make_pair(1, -1));
    EXPECT_EQ(ev.U8(ev.FtpTriggerAt()), 3);

    // Sensitivity follows the motion channel.
    h.MoveSensitivity(2, 6);
    // The record starts with one sensitivity byte per channel; only index 2 has moved from 4 to 6.
    EXPECT_EQ(ev.Bytes(0, 4), QByteArray::fromHex("04040604"));
    EXPECT_EQ(h.ChooseMotionChannel(0), 4);
    ev.SetU8(1, 9);
    // A stored 9 is outside the range, so -1 is returned rather than a position.
    EXPECT_EQ(h.ChooseMotionChannel(1), -1);

    // These lists store the position itself, without a shift.
    h.ChooseList(M4EventHandlers::List::EmailSend, 7);
    h.ChooseList(M4EventHandlers::List::ProhibitionEnd, 23);
    EXPECT_EQ(ev.U8(ev.EmailAt()), 7);
    EXPECT_EQ(ev.U8(ev.EmailAt() + 3), 23);
}

} // namespace
