/*
 * Writes values straight into the settings records, refreshes the pages and checks what the
 * controls then show. Nothing written to a record is expected on a page until a refresh runs,
 * either that of one page or CtrlValueSetting for all of them. The cases cover the summed frame
 * rates and their cap, values outside a control's range, and per-channel fields that follow the
 * channel chosen in a list.
 */
#include "M4Window.h"


#include "fastrig_m4/forms/M4FrameRates.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

// Stores an index into the rate list, not the rate itself. Each entry holds one such byte per
// resolution; entries 0 to n - 1 are the channels and entry n is ALL, so setRate(rec, 4, 2, 8) on
// 4 channels sets the rate of ALL at resolution 2.
void setRate(M4RecordRecord &rec, int entry, int resolution, int index)
{
    rec.SetU8(rec.EntryAt(entry) + M4RecordRecord::FrameRate + resolution, quint8(index));
}

TEST(FastrigM4Refresh, RecordTotalsAndCaps)
{
    // shown equals the channel count in every row, which selects ALL. The current total is then
    // the rate at allIndex times the channels, held at max: index 5 on 16 channels gives 5 x 16 =
    // 80, below 100 and so left alone.
    struct Case { int channels; int video; int resolution; int shown; int allIndex; const char *current; const char *max; };
    const Case cases[] = {
        {4, 0, 2, 4, 8, "30", "30"},   // 8 x 4 = 32 over 30
        {16, 1, 1, 16, 7, "100", "100"}, // 7 x 16 = 112 over 100
        {16, 1, 1, 16, 5, "80", "100"},
        {16, 0, 0, 16, 4, "60", "60"},  // 64 over 60
        {8, 1, 1, 8, 11, "96", "100"},  // "12" on every channel
        {4, 0, 2, 4, 0, "0", "30"},
    };
    for (const Case &c : cases) {
        M4Window w(c.channels, c.video);
        M4RecordRecord &rec = w.main->Settings().record();
        rec.SetU8(M4RecordRecord::Resolution, quint8(c.resolution));
        rec.SetU8(M4RecordRecord::RecordChannel, quint8(c.shown));
        setRate(rec, c.channels, c.resolution, c.allIndex);
        w.main->RefreshRecordPage();
        EXPECT_EQ(w.label("Current"), QLatin1String(c.current)) << c.channels << " " << c.allIndex;
        EXPECT_EQ(w.label("Max"), QLatin1String(c.max));
        EXPECT_EQ(w.combo("Combo_RecordChannel")->currentText(), QStringLiteral("ALL"));
        EXPECT_EQ(w.items("Combo_FPS"), M4FrameRates::AllChannelsList(c.channels, c.video, c.resolution));
        // The cap applies to the total shown and not to the choice: in the first row the label
        // says 30 while the list still stands on index 8.
        EXPECT_EQ(w.combo("Combo_FPS")->currentIndex(), c.allIndex);
        EXPECT_TRUE(w.main->Options("Resolution")->button(c.resolution)->isChecked());
    }

    // A single channel shown: the sum of the channels, with no cap; a rate index of 0 adds nothing. Over the
    // budget, showing the channel says so as choosing its rate would.
    M4Window w(4, 0);
    M4RecordRecord &rec = w.main->Settings().record();
    rec.SetU8(M4RecordRecord::Resolution, 0);
    rec.SetU8(M4RecordRecord::RecordChannel, 1);
    for (int ch = 0; ch < 4; ++ch)
        setRate(rec, ch, 0, 13);
    w.main->RefreshRecordPage();
    EXPECT_EQ(w.label("Current"), QStringLiteral("120"));
    // Four channels at 30 make 120 against a budget of 60, hence one message, while the label
    // keeps the uncapped sum.
    EXPECT_EQ(w.quietBoxes.texts().size(), 1);
    EXPECT_EQ(w.items("Combo_FPS").size(), 14);
    EXPECT_EQ(w.combo("Combo_FPS")->currentText(), QStringLiteral("30"));
    setRate(rec, 2, 0, 0);
    setRate(rec, 3, 0, 11); // "15"
    w.main->RefreshRecordPage();
    // 30 + 30 + 0 + 15: still over 60, and still shown without a cap.
    EXPECT_EQ(w.label("Current"), QStringLiteral("75"));
}

