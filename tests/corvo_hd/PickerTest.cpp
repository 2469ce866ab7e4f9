/*
 * Runs the configuration dialogs with no user present and checks what they write back. A test
 * fills a dialog's public fields, queues steps on a PickerRunner::Scripted and calls
 * PickerRunner::Run; the next step acts on the open dialog's widgets, and the value it returns
 * becomes the result of Run. Dialogs opened from inside a step take later steps from the same
 * queue, so steps must be queued in the order the dialogs open. The frame tests instead call a
 * category dialog's save and close directly and compare the model with the working copy on disk.
 * The last test renders the pickers and checks their captions.
 */
#include "corvo_hd/event/CConfig_Event_Email.h"
#include "corvo_hd/event/CEventAction.h"
#include "corvo_hd/panel/CategoryDialog.h"
#include "corvo_hd/panel/ConfigPage.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/record/CConfig_Record_Schdule_Holiday.h"
#include "corvo_hd/widgets/CConfig_Channel.h"
#include "corvo_hd/widgets/CConfig_Combo.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CConfig_PTZ_Port.h"
#include "corvo_hd/widgets/CConfig_Rec.h"
#include "corvo_hd/widgets/CConfig_SelDate.h"
#include "corvo_hd/widgets/CConfig_Time.h"
#include "corvo_hd/widgets/CImageButton.h"

#include "PanelFixture.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// A user's choice in a drop-down list.
void choose(QComboBox *list, const QString &text)
{
    // findText gives -1 for a missing text. The ASSERT then leaves this helper only, and the
    // calling step carries on after recording the failure.
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    // QComboBox emits activated for user choices, not for setCurrentIndex, so it is raised by
    // hand. It also fires when the entry was already current, a case where setCurrentIndex emits
    // nothing.
    emit list->activated(index);
}

// The cast is unchecked: a step must name the type of the dialog that is really open, so a step
// queued in the wrong order would reach into the wrong object.
template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

} // namespace

TEST(Pickers, ChannelKeepsDisabledBitsAllAndDefault)
{
    CConfig_Channel four(4);
    // 0x81 sets bits 0 and 7. With four channels box 3 is usable and box 4 is greyed, and OK must
    // hand back bit 7 although this recorder has no such channel.
    four.channelMask = 0x81;
    PickerRunner::Scripted script;
    script.thenOk();
    ASSERT_EQ(PickerRunner::Run(four), PickerDialog::Ok);
    EXPECT_EQ(four.channelMask, 0x81) << "bit 7 of a channel the recorder lacks stays";
    EXPECT_FALSE(four.box[4]->isEnabled());
    EXPECT_TRUE(four.box[3]->isEnabled());
    EXPECT_EQ(four.windowTitle(), QStringLiteral("CHANNEL"));

    CConfig_Channel eight(8);
    eight.showDefault = 1;
    // A title set by the caller replaces the built-in "CHANNEL" checked on the first dialog.
    eight.title = QStringLiteral("SENSOR EVENT RECORD");
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Channel>(d);
        // OnAll works as a toggle: the first call ticks boxes up to the channel count, so box 7 is
        // on and box 8 stays off, and the second call clears them.
        p.OnAll();
        EXPECT_TRUE(p.box[7]->isChecked());
        EXPECT_FALSE(p.box[8]->isChecked());
        p.OnAll();
        EXPECT_FALSE(p.box[0]->isChecked());
        p.box[2]->setChecked(true);
        // Ticking the default greys the channel boxes and the all button but does not wipe the
        // choice: box 2 still comes back as 1 << 2 = 4 beside defaultChecked = 1.
        p.defaultBox->setChecked(true);
        EXPECT_FALSE(p.box[0]->isEnabled());
        EXPECT_FALSE(p.allButton->isEnabled());
        return PickerDialog::Ok;
    });
    ASSERT_EQ(PickerRunner::Run(eight), PickerDialog::Ok);
    EXPECT_EQ(eight.channelMask, 4);
    EXPECT_EQ(eight.defaultChecked, 1);
    EXPECT_EQ(eight.windowTitle(), QStringLiteral("SENSOR EVENT RECORD"));
}

