/*
 * Drives the record category dialog by calling its pages' handlers directly, and checks the model,
 * the cell texts and the saved file. Each test builds a PanelFixture, whose state the dialog
 * edits. Handlers that open a picker are answered by a PickerRunner::Scripted step, which has to
 * be queued before the handler runs. The save tests take a snapshot of the file, save or close a
 * dialog, and judge the lines that diffSince returns.
 */
#include "corvo_hd/record/CConfig_Record.h"
#include "corvo_hd/record/CConfig_Record_AudioSetup.h"
#include "corvo_hd/record/CConfig_Record_Duration.h"
#include "corvo_hd/record/CConfig_Record_Manual.h"
#include "corvo_hd/record/CConfig_Record_Schdule.h"
#include "corvo_hd/record/CConfig_Record_Schdule_Resol.h"
#include "corvo_hd/record/CConfig_Record_TimeRec_Detail.h"
#include "corvo_hd/widgets/CConfig_Rec.h"
#include "corvo_hd/record/ScheduleGrid.h"
#include "corvo_hd/widgets/CConfig_Combo.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"

#include "PanelFixture.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// The cast is unchecked, so a step must name the picker class that the handler under test really
// opens.
template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

} // namespace

TEST(RecordPages, ScheduleCellsAndMode)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Record dialog(fx.state);
    CConfig_Record_Schdule *page = dialog.schedule;
    page->OnMode(3);
    page->grid->paintCell(0, 5);
    EXPECT_EQ(m.record.custom[0][5], -1) << "NONE stores -1";
    page->OnMode(1);
    page->grid->paintCell(7, 23);
    EXPECT_EQ(m.record.custom[7][23], 1);
    dialog.OnSubPage(CConfig_Record::Audio);
    dialog.OnSubPage(CConfig_Record::Schedule);
    EXPECT_EQ(page->grid->mode, 1) << "the mode survives page switches";

    // A stored 5 shows the neutral picture, no mode's.
    m.record.custom[2][2] = 5;
    QImage shot(page->grid->size(), QImage::Format_RGB32);
    {
        QPainter p(&shot);
        page->grid->paintGrid(p);
    }
    const QColor neutral = ScheduleGrid::Picture(5).toImage().pixelColor(4, 10);
    // Cells are 16 pixels wide and 21 high with no margin, so point 4,10 of the picture in cell
    // 2,2 lies at x = 2 * 16 + 4 = 36 and y = 2 * 21 + 10 = 52.
    EXPECT_EQ(shot.pixelColor(2 * 16 + 4, 2 * 21 + 10), neutral);
    // Shows that the sampled pixel tells the pictures apart; otherwise the match above could hold
    // for a mode's picture too.
    for (const int v : {-1, 0, 1, 2})
        EXPECT_NE(ScheduleGrid::Picture(v).toImage().pixelColor(4, 10), neutral);
    SaveShot(&dialog, QStringLiteral("record-schedule.png"));
}

TEST(RecordPages, PrePostAndAudio)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Record dialog(fx.state);
    CConfig_Record_Duration *duration = dialog.duration;
    duration->RefreshFromModel();
    duration->scrollChannels(ChannelPager::PageDown);
    const int fifth = m.record.channel[4].preDuration;
    PickerRunner::Scripted script;
    int start = -1, minimum = -1, maximum = -1;
    script.then([&](PickerDialog &d) {
        auto &n = as<CConfig_Number>(d);
        start = n.value, minimum = n.minimum, maximum = n.maximum;
        n.value = 7;
        return PickerDialog::Ok;
    });
    // One page is four rows, so after PageDown the picker opens with the value of channel 5, index
    // 4. Its OK also reaches channel 16, which is not on the page.
    duration->OnHeader(CConfig_Record_Duration::Pre);
    EXPECT_EQ(start, fifth) << "starts at the first row's channel";
    EXPECT_EQ((std::array{minimum, maximum}), (std::array{0, 10}));
    EXPECT_EQ(m.record.channel[15].preDuration, 7);
    script.then([&](PickerDialog &d) {
        auto &n = as<CConfig_Number>(d);
        minimum = n.minimum, maximum = n.maximum;
        return PickerDialog::Cancel;
    });
    duration->OnCell(CConfig_Record_Duration::Post, 0);
    EXPECT_EQ((std::array{minimum, maximum}), (std::array{1, 100}));

    CConfig_Record_AudioSetup *audio = dialog.audio;
    dialog.OnSubPage(CConfig_Record::Audio);
    m.record.channel[0].audioRecord = 0;
    audio->RefreshFromModel();
    // A click turns the text over and leaves the model at 0. The page commits its texts when it
    // scrolls, because the same cells then show other channels.
    audio->OnCell(0, 0);
    EXPECT_EQ(m.record.channel[0].audioRecord, 0) << "a click changes only the text";
    audio->scrollChannels(ChannelPager::LineDown);
    EXPECT_EQ(m.record.channel[0].audioRecord, 1) << "stored by the scroll";
    // 9 has no text in the page's table, so the cell shows a question mark, and committing that
    // cell must not replace the stored 9.
    m.record.channel[1].audioRecord = 9;
    audio->RefreshFromModel();
    EXPECT_EQ(audio->columns[0][1]->text(), QStringLiteral("?"));
    audio->CommitToModel();
    EXPECT_EQ(m.record.channel[1].audioRecord, 9) << "a value outside the table stays";
}