TEST(FastrigM4Refresh, PagesShowTheirRecords)
{
    M4Window w(4, 0);
    M4Settings &s = w.main->Settings();
    s.camera().SetCameraName(0, QStringLiteral("GATE"));
    // Four bytes, high byte first: 0x1bbc is 7100. The explicit length is needed because the
    // leading zero bytes would otherwise end the string at once.
    s.network.SetBytes(M4NetworkRecord::NetworkPort, QByteArray("\x00\x00\x1b\xbc", 4));
    s.network.SetBytes(M4NetworkRecord::IpAddress, QByteArray("\x0a\x00\x00\x01", 4));
    s.network.SetBytes(M4NetworkRecord::DdnsPort1, QByteArray("\x80\x00\x00\x00", 4)); // beyond a signed number
    s.network.SetU8(M4NetworkRecord::NetworkType, 1);
    s.system.SetU8(M4SystemRecord::MenuLanguage, 'R');
    s.system.SetU8(M4SystemRecord::ForcedDeletion, 30);
    // Days count from 1 and list indexes from 0, so day 0 has no entry and the list ends up with
    // no selection (-1).
    s.system.SetU8(M4SystemRecord::DstEndDay, 0);
    M4EventRecord &ev = s.event();
    // Sensor 4 is one past the last of the four channels, which is ALL; the type is therefore
    // written to entry 4 as well, the one the page will show.
    ev.SetU8(ev.SensorChannelAt(), 4);
    ev.SetU8(ev.SensorTypeAt(4), 1);
    s.display.SetU8(M4DisplayRecord::AlphaBlending, 9); // beyond the slider
    w.main->CtrlValueSetting();

    EXPECT_EQ(w.main->Control<QLineEdit>("txtCameraName")->text(), QStringLiteral("GATE"));
    EXPECT_EQ(w.main->Control<QLineEdit>("txtNetworkPort")->text(), QStringLiteral("7100"));
    EXPECT_EQ(w.main->Control<QLineEdit>("txtIPAddress")->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(w.main->Control<QLineEdit>("txtDNSPort1")->text(), QStringLiteral("7100")); // the default stays
    EXPECT_EQ(w.combo("Combo_Language")->currentText(), QStringLiteral("RUSSIAN"));
    EXPECT_EQ(w.combo("Combo_Forced_Deletion")->currentText(), QStringLiteral("30"));
    EXPECT_EQ(w.combo("Combo_EndDateD")->currentIndex(), -1);
    EXPECT_EQ(w.combo("Combo_StartDateD")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(w.combo("Combo_Sensor")->currentText(), QStringLiteral("ALL"));
    EXPECT_TRUE(w.main->Options("SensorType")->button(1)->isChecked());
    EXPECT_FALSE(w.combo("Combo_ChannelLink")->isVisibleTo(w.main->Page(2)));
    // The stored 9 is held at the slider's upper end, 3.
    EXPECT_EQ(w.main->Control<QSlider>("Slider_AlphaBlending")->value(), 3);
    // DHCP: its frame alone, and no DNS row.
    EXPECT_TRUE(w.main->Control<QWidget>("DHCP")->isVisibleTo(w.main->Page(5)));
    EXPECT_FALSE(w.main->Control<QWidget>("StaticIP")->isVisibleTo(w.main->Page(5)));
    EXPECT_FALSE(w.main->Control<QWidget>("txtDNSAddress")->isVisibleTo(w.main->Page(5)));

    // A letter none of the ten has leaves the list as it was.
    s.system.SetU8(M4SystemRecord::MenuLanguage, 'Z');
    // Relies on the refresh above having left RUSSIAN selected; an unknown letter must neither
    // clear the list nor move it.
    w.main->RefreshSystemPage();
    EXPECT_EQ(w.combo("Combo_Language")->currentText(), QStringLiteral("RUSSIAN"));

    // The camera page shows the channel its list stands on.
    s.camera().SetCameraName(2, QStringLiteral("THIRTEEN CHRS"));
    w.combo("Combo_CameraSetup_Channel")->setCurrentIndex(2);
    w.main->RefreshCameraPage();
    EXPECT_EQ(w.main->Control<QLineEdit>("txtCameraName")->text(), QStringLiteral("THIRTEEN CHRS"));
}

TEST(FastrigM4Refresh, LoopThroughOnSixteenChannels)
{
    M4Window w(16, 0);
    M4CameraRecord &cam = w.main->Settings().camera();
    EXPECT_EQ(w.combo("Combo_LoopThrough_Channel")->currentText(), QStringLiteral("ALL"));
    cam.SetU8(cam.LoopThroughChannelAt(), 3);
    // One impedance byte per channel, so the offset must match the channel selected above: index
    // 3, the fourth channel.
    cam.SetU8(cam.LoopThroughImpedanceAt() + 3, 0);
    w.main->RefreshCameraPage();
    EXPECT_EQ(w.combo("Combo_LoopThrough_Channel")->currentIndex(), 3);
    EXPECT_EQ(w.combo("Combo_LoopThrough_Impedance")->currentText(), QStringLiteral("High"));
}

} // namespace