TEST(Pickers, NumberSliderDayModeAndCancel)
{
    PickerRunner::Scripted script;
    CConfig_Number n;
    n.minimum = 1;
    n.maximum = 5;
    n.value = 5;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Number>(d);
        // triggerAction moves the bar the way a user's click does. The value starts at the maximum
        // of 5, so a step up leaves it at 5; a step down gives 4, and the page step then gives 3.
        p.bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(p.value, 5);
        p.bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(p.valueText->text(), QStringLiteral("4"));
        p.bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return PickerDialog::Ok;
    });
    ASSERT_EQ(PickerRunner::Run(n), PickerDialog::Ok);
    EXPECT_EQ(n.value, 3) << "a page step moves by one";

    CConfig_NumberS s;
    s.minimum = 0;
    s.maximum = 99;
    s.value = 40;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_NumberS>(d);
        // Day mode forces the value to 1 and locks the bar. Leaving it unlocks the bar but does
        // not bring back the earlier 40, so the dialog returns 1 with dayMode 0.
        p.dayBox->setChecked(true);
        EXPECT_EQ(p.value, 1);
        EXPECT_FALSE(p.bar->isEnabled());
        p.dayBox->setChecked(false);
        EXPECT_EQ(p.value, 1);
        EXPECT_TRUE(p.bar->isEnabled());
        return PickerDialog::Ok;
    });
    ASSERT_EQ(PickerRunner::Run(s), PickerDialog::Ok);
    EXPECT_EQ(s.value, 1);
    EXPECT_EQ(s.dayMode, 0);

    CConfig_Number cancelled;
    cancelled.maximum = 9;
    cancelled.value = 2;
    script.then([](PickerDialog &d) {
        as<CConfig_Number>(d).bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return PickerDialog::Cancel;
    });
    EXPECT_EQ(PickerRunner::Run(cancelled), PickerDialog::Cancel);
    // The counter belongs to the script, not to a dialog: it covers the plain number, the day
    // variant and the cancelled run.
    EXPECT_EQ(script.pickersRun, 3);
}

TEST(Pickers, PtzPortCodesAndUntouchedLists)
{
    PickerRunner::Scripted script;
    CConfig_PTZ_Port swap1(1);
    // The codes stand in the order of the four lists. Changing only list 2 to ODD must replace the
    // third code, 0 to 8192, and leave the other three as they came.
    swap1.setCodes({13, 768, 0, 0});
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_PTZ_Port>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("PTZ PORT"));
        choose(p.list[2], QStringLiteral("ODD"));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(swap1);
    EXPECT_EQ(swap1.codes(), (SerialCodes{13, 768, 8192, 0}));
    // The same object is run a second time, which checks the way back: code 8192 must select ODD
    // again before EVEN turns it into 4096.
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_PTZ_Port>(d);
        EXPECT_EQ(p.list[2]->currentText(), QStringLiteral("ODD")) << "reopened on its code";
        choose(p.list[2], QStringLiteral("EVEN"));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(swap1);
    EXPECT_EQ(swap1.parityCode, 4096);

    CConfig_PTZ_Port swap0(0);
    // The constructor argument selects another set of codes. Here 57600 is returned as 4097 and
    // "2" in the last list as 64, while the two untouched lists keep 48 and 0.
    swap0.setCodes({12, 48, 0, 0});
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_PTZ_Port>(d);
        choose(p.list[0], QStringLiteral("57600"));
        choose(p.list[3], QStringLiteral("2"));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(swap0);
    EXPECT_EQ(swap0.codes(), (SerialCodes{4097, 48, 0, 64}));

    // Codes the lists do not hold: shown as the defaults, returned as they came.
    CConfig_PTZ_Port odd(0);
    odd.setCodes({77, 5, 768, 9});
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_PTZ_Port>(d);
        EXPECT_EQ(p.list[0]->currentText(), QStringLiteral("4800"));
        EXPECT_EQ(p.list[2]->currentText(), QStringLiteral("NO"));
        // Only list 1 is touched, so only the second code changes, 5 to 32. The first list shows
        // 4800, yet 77 comes back: a default that is merely displayed must not be written over an
        // unknown code.
        choose(p.list[1], QStringLiteral("7"));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(odd);
    EXPECT_EQ(odd.codes(), (SerialCodes{77, 32, 768, 9}));
}