TEST(RecordPages, ManualRatesQualityAndAudio)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Record dialog(fx.state);
    CConfig_Record_Manual *page = dialog.manual;
    // With the table emptied the steps depend on modelCode: 26 goes to 32 under code 1, and 29
    // goes to 28 under code 3.
    m.sysinfo.qualityTable = {};
    m.modelCode = 1;
    m.record.channel[0].manualQuality = 26;
    page->RefreshFromModel();
    page->OnCell(CConfig_Record_Manual::Quality, 0);
    EXPECT_EQ(m.record.channel[0].manualQuality, 32);
    m.modelCode = 3;
    m.record.channel[0].manualQuality = 29;
    page->OnCell(CConfig_Record_Manual::Quality, 0);
    EXPECT_EQ(m.record.channel[0].manualQuality, 28);
    m.modelCode = 1;
    m.sysinfo.qualityTable = {20, 24, 28, 32};
    m.record.channel[0].manualQuality = 8218;
    page->OnCell(CConfig_Record_Manual::Quality, 0);
    EXPECT_EQ(m.record.channel[0].manualQuality, 32);
    m.record.channel[0].manualQuality = 99;
    page->FillRows(0);
    EXPECT_EQ(page->columns[CConfig_Record_Manual::Quality][0]->text(), QStringLiteral("?"));

    // With videoFormat 1 the list has ten rates. A rate is stored as a whole number, so 12.5 is
    // kept as 12 and the cell has to turn 12 back into its text.
    m.general.videoFormat = 1;
    PickerRunner::Scripted script;
    script.then([](PickerDialog &d) {
        auto &c = as<CConfig_Combo>(d);
        EXPECT_EQ(c.itemCount, 10);
        c.list->setCurrentIndex(8); // "12.5"
        return PickerDialog::Ok;
    });
    page->OnCell(CConfig_Record_Manual::Fps, 1);
    EXPECT_EQ(m.record.channel[1].manualFps, 12);
    EXPECT_EQ(page->columns[CConfig_Record_Manual::Fps][1]->text(), QStringLiteral("12.5"));

    // Channel 1 is off the page after the scroll, yet its 0 decides the header's result for all 16
    // channels. The duration header starts from the first visible row instead.
    m.record.channel[0].manualAudio = 0;
    page->scrollChannels(ChannelPager::PageDown);
    page->OnHeader(CConfig_Record_Manual::Audio);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(m.record.channel[size_t(c)].manualAudio, 1) << "channel 1 decides";
}

TEST(RecordPages, ResolutionSteps)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    m.modelCode = 1;
    CConfig_Record dialog(fx.state);
    CConfig_Record_Schdule_Resol *page = dialog.resolution;
    EXPECT_EQ(dialog.currentPage(), page);
    m.sysinfo.cameraType[0] = 0;
    m.record.channel[0].cameraResol = 1;
    page->RefreshFromModel();
    QStringList shown;
    // Three texts form a ring. Starting from 1, which is STD(CIF), the third click is back at the
    // start and the fourth repeats the first.
    for (int i = 0; i < 4; ++i) {
        page->OnCell(0, 0);
        shown << page->columns[0][0]->text();
    }
    EXPECT_EQ(shown, (QStringList{"HIGH(Half D1)", "HIGHEST(D1)", "STD(CIF)", "HIGH(Half D1)"}));
    m.sysinfo.cameraType[2] = 2;
    page->FillRows(0);
    EXPECT_EQ(page->columns[0][2]->text(), QStringLiteral("1920 X 1080i"));
    EXPECT_FALSE(page->columns[0][2]->isEnabled());
    // The header steps the value of the last channel in use, index 7 with maxChan 8: its 3 goes
    // round to 1, and the eight channels get 1.
    m.sysinfo.maxChan = 8;
    m.record.channel[7].cameraResol = 3;
    page->OnHeader(0);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(m.record.channel[size_t(c)].cameraResol, 1) << "decided by the last channel";
    EXPECT_EQ(CConfig_Record_Schdule_Resol::Text(7, 2, 3), QStringLiteral("960H"));
    EXPECT_EQ(CConfig_Record_Schdule_Resol::Text(1, 0, 9), QStringLiteral("?"));
    EXPECT_EQ(CConfig_Record_Schdule_Resol::Next(9), 1);
}

