/*
 * Drives the event dialog and its pages without an operator, calling the handlers directly and
 * checking model, captions and saved text. The fixture holds the shared state that each dialog
 * works on. A page handler either changes the model at once or opens a picker, whose answer comes
 * from a scripted step queued beforehand; on Ok the page writes the result to the model and
 * redraws its rows. Header handlers act on all channels, cell handlers on the row shown, so
 * scrolling decides which channel a cell means.
 */
#include "corvo_hd/event/CConfig_Event.h"
#include "corvo_hd/event/CConfig_Event_Display.h"
#include "corvo_hd/event/CConfig_Event_Email.h"
#include "corvo_hd/event/CEventAction.h"
#include "corvo_hd/event/EventActionPage.h"
#include "corvo_hd/event/EventInputPage.h"
#include "corvo_hd/event/EventRules.h"
#include "corvo_hd/widgets/CConfig_Channel.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CEditExt.h"
#include "corvo_hd/widgets/LimitedEdit.h"
#include "corvo_hd/widgets/CImageButton.h"

#include "PanelFixture.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// The cast is not checked at run time, so the type named must be that of the picker the page
// really opens.
template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

} // namespace

TEST(EventRulesTest, Captions)
{
    // Arguments are output, delay and duration. Output 0 reads OFF whatever the times are, and a
    // number out of range gives a question mark instead of a misleading caption.
    EXPECT_EQ(EventRules::Alarm(2, 5, 30), QStringLiteral("2(5/30)"));
    EXPECT_EQ(EventRules::Alarm(0, 5, 30), QStringLiteral("OFF"));
    EXPECT_EQ(EventRules::Alarm(61, 1, 1), QStringLiteral("?"));
    // The camera index counts from 0, so 3 shows as CAM4, while the preset number 12 is shown
    // unchanged.
    EXPECT_EQ(EventRules::Preset(1, 3, 12), QStringLiteral("CAM4/12"));
    EXPECT_EQ(EventRules::Preset(0, 3, 12), QStringLiteral("OFF"));
    EXPECT_EQ(EventRules::Preset(23, 3, 12), QStringLiteral("?"));
    EXPECT_EQ(EventRules::Level(0), QStringLiteral("1"));
    EXPECT_EQ(EventRules::Level(9), QStringLiteral("?"));
    EXPECT_EQ(EventRules::Flag(2), QStringLiteral("?"));
}

TEST(EventPages, InputToggles)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Event dialog(fx.state);
    EventInputPage *motion = dialog.input[CConfig_Event::Motion];
    // A single channel off is enough for the header to switch all of them on; a plain flip per
    // channel would turn the other fifteen off.
    m.event.channel[3].enable[0] = 0;
    motion->RefreshFromModel();
    motion->OnHeader(0); // "ACTIVE +" with one off: all on
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(m.event.channel[size_t(c)].enable[0], 1) << c;
    m.event.channel[0].motionLevel = 0;
    motion->FillRows(0);
    EXPECT_EQ(motion->columns[1][0]->text(), QStringLiteral("1"));
    PickerRunner::Scripted script;
    // The step must be queued before OnCell opens the picker. Levels are stored from 0 and shown
    // from 1, so a stored 0 opens as 1 and a chosen 5 is stored as 4.
    script.then([](PickerDialog &d) {
        auto &n = as<CConfig_Number>(d);
        EXPECT_EQ(n.title, QStringLiteral("SENSE : 1"));
        n.value = 5;
        return PickerDialog::Ok;
    });
    motion->OnCell(1, 0);
    EXPECT_EQ(m.event.channel[0].motionLevel, 4);

    EventInputPage *alarm = dialog.input[CConfig_Event::AlarmIn];
    dialog.OnCategory(CConfig_Event::AlarmIn);
    // The state before the click is kept because the sample decides it. The caption check uses
    // this old value: if it was 1, the click leads to NC, otherwise to NO.
    const int type = m.event.channel[1].sensorInitialState;
    alarm->OnCell(1, 1);
    EXPECT_NE(m.event.channel[1].sensorInitialState, type);
    EXPECT_EQ(alarm->columns[1][1]->text(), type ? QStringLiteral("NC") : QStringLiteral("NO"));
    EXPECT_EQ(alarm->name[0]->text(), QStringLiteral("Door 1"));
}