TEST(Pickers, SelDateComboAndTime)
{
    // Today() hands out a reference to a function shared by the whole program, so the old one is
    // kept here and put back below; otherwise later tests would see the fixed date.
    const auto saved = CConfig_SelDate::Today();
    CConfig_SelDate::Today() = [] { return QDate(2026, 1, 31); };
    PickerRunner::Scripted script;
    CConfig_SelDate date;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_SelDate>(d);
        EXPECT_EQ(p.monthButton->text(), QStringLiteral("01"));
        // From 01 / 31 the month moves to 02, and as 2026 is no leap year the day is cut from 31
        // to 28. OnDay then wraps from 28 to 1, which gives "02 / 01".
        p.OnMonth();
        EXPECT_EQ(p.dayButton->text(), QStringLiteral("28"));
        p.OnDay();
        return PickerDialog::Ok;
    });
    PickerRunner::Run(date);
    EXPECT_EQ(date.result, QStringLiteral("02 / 01"));
    script.then([](PickerDialog &d) {
        // Each run opens on today's date again, not on the last result. Eleven steps from 01 reach
        // 12, passing February on the way, where 31 becomes 28.
        for (int i = 0; i < 11; ++i)
            as<CConfig_SelDate>(d).OnMonth();
        return PickerDialog::Ok;
    });
    PickerRunner::Run(date);
    EXPECT_EQ(date.result, QStringLiteral("12 / 28")) << "the day cut to February's 28 stays cut";
    CConfig_SelDate::Today() = saved;

    CConfig_Combo combo;
    combo.title = QStringLiteral("PTZ TYPE");
    combo.setItems({"None", "Pelco-D", "Pelco-P"});
    // The incoming selection is deliberately not the first entry: it is ignored on opening, so
    // pressing OK straight away returns 0, not 2.
    combo.selection = 2;
    script.thenOk();
    PickerRunner::Run(combo);
    EXPECT_EQ(combo.selection, 0) << "opens on the first entry";
    EXPECT_EQ(combo.list->count(), 3);
    // The count is raised without adding texts, so it no longer matches what setItems stored; the
    // dialog must limit it to MaxItems before it fills the list.
    combo.itemCount = 5000;
    script.thenOk();
    PickerRunner::Run(combo);
    EXPECT_EQ(combo.list->count(), CConfig_Combo::MaxItems) << "the count is bounded to the 99 texts";

    CConfig_Time time;
    const QDateTime start(QDate(2026, 3, 4), QTime(7, 0, 0));
    // The field holds seconds since the epoch, while the picker edits only the time of day. The
    // date, 4 March 2026, must survive the change from 07:00:00 to 08:30:15.
    time.time = start.toSecsSinceEpoch();
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Time>(d);
        EXPECT_EQ(p.picker->time(), QTime(7, 0, 0));
        p.picker->setTime(QTime(8, 30, 15));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(time);
    EXPECT_EQ(time.time, QDateTime(QDate(2026, 3, 4), QTime(8, 30, 15)).toSecsSinceEpoch());
}

