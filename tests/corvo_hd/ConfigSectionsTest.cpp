/*
 * Feeds small hand-written configuration texts through the working copy to pin down the rules of
 * single sections: byte swapping, counts, defaults, bit masks and keys that depend on the model
 * code. Most tests load a text, open one category, check or alter the model, commit, and then look
 * at the text of TEMP.ini. The value tables call the conversion functions directly. Committing
 * without opening first would write whatever the model happens to hold, so the order of these
 * calls matters.
 */
#include "ConfigFixture.h"

#include "corvo_hd/panel/ConfigIni.h"

#include <gtest/gtest.h>

using corvo::ConfigCategory;

TEST(ConfigSections, SwapSerialValueTable)
{
    // The result is always the low 16 bits, with the two bytes exchanged when swap is 1. So 70000
    // becomes 70000 - 65536 = 4464, 13 (0x000D) becomes 0x0D00 = 3328, and -1 becomes 65535.
    const struct {
        int value, swap, want;
    } rows[] = {{256, 1, 1}, {256, 0, 256}, {70000, 0, 4464}, {13, 1, 3328}, {3328, 1, 13}, {-1, 0, 65535}, {0, 1, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(corvo::SwapSerialValue(r.value, r.swap), r.want) << r.value << " swap " << r.swap;
}

TEST(ConfigSections, SerialCodesAreSwappedBothWaysOnTheOtherCpu)
{
    ConfigFixture f;
    // Only some of the serial keys are swapped: the baud rate and data bits are, while rs232Mode
    // must stay 7 and not turn into 1792.
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=4\r\nCPUTYPE=1\r\n[SERIAL]\r\nbaudRate232=13\r\ndataBit232=256\r\n"
                       "rs232Mode=7\r\n[DDNS]\r\nddnsPIR=1\r\n"));
    EXPECT_EQ(f.model.cpuTypeSwap, 1);
    f.copy.Open(f.model, ConfigCategory::Network);
    EXPECT_EQ(f.model.network.baudRate232, 3328);
    EXPECT_EQ(f.model.network.dataBit232, 1);
    EXPECT_EQ(f.model.network.rs232Mode, 7);
    // Committing swaps a second time, which restores the stored numbers. A swap on one side only
    // would alter the file on every save.
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Network));
    const QByteArray text = f.read("TEMP.ini");
    EXPECT_TRUE(text.contains("baudRate232=13\r\n"));
    EXPECT_TRUE(text.contains("dataBit232=256\r\n"));
    EXPECT_TRUE(text.contains("ddnsPIR=1\r\n")) << "kept as stored, never swapped on the way out only";
}

TEST(ConfigSections, CpuTypeTable)
{
    const struct {
        QByteArray line;
        // A missing key and the exact text "0" mean no swap. "00" does swap although its number is
        // zero, so the value cannot simply be parsed as an integer.
        int swap;
    } rows[] = {{"", 0}, {"CPUTYPE=0\r\n", 0}, {"CPUTYPE=00\r\n", 1}, {"CPUTYPE=1\r\n", 1}};
    for (const auto &r : rows) {
        ConfigFixture f;
        f.load("[SYSINFO]\r\n" + r.line);
        EXPECT_EQ(f.model.cpuTypeSwap, r.swap) << r.line.constData();
    }
}

TEST(ConfigSections, SpotCountTable)
{
    const struct {
        int model, channels, spots;
    } rows[] = {{1, 4, 1}, {1, 8, 1}, {1, 16, 3}, {2, 8, 1}, {2, 16, 2}, {3, 4, 0}, {3, 8, 1},
                {3, 16, 1}, {7, 4, 1},  {7, 16, 1}, {5, 16, 0}, {0, 8, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(corvo::SpotCountFor(r.model, r.channels), r.spots) << r.model << "/" << r.channels;

    // Model code 2, 16 channels: spot 2 is read but never written back.
    ConfigFixture f;
    // This combination has two spots, 0 and 1, so index 2 lies past the count. The model is
    // changed to 1 below to make an unwanted write visible.
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=16\r\n[SPOTSETUP]\r\nchanBit2=9\r\n", 2));
    f.copy.Open(f.model, ConfigCategory::Camera);
    EXPECT_EQ(f.model.spot[2].chanBit, 9);
    f.model.spot[2].chanBit = 1;
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Camera));
    EXPECT_TRUE(f.read("TEMP.ini").contains("chanBit2=9\r\n"));
    // Spot 1 is within the count but has no key in the file, so the commit adds it with the
    // model's -1.
    EXPECT_TRUE(f.read("TEMP.ini").contains("chanBit1=-1\r\n"));
}

TEST(ConfigSections, AlarmOutputsGoByIndex)
{
    // The count is the number of power keys found, not the highest index plus one: power0 and
    // power2 give 2. Writing then goes to indexes 0 and 2 and must not invent power1.
    const struct {
        QByteArray alarm;
        int count;
        QList<QByteArray> present, absent;
    } rows[] = {
        {"power0=1\r\npower1=0\r\n", 2, {"power0=1", "power1=0", "initialState1=1"}, {"power2", "power3"}},
        {"power0=1\r\npower2=0\r\n", 2, {"power0=1", "power2=0", "initialState2=1"}, {"power1", "power3"}},
        {"", 0, {}, {"power", "initialState"}},
    };
    for (const auto &r : rows) {
        ConfigFixture f;
        ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=4\r\n[ALARM]\r\n" + r.alarm));
        f.copy.Open(f.model, ConfigCategory::System);
        EXPECT_EQ(f.model.alarmOutCount, r.count);
        ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::System));
        const QByteArray text = f.read("TEMP.ini");
        for (const QByteArray &p : r.present)
            EXPECT_TRUE(text.contains(p)) << p.constData();
        // These are plain substring searches, so "power" in the last row rules out a key of any
        // index.
        for (const QByteArray &a : r.absent)
            EXPECT_FALSE(text.contains(a)) << a.constData();
    }
}