TEST(EventPages, AlarmNamesSavedOrLost)
{
    PanelFixture fx;
    {
        // Saves once with no edits, so that anything a save adds by itself is already in the
        // snapshot and later differences come from the edits alone.
        CConfig_Event first(fx.state);
        ASSERT_TRUE(first.OnSave());
    }
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Event dialog(fx.state);
        dialog.OnCategory(CConfig_Event::AlarmIn);
        dialog.input[CConfig_Event::AlarmIn]->name[0]->setText(QStringLiteral("Gate"));
        // Closing without saving must drop the typed name, so the file still equals the snapshot.
        dialog.OnClose();
    }
    EXPECT_TRUE(fx.diffSince(base).isEmpty());
    {
        CConfig_Event dialog(fx.state);
        dialog.OnCategory(CConfig_Event::AlarmIn);
        dialog.input[CConfig_Event::AlarmIn]->name[0]->setText(QStringLiteral("Gate"));
        ASSERT_TRUE(dialog.OnSave());
    }
    EXPECT_EQ(fx.diffSince(base), (QStringList{"<name0=Door 1", ">name0=Gate"}));

    // Names are typed as they are, any character, eight at most; a longer stored one is shown whole.
    CConfig_Event dialog(fx.state);
    dialog.OnCategory(CConfig_Event::AlarmIn);
    LimitedEdit *typed = dialog.input[CConfig_Event::AlarmIn]->name[1];
    typed->selectAll();
    // Real key events are used so that the length limit applies as it does to an operator: nine
    // characters are typed and the ninth, "x", is refused.
    QTest::keyClicks(typed, QStringLiteral("Lot B-2/x"));
    EXPECT_EQ(typed->text(), QStringLiteral("Lot B-2/"));
    fx.state.model.event.channel[4].sensorName = QStringLiteral("Loading dock 12");
    // One line down puts channel index 4 in row 3. The name typed for index 1 moves up to row 0
    // and must still reach the file on saving.
    dialog.input[CConfig_Event::AlarmIn]->scrollChannels(ChannelPager::LineDown);
    EXPECT_EQ(dialog.input[CConfig_Event::AlarmIn]->name[3]->text(), QStringLiteral("Loading dock 12"));
    ASSERT_TRUE(dialog.OnSave());
    EXPECT_TRUE(fx.temp().contains("name1=Lot B-2/\r\n"));
    EXPECT_TRUE(fx.temp().contains("name4=Loading dock 12\r\n"));
}