TEST(Pickers, RecordFrameRateAndQuality)
{
    ConfigModel model;
    PickerRunner::Scripted script;
    // Opens a fresh dialog on the shared model and returns the frame rate and quality after OK. An
    // empty text leaves that list untouched. Capturing by reference is fine because Run carries
    // out the step before this lambda returns.
    const auto run = [&](int videoFormat, int fps, int quality, const QString &pickFps, const QString &pickQuality) {
        model.general.videoFormat = videoFormat;
        CConfig_Rec rec(model);
        rec.frameRate = fps;
        rec.quality = quality;
        script.then([&](PickerDialog &d) {
            auto &p = as<CConfig_Rec>(d);
            if (!pickFps.isEmpty())
                choose(p.fpsList, pickFps);
            if (!pickQuality.isEmpty())
                choose(p.qualityList, pickQuality);
            return PickerDialog::Ok;
        });
        PickerRunner::Run(rec);
        return std::pair(rec.frameRate, rec.quality);
    };
    EXPECT_EQ(run(0, 8, 30, {}, {}), std::pair(8, 30));
    EXPECT_EQ(run(1, 12, 30, {}, {}), std::pair(12, 30));
    EXPECT_EQ(run(0, 12, 30, {}, {}), std::pair(12, 30)) << "12 under NTSC has no entry and is kept";
    EXPECT_EQ(run(0, 8, 30, "30", {}), std::pair(30, 30));
    // The entry "12.5" is stored as the whole number 12, the same value that came back unchanged
    // for format 1 above.
    EXPECT_EQ(run(1, 8, 30, "12.5", {}), std::pair(12, 30));
    EXPECT_EQ(run(0, 5, 12345, {}, {}), std::pair(5, 12345)) << "a quality without a slot is kept";

    model.sysinfo.qualityTable = {20, 24, 28, 32};
    model.general.videoFormat = 0;
    {
        CConfig_Rec rec(model);
        rec.quality = 12316;
        script.then([](PickerDialog &d) {
            auto &p = as<CConfig_Rec>(d);
            EXPECT_EQ(p.qualityList->currentText(), QStringLiteral("NORMAL"));
            // NORMAL is already showing, and choosing it again still counts as a choice: the odd
            // 12316 is replaced by 24, the second value of the table. Left untouched, a value such
            // as 12345 above is kept.
            choose(p.qualityList, QStringLiteral("NORMAL"));
            return PickerDialog::Ok;
        });
        PickerRunner::Run(rec);
        EXPECT_EQ(rec.quality, 24);
    }
    // With the table cleared, the value behind an entry depends on modelCode: HIGH gives 29 for
    // model 3 and 28 for model 1.
    model.sysinfo.qualityTable = {};
    model.modelCode = 3;
    EXPECT_EQ(run(0, 5, 32, {}, "HIGH").second, 29);
    model.modelCode = 1;
    EXPECT_EQ(run(0, 5, 32, {}, "HIGH").second, 28);

    CConfig_Rec fpsOnly(model);
    // Mode 1 leaves only the frame rate: the quality list is hidden and the dialog shrinks to 220
    // by 140. isHidden reports the widget's own hidden flag, so it still holds once the dialog has
    // closed.
    fpsOnly.mode = 1;
    fpsOnly.title = QStringLiteral("NET FRAME");
    script.thenOk();
    PickerRunner::Run(fpsOnly);
    EXPECT_EQ(fpsOnly.size(), QSize(220, 140));
    EXPECT_TRUE(fpsOnly.qualityList->isHidden());
    EXPECT_EQ(fpsOnly.windowTitle(), QStringLiteral("NET FRAME"));
}

