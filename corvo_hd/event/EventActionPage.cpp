/*
 * Edits what the recorder does on one kind of event: record, alarm output, buzzer, preset and
 * mail. The kind is fixed at construction and selects the action entry used within a channel.
 * showRow() turns that entry into cell texts, OnCell() edits it for one channel, and OnHeader()
 * applies one setting to all channels. Pickers work on copies of the values, and the model is
 * written only after OK, so cancelling leaves it as it was.
 */
#include "corvo_hd/event/EventActionPage.h"

#include "corvo_hd/event/CConfig_Event_Email.h"
#include "corvo_hd/event/CEventAction.h"
#include "corvo_hd/event/EventRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Channel.h"
#include "corvo_hd/widgets/CImageButton.h"

namespace corvo {

namespace {

// In this and the next five arrays there is one id for each of the four rows on screen.
constexpr int ActionNumbers[4] = {1019, 1020, 1021, 1022};
constexpr int ActionRecordIds[4] = {4241, 4242, 4243, 4244};
constexpr int AlarmIds[4] = {4044, 4045, 4046, 4047};
constexpr int BuzzerIds[4] = {4258, 4259, 4260, 4261};
constexpr int PresetIds[4] = {4052, 1597, 1598, 1599};
constexpr int EmailIds[4] = {1396, 1397, 1398, 1399};

} // namespace

// kind is used unchecked as an index here and in recordTitle(), so it must be 0, 1 or 2.
EventActionPage::EventActionPage(ConfigModel &model, QWidget *parent, int kind)
    : EventRowsPage(model, parent, QPoint(14, 52), 4080), m_kind(kind)
{
    addNumberColumn(4200, kind == 1 ? tr("NO.") : tr("CAM"), ActionNumbers, 50);
    // The columns must be added in the order of the constants Record to Email, by which showRow()
    // and OnCell() find them.
    addColumn(4201, tr("RECORD +"), ActionRecordIds, 77);
    addColumn(4202, tr("ALARM +"), AlarmIds, 77);
    addColumn(4203, tr("BUZZER +"), BuzzerIds, 77);
    addColumn(4204, tr("PRESET +"), PresetIds, 77);
    addColumn(4205, tr("E-MAIL +"), EmailIds, 56);
    finishGrid();
    for (CImageButton *h : headers)
        h->fontHeight = 12; // five "+" headers in 77-pixel cells

}

QString EventActionPage::recordTitle() const
{
    static const char *const Titles[3] = {"MOTION EVENT RECORD", "SENSOR EVENT RECORD", "VIDEOLOSS EVENT RECORD"};
    return tr(Titles[m_kind]);
}

void EventActionPage::showRow(int r, int c)
{
    // A reference, so the long path to the entry is followed once for the row.
    const auto &a = model().event.channel[size_t(c)].action[size_t(m_kind)];
    columns[Record][r]->setText(EventRules::OnOff(a.record));
    columns[Alarm][r]->setText(EventRules::Alarm(a.alarmNumber, a.alarmDelay, a.alarmDuration));
    columns[Buzzer][r]->setText(EventRules::OnOff(a.buzzer));
    columns[Preset][r]->setText(EventRules::Preset(a.presetEnable, a.presetChan, a.presetIndex));
    columns[Email][r]->setText(EventRules::OnOff(a.email));
}

void EventActionPage::OnCell(int column, int r)
{
    const int c = channelOf(r);
    // Also a reference, so the assignments below change the model itself. Record, alarm and preset
    // leave the switch to refill the rows; buzzer and mail update their own cell and return.
    auto &a = model().event.channel[size_t(c)].action[size_t(m_kind)];
    switch (column) {
    case Record: {
        CConfig_Channel picker(model().sysinfo.maxChan);
        picker.title = recordTitle();
        picker.channelMask = a.record;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        a.record = picker.channelMask;
        break;
    }
    case Alarm: {
        CEventAction picker;
        picker.mode = 0;
        picker.title = tr("ALARM OUT %1").arg(c + 1);
        picker.label1 = tr("ALARM OUT"), picker.label2 = tr("DELAY"), picker.label3 = tr("DURATION");
        picker.value1 = a.alarmNumber, picker.value2 = a.alarmDelay, picker.value3 = a.alarmDuration;
        // The minimums keep their default of 0, so delay and duration run from 0 to 99.
        picker.maximum2 = picker.maximum3 = 99;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        a.alarmNumber = picker.value1, a.alarmDelay = picker.value2, a.alarmDuration = picker.value3;
        break;
    }
    case Buzzer: {
        CImageButton *b = columns[Buzzer][r];
        // The new state comes from the text on the button and not from the model, so this depends
        // on the exact word "OFF" that is also written below.
        const bool off = b->text() == QLatin1String("OFF");
        a.buzzer = off ? 1 : 0;
        b->setText(off ? QStringLiteral("ON") : QStringLiteral("OFF"));
        b->update();
        return;
    }
    case Preset: {
        CEventAction picker;
        picker.mode = 1;
        picker.title = tr("PRESET - C%1").arg(c + 1);
        picker.label1 = tr("SET"), picker.label2 = tr("PTZ CAMERA"), picker.label3 = tr("PRESET");
        picker.value1 = a.presetEnable, picker.value2 = a.presetChan, picker.value3 = a.presetIndex;
        // The camera is zero-based: 16 channels give a maximum of 15, shown as 16. qMax keeps the
        // limit at 0 when there are no channels.
        picker.maximum2 = qMax(0, model().channels() - 1);
        picker.minimum3 = 1, picker.maximum3 = 50;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        a.presetEnable = picker.value1, a.presetChan = picker.value2, a.presetIndex = picker.value3;
        break;
    }
    case Email: {
        CConfig_Event_Email picker(model());
        picker.camera = c;
        // Bits stand for mail addresses here, not cameras as in the record mask.
        picker.addressMask = a.email;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        a.email = picker.addressMask;
        columns[Email][r]->setText(EventRules::OnOff(a.email));
        columns[Email][r]->update();
        return;
    }
    }
    // Starts again at the channel now in row 0, which keeps the scroll position.
    FillRows(channelOf(0));
}

void EventActionPage::OnHeader(int column)
{
    auto &channels = model().event.channel;
    const int n = model().channels();
    // Calls set with the action of this page's kind and the channel number, for channels 0 to n -
    // 1, including those scrolled out of view.
    const auto all = [&](auto set) {
        for (int c = 0; c < n; ++c)
            set(channels[size_t(c)].action[size_t(m_kind)], c);
    };
    switch (column) {
    case Record: {
        CConfig_Channel picker(model().sysinfo.maxChan);
        picker.title = recordTitle();
        // Starts with 16 cameras ticked, whatever the channels hold now.
        picker.channelMask = 0xffff;
        picker.showDefault = 1;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        // With the default ticked, a channel records just its own camera, so channel 2 gets 1 << 2
        // = 4; otherwise all channels get the same mask.
        all([&](ConfigModel::EventAction &a, int c) { a.record = picker.defaultChecked == 1 ? 1 << c : picker.channelMask; });
        break;
    }
    case Alarm: {
        // Channel 0 supplies the starting values, and OK copies the result over the other channels
        // too.
        const auto &first = channels[0].action[size_t(m_kind)];
        CEventAction picker;
        picker.title = tr("ALARM OUT ALL");
        picker.label1 = tr("ALARM OUT"), picker.label2 = tr("DELAY"), picker.label3 = tr("DURATION");
        picker.value1 = first.alarmNumber, picker.value2 = first.alarmDelay, picker.value3 = first.alarmDuration;
        picker.maximum2 = picker.maximum3 = 99;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        all([&](ConfigModel::EventAction &a, int) {
            a.alarmNumber = picker.value1, a.alarmDelay = picker.value2, a.alarmDuration = picker.value3;
        });
        break;
    }
    case Buzzer: {
        // Two passes are needed, because the answer must be known before the first write. Values
        // 1, 0, 1 have a zero and all become 1; values 1, 1, 1 all become 0.
        bool anyZero = false;
        all([&](ConfigModel::EventAction &a, int) { anyZero = anyZero || a.buzzer == 0; });
        all([&](ConfigModel::EventAction &a, int) { a.buzzer = anyZero ? 1 : 0; });
        break;
    }
    case Preset: {
        CEventAction picker;
        picker.mode = 1;
        picker.title = tr("PRESET - ALL");
        picker.label1 = tr("SET"), picker.label2 = tr("PTZ CAMERA"), picker.label3 = tr("PRESET");
        // Starts from fixed values, on with the first camera and preset 1, and not from what a
        // channel holds.
        picker.value1 = 1, picker.value2 = 0, picker.value3 = 1;
        picker.maximum2 = qMax(0, n - 1);
        picker.minimum3 = 1, picker.maximum3 = 50;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        all([&](ConfigModel::EventAction &a, int) {
            a.presetEnable = picker.value1, a.presetChan = picker.value2, a.presetIndex = picker.value3;
        });
        break;
    }
    case Email: {
        CConfig_Event_Email picker(model());
        // 99 makes the dialog title name no single camera. No address is ticked at the start, so
        // OK without a tick clears the mail setting of all channels.
        picker.camera = 99;
        picker.addressMask = 0;
        if (PickerRunner::Run(picker) != PickerDialog::Ok)
            return;
        all([&](ConfigModel::EventAction &a, int) { a.email = picker.addressMask; });
        break;
    }
    }
    // One refill shows the new values in the visible rows; other channels are read from the model
    // when scrolled to.
    FillRows(channelOf(0));
}

} // namespace corvo