TEST(EventPages, ActionPickers)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    m.sysinfo.maxChan = 8;
    CConfig_Event dialog(fx.state);
    // Set again after the dialog is built, so that the handlers below see eight channels whatever
    // opening did to the model.
    m.sysinfo.maxChan = 8;
    EventActionPage *page = dialog.action[CConfig_Event::Motion];
    dialog.OnTab(1);
    PickerRunner::Scripted script;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Channel>(d);
        // With the default box ticked, each channel records itself: index 0 gets mask 1, index 2
        // gets 4, index 7 gets 128.
        EXPECT_TRUE(p.defaultBox->isVisibleTo(&p));
        p.defaultBox->setChecked(true);
        return PickerDialog::Ok;
    });
    page->OnHeader(EventActionPage::Record);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(m.event.channel[size_t(c)].action[0].record, 1 << c);
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Channel>(d);
        // All boxes are cleared first so that the starting selection plays no part; boxes 0 and 2
        // then give 1 + 4 = 5 for every channel.
        for (QCheckBox *b : p.box)
            b->setChecked(false);
        p.box[0]->setChecked(true);
        p.box[2]->setChecked(true);
        return PickerDialog::Ok;
    });
    page->OnHeader(EventActionPage::Record);
    EXPECT_EQ(m.event.channel[7].action[0].record, 5);

    auto &a0 = m.event.channel[0].action[0];
    // Written straight into the model with no redraw, so the captions are checked only after
    // scrolling back to the first rows.
    a0.alarmNumber = 2, a0.alarmDelay = 5, a0.alarmDuration = 30;
    a0.presetEnable = 1, a0.presetChan = 3, a0.presetIndex = 12;
    page->scrollChannels(ChannelPager::PageDown);
    // Starts at a value the picker would not report here, so a step that never ran fails the check
    // too. Cancel must leave the alarm settings as they were.
    int startOutput = -1;
    script.then([&startOutput](PickerDialog &d) {
        startOutput = as<CEventAction>(d).value1;
        return PickerDialog::Cancel;
    });
    page->OnHeader(EventActionPage::Alarm);
    EXPECT_EQ(startOutput, 2) << "from channel 1's values while other rows show";
    page->scrollChannels(ChannelPager::PageUp);
    EXPECT_EQ(page->columns[EventActionPage::Alarm][0]->text(), QStringLiteral("2(5/30)"));
    EXPECT_EQ(page->columns[EventActionPage::Preset][0]->text(), QStringLiteral("CAM4/12"));

    m.network.emailAddress[0] = QStringLiteral("a@site.example");
    int opened = -1;
    script.then([&opened](PickerDialog &d) {
        auto &e = as<CConfig_Event_Email>(d);
        opened = e.addressMask;
        // Accepting the picker with no address ticked is a valid answer and clears the mask on all
        // channels.
        return PickerDialog::Ok;
    });
    page->OnHeader(EventActionPage::Email);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(m.event.channel[5].action[0].email, 0) << "cleared";

    // The first row is now channel index 1, so row 2 in the cell call below is index 3. Ticking
    // the first address sets bit 0, giving the mask 1.
    page->scrollChannels(ChannelPager::LineDown);
    script.then([](PickerDialog &d) {
        as<CConfig_Event_Email>(d).box[0]->click();
        return PickerDialog::Ok;
    });
    const QString otherRow = page->columns[EventActionPage::Alarm][0]->text();
    page->OnCell(EventActionPage::Email, 2);
    EXPECT_EQ(m.event.channel[3].action[0].email, 1);
    EXPECT_EQ(page->columns[EventActionPage::Email][2]->text(), QStringLiteral("ON"));
    EXPECT_EQ(page->numbers[0]->text(), QStringLiteral("2")) << "the scroll position stays";
    EXPECT_EQ(page->columns[EventActionPage::Alarm][0]->text(), otherRow);

    page->scrollChannels(ChannelPager::LineUp);
    SaveShot(&dialog, QStringLiteral("event-motion-action.png"));
}

TEST(EventPages, DisplaySwitches)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Event dialog(fx.state);
    dialog.OnCategory(CConfig_Event::Display);
    // The display category has no second tab; going back to Motion at the end must bring it back.
    EXPECT_TRUE(dialog.tab1->isHidden());
    CConfig_Event_Display *page = dialog.display;
    const int icon = m.event.eventMessage;
    // Two clicks must return to the starting value, whichever one the sample holds.
    page->OnIcon();
    page->OnIcon();
    EXPECT_EQ(m.event.eventMessage, icon);
    // A value out of range gives a caption that is easy to recognise, and the last check uses it
    // to see that scrolling and the header leave the switch alone.
    m.event.eventPopup = 7;
    page->FillRows(0);
    EXPECT_EQ(page->popup->text(), QStringLiteral("?"));
    page->scrollChannels(ChannelPager::PageDown);
    const int firstSeconds = m.event.channel[0].eventSec;
    PickerRunner::Scripted script;
    int start = -1;
    script.then([&start](PickerDialog &d) {
        auto &n = as<CConfig_Number>(d);
        // The opening value is taken before it is overwritten. It must be that of channel 1 even
        // though the page has been scrolled away from it.
        start = n.value;
        n.value = 100;
        return PickerDialog::Ok;
    });
    page->OnHeader(0);
    EXPECT_EQ(start, firstSeconds) << "opens with channel 1's seconds";
    EXPECT_EQ(m.event.channel[15].eventSec, 100);
    EXPECT_EQ(page->columns[0][0]->text(), QStringLiteral("100 SEC"));
    EXPECT_EQ(page->popup->text(), QStringLiteral("?")) << "scrolling leaves the switches";
    dialog.OnCategory(CConfig_Event::Motion);
    EXPECT_FALSE(dialog.tab1->isHidden());
}

int main(int argc, char **argv)
{
    // The application object has to exist before any widget is created, and it must outlive the
    // tests, so it is built here ahead of the test run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