TEST(Pickers, EventActionSteps)
{
    PickerRunner::Scripted script;
    CEventAction alarm;
    alarm.value1 = 4;
    alarm.value2 = 3;
    alarm.maximum2 = 10;
    script.then([](PickerDialog &d) {
        auto &p = as<CEventAction>(d);
        EXPECT_EQ(p.button2->text(), QStringLiteral("3 SEC"));
        // The first value wraps: from 4 the next step is 0, shown as OFF, and the one after that
        // is 1.
        p.OnValue1();
        EXPECT_EQ(p.button1->text(), QStringLiteral("OFF"));
        EXPECT_EQ(p.value1, 0);
        p.OnValue1();
        EXPECT_EQ(p.button1->text(), QStringLiteral("1"));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(alarm);
    EXPECT_EQ(alarm.value1, 1);

    CEventAction preset;
    // In this mode the second value is a camera counted from 0, so 2 is shown as "CAMERA 3".
    preset.mode = 1;
    preset.value2 = 2;
    preset.minimum2 = 0;
    preset.maximum2 = 7;
    preset.minimum3 = 1;
    preset.maximum3 = 255;
    int cameraMin = -1, cameraMax = -1;
    script
        .then([](PickerDialog &d) {
            auto &p = as<CEventAction>(d);
            // OnValue3 and OnValue2 each open a number picker while this step is still running.
            // The two steps queued after it serve those pickers in that order, so swapping the
            // calls would give 17 to the camera.
            p.OnValue3(); // preset number
            EXPECT_EQ(p.button2->text(), QStringLiteral("CAMERA 3"));
            p.OnValue2(); // camera
            return PickerDialog::Ok;
        })
        .then([](PickerDialog &d) {
            as<CConfig_Number>(d).value = 17;
            return PickerDialog::Ok;
        })
        .then([&](PickerDialog &d) {
            auto &n = as<CConfig_Number>(d);
            // The nested picker counts cameras from 1, so the stored range 0 to 7 arrives as 1 to
            // 8 and the value 2 as 3. Entering 8 is stored as 7.
            cameraMin = n.minimum;
            cameraMax = n.maximum;
            EXPECT_EQ(n.value, 3);
            n.value = 8;
            return PickerDialog::Ok;
        });
    PickerRunner::Run(preset);
    EXPECT_EQ(preset.value3, 17);
    EXPECT_EQ(cameraMin, 1);
    EXPECT_EQ(cameraMax, 8);
    EXPECT_EQ(preset.value2, 7);
    EXPECT_EQ(preset.button2->text(), QStringLiteral("CAMERA 8"));
}

TEST(Pickers, EventEmailRecipients)
{
    ConfigModel model;
    // Slots 0 and 3 are filled and 1 and 2 left empty, so box numbers and slot numbers differ: the
    // boxes close the gap and box 1 stands for slot 3.
    model.network.emailAddress[0] = QStringLiteral("a@example.org");
    model.network.emailAddress[3] = QStringLiteral("d@example.org");
    PickerRunner::Scripted script;
    CConfig_Event_Email email(model);
    // Mask bits follow the address slots, not the boxes: 8 is bit 3, so box 1 opens ticked.
    // Ticking box 0 adds bit 0, giving 8 + 1 = 9.
    email.addressMask = 8;
    email.camera = 2;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Event_Email>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Camera - 3"));
        EXPECT_EQ(p.box[0]->text(), QStringLiteral("1 : a@example.org"));
        EXPECT_EQ(p.box[1]->text(), QStringLiteral("2 : d@example.org"));
        EXPECT_FALSE(p.box[0]->isChecked());
        EXPECT_TRUE(p.box[1]->isChecked());
        EXPECT_TRUE(p.box[2]->isHidden());
        EXPECT_FALSE(p.allBox->isChecked());
        // Both visible boxes are now ticked, which must tick the "all" box too; the hidden boxes
        // do not count against it.
        p.box[0]->click();
        EXPECT_TRUE(p.allBox->isChecked());
        return PickerDialog::Ok;
    });
    PickerRunner::Run(email);
    EXPECT_EQ(email.addressMask, 9);

    CConfig_Event_Email cleared(model);
    cleared.addressMask = 2; // address 1 is empty
    // A camera number out of range leaves the title as plain "Camera", without a number.
    cleared.camera = 99;
    script.thenOk();
    PickerRunner::Run(cleared);
    EXPECT_EQ(cleared.addressMask, 0);
    EXPECT_EQ(cleared.windowTitle(), QStringLiteral("Camera"));
}