TEST(ConfigSections, HolidaysAndAccounts)
{
    ConfigFixture f;
    // With holidayNum=3 the fourth entry is not read, and its model value stays 0. The missing
    // account keys show the defaults: the name NONE, and 15 for a client's view.
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=4\r\n[HOLIDAYS]\r\nholidayNum=3\r\nholidays0=101\r\nholidays1=102\r\n"
                       "holidays2=103\r\nholidays3=104\r\n[PASSWORD_CLIENT]\r\nclientPerm0_0=1\r\n"));
    f.copy.Open(f.model, ConfigCategory::System);
    EXPECT_EQ(f.model.general.holidays[2], 103);
    EXPECT_EQ(f.model.general.holidays[3], 0);
    EXPECT_EQ(f.model.dvrUsers[0].id, QStringLiteral("NONE"));
    EXPECT_EQ(f.model.clientUsers[0].view, 15);
    EXPECT_EQ(f.model.clientUsers[0].perm, 1);
    f.model.general.holidays[0] = 1224;
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::System));
    const QByteArray text = f.read("TEMP.ini");
    EXPECT_TRUE(text.contains("holidays0=1224\r\n"));
    EXPECT_TRUE(text.contains("holidays3=104\r\n")) << "a stale key past the count stays untouched";
    EXPECT_TRUE(text.contains("[PASSWORD]\r\nid0=NONE\r\npasswd0=NONE\r\nperm0=0\r\n"));

    // Counts from the file never reach past the model.
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=40\r\nmaxAudio=99\r\n[HOLIDAYS]\r\nholidayNum=500\r\n[CAMARAGRID]\r\n"
                       "cameraType3=300\r\n"));
    f.copy.Open(f.model, ConfigCategory::System);
    EXPECT_EQ(f.model.sysinfo.maxChan, 16);
    EXPECT_EQ(f.model.sysinfo.maxAudio, 16);
    EXPECT_EQ(f.model.general.holidayNum, 66);
    EXPECT_EQ(f.model.sysinfo.cameraType[3], 44);
}

TEST(ConfigSections, SensorTypesShareOneMask)
{
    ConfigFixture f;
    // The mask is 1 + 4 + 64 = 69. With four channels only bits 0 to 3 count, so the commit writes
    // 1 + 4 = 5 and bit 6 is dropped.
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=4\r\n[SENSOR]\r\ninitialStateBits=69\r\n")); // bits 0, 2 and 6
    f.copy.Open(f.model, ConfigCategory::Event);
    const int want[4] = {1, 0, 1, 0};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(f.model.event.channel[c].sensorInitialState, want[c]) << c;
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Event));
    EXPECT_TRUE(f.read("TEMP.ini").contains("initialStateBits=5\r\n"));
}

TEST(ConfigSections, WhatIsSkippedOrAddedByModelAndContent)
{
    // Model code 2 has no resolution keys: they are neither read nor touched.
    ConfigFixture f;
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=4\r\n[CAMERASETUP]\r\ncameraResol0=3\r\n", 2));
    f.copy.Open(f.model, ConfigCategory::Record);
    EXPECT_EQ(f.model.record.channel[0].cameraResol, 0);
    // The model now differs from the stored 3, so a commit that wrote this key would be noticed.
    f.model.record.channel[0].cameraResol = 1;
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Record));
    EXPECT_TRUE(f.read("TEMP.ini").contains("cameraResol0=3\r\n"));
    EXPECT_TRUE(f.read("TEMP.ini").contains("setupMode=1\r\n"));

    // No quality table and no monitor keys: saving adds neither; a monitor value the page set is written.
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=0\r\n"));
    f.copy.Open(f.model, ConfigCategory::Monitor);
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Monitor));
    // The system information is saved straight into the working file, so the exact comparison
    // below covers this call as well as the commit.
    ASSERT_TRUE(f.copy.SaveSystemInfo(f.model, f.copy.tempIniPath()));
    EXPECT_EQ(f.read("TEMP.ini"), QByteArray("[SYSINFO]\r\nmaxChan=0\r\n"));
    f.model.monitor.borderColor = 2;
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Monitor));
    // Only the field that was set appears, in a section added at the end; the other monitor fields
    // stay out of the file.
    EXPECT_EQ(f.read("TEMP.ini"), QByteArray("[SYSINFO]\r\nmaxChan=0\r\n[MONITOR]\r\nborderColor=2\r\n"));

    // No channels: only section-wide keys; the event reader leaves the addresses alone.
    f.model.network.emailAddress[0] = QStringLiteral("kept");
    f.copy.Open(f.model, ConfigCategory::Event);
    EXPECT_EQ(f.model.network.emailAddress[0], QStringLiteral("kept"));
    // The channel count is still 0 from the last load, so the per-channel loop has nothing to
    // write.
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Camera));
    EXPECT_FALSE(f.read("TEMP.ini").contains("cameraName"));
}