TEST(RecordPages, ProfileTimeAllChangesOnlyItsKeys)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    {
        // Saving once first puts the file in the writer's form, so the later diff holds edits and
        // no differences of notation.
        CConfig_Record first(fx.state);
        ASSERT_TRUE(first.OnSave());
    }
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Record dialog(fx.state);
        m.sysinfo.qualityTable = {};
        // This edit goes straight into the model and must vanish with OnClose, since the next
        // dialog saves the same model. A stored rate of 8 shows as 7.5.
        m.record.channel[0].profile[0] = {8, 30, 8, 30};
        dialog.OnSubPage(CConfig_Record::Profile);
        EXPECT_EQ(dialog.profile->columns[0][0]->text(), QStringLiteral("7.5, NORMAL"));
        dialog.OnClose();
    }
    {
        CConfig_Record dialog(fx.state);
        dialog.OnSubPage(CConfig_Record::Profile);
        CConfig_Record_TimeRec_Detail *page = dialog.profile;
        page->OnProfile(1);
        PickerRunner::Scripted script;
        script.then([](PickerDialog &d) {
            auto &r = as<CConfig_Rec>(d);
            EXPECT_EQ(r.windowTitle(), QStringLiteral("TIME RECORD - REC 2 - ALL"));
            const int index = r.fpsList->findText(QStringLiteral("5"));
            r.fpsList->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, the signal Qt sends for a user's choice, so
            // the step sends it by hand.
            emit r.fpsList->activated(index);
            return PickerDialog::Ok;
        });
        page->OnHeader(CConfig_Record_TimeRec_Detail::Time);
        page->scrollChannels(ChannelPager::PageDown);
        dialog.OnSubPage(CConfig_Record::Profile);
        EXPECT_EQ(page->profile, 0) << "shown again: REC 1";
        EXPECT_EQ(page->numbers[0]->text(), QStringLiteral("1")) << "and channel 1";
        ASSERT_TRUE(dialog.OnSave());
    }
    const QStringList changed = fx.diffSince(base);
    EXPECT_FALSE(changed.isEmpty());
    // Each diff line begins with < or >, so mid(1) reaches the key. The Time column of REC 2 is
    // stored under nightFps and nightQuality.
    for (const QString &line : changed)
        EXPECT_TRUE(line.mid(1).startsWith(QStringLiteral("nightFps")) || line.mid(1).startsWith(QStringLiteral("nightQuality")))
            << line.toStdString();
}

TEST(RecordCategory, ModelTwoLeavesCameraSetupAlone)
{
    PanelFixture fx(102);
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Record dialog(fx.state);
        fx.state.model.record.channel[0].cameraResol = 3;
        dialog.resolution->OnCell(0, 0);
        ASSERT_TRUE(dialog.OnSave());
    }
    // The file was not saved once beforehand, so other keys may differ in form; the check is
    // limited to cameraResol.
    for (const QString &line : fx.diffSince(base))
        EXPECT_FALSE(line.contains(QStringLiteral("cameraResol"))) << line.toStdString();
}

TEST(RecordCategory, SaveWritesTheEditAndSetupModeCloseRestores)
{
    PanelFixture fx;
    {
        CConfig_Record first(fx.state);
        ASSERT_TRUE(first.OnSave());
    }
    EXPECT_TRUE(fx.temp().contains("setupMode=1"));
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Record dialog(fx.state);
        dialog.OnSubPage(CConfig_Record::Audio);
        fx.state.model.record.channel[0].audioRecord = 0;
        dialog.audio->RefreshFromModel();
        dialog.audio->OnCell(0, 0); // a toggle, then another page, then SAVE
        // Leaving the Audio page must not lose the toggle, which so far exists as cell text and
        // not in the model.
        dialog.OnSubPage(CConfig_Record::PrePost);
        ASSERT_TRUE(dialog.OnSave());
    }
    const QStringList changed = fx.diffSince(base);
    EXPECT_TRUE(changed.contains(QStringLiteral(">record0=1"))) << changed.join('|').toStdString();
    EXPECT_LE(changed.size(), 2);

    const QString saved = fx.snapshot("saved.ini");
    {
        CConfig_Record dialog(fx.state);
        // paintCell writes to the model at once, so OnClose has to undo a change already made
        // there.
        dialog.schedule->grid->paintCell(1, 1);
        dialog.OnClose();
    }
    EXPECT_TRUE(fx.diffSince(saved).isEmpty());
}

int main(int argc, char **argv)
{
    // Widgets and pixmaps need a QApplication, so it is created before the tests run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