TEST(Pickers, HolidayList)
{
    const auto saved = CConfig_SelDate::Today();
    CConfig_SelDate::Today() = [] { return QDate(2026, 1, 1); };
    ConfigModel model;
    model.general.holidayNum = 3;
    // Dates are packed as month * 100 + day: 1225 is 12 / 25 and 704 is shown as "07 / 04".
    model.general.holidays[0] = 101;
    model.general.holidays[1] = 1225;
    model.general.holidays[2] = 704;
    PickerRunner::Scripted script;

    CConfig_Record_Schdule_Holiday popup(model);
    script
        .then([](PickerDialog &d) {
            auto &p = as<CConfig_Record_Schdule_Holiday>(d);
            EXPECT_EQ(p.dateText(0), QStringLiteral("01 / 01"));
            // Adding opens a date picker, which takes the thenOk queued after this step and
            // returns the fixed date. The row count stays at 3 because a listed date is not added
            // twice.
            p.OnAdd(); // today, 01 / 01: already listed
            EXPECT_EQ(p.rowCount(), 3);
            p.list->setCurrentItem(p.list->topLevelItem(1));
            // Deleting the middle row must renumber the rest: 07 / 04 moves up to index 1 and its
            // first column changes to "2". No row is selected afterwards, so the next OnDel has
            // nothing to remove.
            p.OnDel();
            EXPECT_EQ(p.rowCount(), 2);
            EXPECT_EQ(p.list->topLevelItem(1)->text(0), QStringLiteral("2"));
            EXPECT_EQ(p.dateText(1), QStringLiteral("07 / 04"));
            p.OnDel(); // nothing selected
            EXPECT_EQ(p.rowCount(), 2);
            return PickerDialog::Cancel;
        })
        .thenOk();
    PickerRunner::Run(popup);
    EXPECT_EQ(model.general.holidayNum, 3) << "CANCEL changes nothing";
    EXPECT_EQ(model.general.holidays[1], 1225);

    // Filled to the model's capacity from the file: OK keeps all of them, and no further row is added.
    model.general.holidayNum = 70;
    // Gives every slot a different date by running through the months and raising the day after
    // each twelve. For i = 65 the month is 65 % 12 + 1 = 6 and the day 65 / 12 + 1 = 6, hence the
    // 606 checked below.
    for (int i = 0; i < ConfigModel::Holidays; ++i)
        model.general.holidays[size_t(i)] = (i % 12 + 1) * 100 + i / 12 + 1;
    CConfig_Record_Schdule_Holiday full(model);
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Record_Schdule_Holiday>(d);
        EXPECT_EQ(p.rowCount(), ConfigModel::Holidays);
        // addRow is called directly, without the date picker, to show that the limit holds in the
        // row function itself.
        p.addRow(QStringLiteral("12 / 30"));
        EXPECT_EQ(p.rowCount(), ConfigModel::Holidays);
        return PickerDialog::Ok;
    });
    PickerRunner::Run(full);
    EXPECT_EQ(model.general.holidayNum, ConfigModel::Holidays);
    EXPECT_EQ(model.general.holidays[65], 606);
    CConfig_SelDate::Today() = saved;
}

namespace {

// A page keeping one edit in a control until it is committed.
class EditPage : public ConfigPage
{
public:
    using ConfigPage::ConfigPage;
    // A negative value means there is no edit, and CommitToModel then leaves the model alone.
    int pending = -1;
    int refreshed = 0;
    // Records the first row of each FillRows call, so a test can check both the positions and how
    // often the page was refilled.
    QList<int> filled;
    void RefreshFromModel() override { ++refreshed; }
    void CommitToModel() override
    {
        if (pending >= 0)
            model().general.buzzer = pending;
    }
    void FillRows(int first) override { filled << first; }
    using ConfigPage::makeChannelBar;
    using ConfigPage::resetChannels;
};

// A real System category dialog holding a single EditPage. The constructor adds the page, reads
// the sections and then shows the page, so a test can save or close it at once.
class Frame : public CategoryDialog
{
public:
    Frame(ConfigPanelState &state) : CategoryDialog(state, ConfigCategory::System, QStringLiteral("SYSTEM SETUP"))
    {
        page = new EditPage(state.model, this);
        addPage(page);
        readSections();
        showPage(page);
    }
    EditPage *page;
};


} // namespace

TEST(CategoryFrame, SaveCloseAndAFailedWrite)
{
    PanelFixture fx;
    // The working copy must be opened first: its file is what temp() reads, and the text taken
    // here is the baseline for the checks that follow.
    fx.state.workingCopy().Open(fx.state.model, ConfigCategory::System);
    const QByteArray before = fx.temp();
    const int buzzer = fx.state.model.general.buzzer;
    {
        Frame frame(fx.state);
        frame.page->pending = buzzer + 1;
        // Closing must not commit: the pending edit reaches neither the model nor the file. Using
        // buzzer + 1 makes sure that a commit would show.
        frame.OnClose();
        EXPECT_EQ(frame.result(), CategoryDialog::Cancel);
        EXPECT_EQ(fx.state.model.general.buzzer, buzzer);
        EXPECT_EQ(fx.temp(), before);
    }
    {
        Frame frame(fx.state);
        frame.page->pending = buzzer + 1;
        // Saving commits the page to the model first and then writes the model out, so the new
        // number has to appear in the file's text.
        ASSERT_TRUE(frame.OnSave());
        EXPECT_EQ(frame.result(), CategoryDialog::Ok);
        EXPECT_NE(fx.temp(), before);
        EXPECT_TRUE(fx.temp().contains(QByteArray("buzzer=") + QByteArray::number(buzzer + 1)));
    }
    {
        // The working copy turned into a folder: nothing can be written there.
        const QString temp = fx.state.workingCopy().tempIniPath();
        const QByteArray saved = fx.temp();
        QFile::remove(temp);
        QDir().mkpath(temp + QStringLiteral("/blocked"));
        Frame frame(fx.state);
        // No step is queued; the script is here to collect the failure message, which is then
        // compared as the one entry in its list.
        PickerRunner::Scripted script;
        frame.page->pending = 7;
        EXPECT_FALSE(frame.OnSave());
        EXPECT_EQ(script.messages, QStringList{CategoryDialog::SaveFailedText()});
        // A result of 0 is what a QDialog holds before it is finished. The commit ran before the
        // write failed, which is why the model already has 7.
        EXPECT_EQ(frame.result(), 0) << "the dialog stays open";
        EXPECT_EQ(fx.state.model.general.buzzer, 7) << "with the edits";
        // Removes the folder and writes the saved text back, so the fixture ends with an ordinary
        // file at that path again.
        QDir(temp).removeRecursively();
        QFile f(temp);
        f.open(QIODevice::WriteOnly);
        f.write(saved);
    }
}

TEST(CategoryFrame, BackgroundTitleAndChannelBar)
{
    PanelFixture fx;
    Frame frame(fx.state);
    EXPECT_EQ(frame.size(), QSize(654, 393));
    EXPECT_EQ(frame.page->pos(), QPoint(170, 62));
    // Building and showing the frame does not call RefreshFromModel on the page.
    EXPECT_EQ(frame.page->refreshed, 0);
    // grab() renders the dialog without putting it on screen.
    const QImage shot = frame.grab().toImage();
    SaveShot(shot, QStringLiteral("category-frame.png"));
    // The white title over its black shadow, somewhere in the title's box.
    int white = 0, black = 0;
    for (int y = 18; y <= 38; ++y)
        for (int x = 40; x <= 140; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Each comparison adds 0 or 1. Only pure white and pure black count, so blended glyph
            // edges are left out, and a low threshold is used because the exact number depends on
            // the font.
            white += c == Qt::white;
            black += c == Qt::black;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    EXPECT_EQ(frame.saveButton()->objectName(), QStringLiteral("button1"));

    // The channel bar of a paged page follows the pager.
    fx.state.model.sysinfo.maxChan = 16;
    QScrollBar *bar = frame.page->makeChannelBar(QRect(460, 20, 16, 100));
    frame.page->resetChannels();
    // Four rows are visible at a time, so the last possible first row is 16 - 4 = 12. With four
    // channels the range shrinks to 0.
    EXPECT_EQ(bar->maximum(), 12);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // Two page steps of 4 and one single step back give 4, 8 and 7. The exact match also shows
    // that resetChannels did not refill the page.
    EXPECT_EQ(frame.page->filled, (QList<int>{4, 8, 7}));
    EXPECT_EQ(bar->value(), 7);
    fx.state.model.sysinfo.maxChan = 4;
    frame.page->resetChannels();
    EXPECT_EQ(bar->maximum(), 0);
}

// Every picker opens with its OK and Cancel and with every caption whole inside it; the sheet of all of them is
// kept as a picture when TESSAR_SHOTS_DIR asks for one.
TEST(Pickers, OpenWithWholeCaptionsAndTheirButtons)
{
    ConfigModel model;
    model.sysinfo.maxChan = 8;
    model.network.emailAddress[0] = QStringLiteral("ops@example.org");
    CConfig_Combo combo;
    combo.title = QStringLiteral("PTZ TYPE");
    combo.setItems({"None", "Pelco-D"});
    CConfig_Channel channel(8);
    channel.channelMask = 5;
    channel.showDefault = 1;
    CConfig_Number number;
    number.title = QStringLiteral("PTZ ID");
    number.minimum = 1;
    number.maximum = 255;
    number.value = 1;
    CConfig_NumberS numberS;
    numberS.maximum = 99;
    numberS.value = 7;
    CConfig_PTZ_Port port(1);
    port.setCodes({13, 768, 8192, 0});
    CConfig_SelDate date;
    CConfig_Time time;
    CConfig_Rec rec(model);
    rec.frameRate = 8;
    rec.quality = 30;
    CEventAction action;
    action.label1 = QStringLiteral("ALARM");
    action.label2 = QStringLiteral("DELAY");
    action.label3 = QStringLiteral("DURATION");
    CConfig_Event_Email email(model);
    ConfigModel holidayModel;
    holidayModel.general.holidayNum = 2;
    holidayModel.general.holidays[0] = 101;
    holidayModel.general.holidays[1] = 1225;
    CConfig_Record_Schdule_Holiday holiday(holidayModel);
    // The order here is the order on the sheet, and a new picker needs an entry to be checked at
    // all.
    PickerDialog *all[] = {&combo, &channel, &number, &numberS, &port, &date, &time, &rec, &action, &email, &holiday};
    QImage sheet(1000, 1000, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the gaps between the pictures need a fill.
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    int x = 0, y = 0, rowHeight = 0;
    for (PickerDialog *d : all) {
        // Called directly in place of Run: the widgets are set up, but no dialog loop starts and
        // no script is needed.
        d->OnInitDialog();
        const std::string title = d->windowTitle().toStdString();
        for (const char *button : {"button1", "button2"}) {
            const auto *b = d->findChild<QPushButton *>(QLatin1String(button));
            // Has to be an ASSERT, because the pointer is used on the next lines.
            ASSERT_TRUE(b) << title << " has no " << button;
            // The dialog itself is never shown, so isVisible() would be false; isVisibleTo asks
            // whether the button would appear if its dialog did.
            EXPECT_TRUE(b->isVisibleTo(d)) << title << " " << button;
            EXPECT_TRUE(d->rect().contains(b->geometry())) << title << " " << button << " lies outside";
        }
        for (QWidget *child : d->findChildren<QWidget *>())
            EXPECT_EQ(captionfit::Cut(d, child), "")
                << title << ", " << child->objectName().toStdString() << ": \"" << captionfit::Caption(child).toStdString() << "\"";
        const QImage shot = d->grab().toImage();
        // Pictures are placed in rows from left to right. One that would cross the right edge
        // starts a new row, 10 pixels below the tallest picture of the row before.
        if (x + shot.width() > sheet.width()) {
            x = 0;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        p.drawImage(x, y, shot);
        p.setPen(Qt::yellow);
        // The baseline lies 12 pixels above the picture's bottom edge, so the yellow title is
        // drawn over the picture and must come after drawImage.
        p.drawText(x + 4, y + shot.height() + 2 - 14, d->windowTitle());
        x += shot.width() + 10;
        rowHeight = qMax(rowHeight, shot.height());
    }
    // Painting has to end before the image is saved.
    p.end();
    SaveShot(sheet, QStringLiteral("pickers.png"));
}

int main(int argc, char **argv)
{
    // Qt needs the application object before the first widget is created, so it is built ahead of
    // the tests and lives until they have finished.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
